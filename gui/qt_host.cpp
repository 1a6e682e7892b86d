#include "qt_host.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "flush_pacer.h"
#include "message_box.h"

#include "common/errors.h"
#include "common/memory.h"
#include "common/text.h"

namespace gui {

namespace {

// The locale's long time format without its time zone: "h:mm:ss AP t" gives "h:mm:ss AP".
QString TimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        result += c;
    }
    return result.simplified();
}

}  // namespace

QtHost::~QtHost() {
    while (busyDepth_ > 0) SetBusyCursor(false);
}

void QtHost::SetBusyCursor(bool busy) {
    // Counted, so a search nested in another search keeps the cursor busy until both end.
    if (busy) {
        // A search starts (every search raises the cursor): its trials are timed afresh, not
        // in the batches the last search (of another size, perhaps) had grown to.
        // While it runs, the memos take its reports a few times a second.
        if (busyDepth_ == 0) {
            pacer_.Restart();
            FlushPacer::SetPaced(true);
        }
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
        if (busyDepth_ == 0) FlushPacer::SetPaced(false);
    }
}

void QtHost::ProcessMessages() {
    // The clock is read by elapsed time: at every trial when trials are slow, once a batch of a
    // few milliseconds when they are fast.
    if (!pacer_.Due()) return;
    const auto now = pacer_.Now();
    if (now - lastPump_ < kPumpInterval) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (pumpListener_) pumpListener_();
    // Time spent in nested handlers does not count against the next slice, and a handler that
    // ran in there (a Setup of another size) may have changed what a trial costs: the next
    // trials are timed one by one again.
    pacer_.Restart();
    lastPump_ = pacer_.Now();
}

void QtHost::ShowMessage(const std::string& message) {
    // The whole message, its control characters shown escaped as planner-cli shows them.
    const std::string shown = common::EscapedText(message);
    if (messageSink_) {
        messageSink_(shown);
        return;
    }
    ShowWarning(messageParent_, title_, QString::fromStdString(shown));
}

std::string QtHost::ClipboardText() {
    const QString text = QGuiApplication::clipboard()->text();
    // A paste far larger than any chart (a whole disk image copied by mistake) is refused with
    // a message before it is copied again, instead of exhausting the memory.
    if (static_cast<uint64_t>(text.size()) > common::kChartByteLimit)
        throw common::RuntimeError("The clipboard holds more than " + std::to_string(common::kChartByteLimit >> 20) +
                                   " MB of text, too much for a chart. Nothing was pasted.");
    std::string bytes = text.toStdString();
    if (bytes.size() > common::kChartByteLimit)
        throw common::RuntimeError("The clipboard holds more than " + std::to_string(common::kChartByteLimit >> 20) +
                                   " MB of text, too much for a chart. Nothing was pasted.");
    return bytes;
}

void QtHost::LoadLocale() const {
    if (localeLoaded_) return;
    locale_ = QLocale::system();
    dateFormat_ = locale_.dateFormat(QLocale::ShortFormat);
    timeFormat_ = TimeFormatWithoutZone(locale_);
    // A format with a "z" anywhere (milliseconds) is written afresh at every report.
    stampCacheable_ = !timeFormat_.contains(QLatin1Char('z')) && !dateFormat_.contains(QLatin1Char('z'));
    const QString point = locale_.decimalPoint();
    // Reports are byte strings; a separator outside ASCII falls back to the point.
    decimalSeparator_ = point.isEmpty() || point.at(0).unicode() > 0x7f ? '.' : static_cast<char>(point.at(0).unicode());
    localeLoaded_ = true;
}

std::string QtHost::DateTimeText() {
    LoadLocale();
    // The local time as the C library keeps it: its time zone is read once, where Qt's own
    // clock reads the zone's file again at every call (a search stamps every report).
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Reports written within one second share its text, unless the format shows fractions.
    if (stampCacheable_ && stampSecond_ == seconds && !stampText_.empty()) return stampText_;
    std::tm local{};
    QDate date;
    QTime time;
    if (localtime_r(&seconds, &local)) {
        const auto milliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        date = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        time = QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(milliseconds));
    }
    if (!date.isValid() || !time.isValid()) {
        const QDateTime current = QDateTime::currentDateTime();
        date = current.date();
        time = current.time();
    }
    // Both formats as read once: asking the locale for its short date format at every report
    // asks the system afresh.
    const QString text =
        locale_.toString(date, dateFormat_) + QLatin1Char(' ') + locale_.toString(time, timeFormat_);
    stampSecond_ = seconds;
    stampText_ = text.toStdString();
    return stampText_;
}

char QtHost::DecimalSeparator() const {
    LoadLocale();
    return decimalSeparator_;
}

}  // namespace gui
