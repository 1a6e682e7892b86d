// When a memo's waiting appends reach its widget. A queued flush runs at the next pass of the
// event loop; while paced (a search runs), at most every kPacedFlushMs, so a search that
// reports often spends its time on trials rather than on text. Once the pacing ends, every
// memo flushes at the next pass of the event loop: what waits goes in then, not a quarter
// second later, and the room kept for the search's batches is given back. A flush waits while
// the memo's update bracket is open.
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QTimer>

namespace gui {

class FlushPacer {
public:
    static constexpr int kPacedFlushMs = 250;

    // `flush` writes the waiting lines into the widget (if any); `held`: whether they must
    // wait still (an update bracket is open).
    FlushPacer(std::function<void()> flush, std::function<bool()> held);
    ~FlushPacer();
    FlushPacer(const FlushPacer&) = delete;
    FlushPacer& operator=(const FlushPacer&) = delete;

    // Asks for a flush at the next pass of the event loop, or when the pacing allows.
    void Queue();
    // Forgets the queued flush (the lines were written, or dropped).
    void Cancel();
    // The widget took the waiting lines: the pacing counts from now.
    void Flushed() { sinceFlush_.restart(); }

    // Nests; ending the outermost pacing writes out what every memo holds back.
    static void SetPaced(bool paced);
    static bool Paced();

private:
    void Due();

    std::function<void()> flush_;
    std::function<bool()> held_;
    bool queued_ = false;
    QTimer timer_;
    QElapsedTimer sinceFlush_;  // time since the widget last took appended lines
};

}  // namespace gui
