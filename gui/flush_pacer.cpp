#include "flush_pacer.h"

#include <algorithm>
#include <vector>

namespace gui {

namespace {

// The pacers alive, for writing out what they hold back when a search ends.
std::vector<FlushPacer*>& Pacers() {
    static std::vector<FlushPacer*> pacers;
    return pacers;
}

int pacedDepth = 0;

}  // namespace

FlushPacer::FlushPacer(std::function<void()> flush, std::function<bool()> held)
    : flush_(std::move(flush)), held_(std::move(held)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Due(); });
    sinceFlush_.start();
    Pacers().push_back(this);
}

FlushPacer::~FlushPacer() { std::erase(Pacers(), this); }

void FlushPacer::Queue() {
    if (queued_) return;
    queued_ = true;
    // While a search runs, the widget takes appended lines a few times a second: enough to
    // follow the search, and the text is converted, inserted, laid out and painted in a few
    // large pieces rather than report by report.
    const qint64 wait = Paced() ? std::max<qint64>(0, kPacedFlushMs - sinceFlush_.elapsed()) : 0;
    timer_.start(static_cast<int>(wait));
}

void FlushPacer::Cancel() {
    queued_ = false;
    timer_.stop();
}

void FlushPacer::Due() {
    // A report still being written waits for its bracket to close; while a search runs, the
    // widget takes its lines a few times a second, also when the search is one of several
    // short ones pressed one after the other.
    queued_ = false;
    if (held_()) return;
    if (Paced() && sinceFlush_.elapsed() < kPacedFlushMs) {
        Queue();
        return;
    }
    flush_();
}

void FlushPacer::SetPaced(bool paced) {
    if (paced) {
        ++pacedDepth;
        return;
    }
    if (pacedDepth == 0 || --pacedDepth > 0) return;
    // Every memo flushes at the next pass: those with lines waiting write them, and all give
    // back the room a search's batches kept.
    for (FlushPacer* pacer : Pacers()) {
        pacer->queued_ = true;
        pacer->timer_.start(0);
    }
}

bool FlushPacer::Paced() { return pacedDepth > 0; }

}  // namespace gui
