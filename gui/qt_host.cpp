#include "qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "message_box.h"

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
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

void QtHost::ProcessMessages() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ < kPumpInterval) return;
    lastPump_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (pumpListener_) pumpListener_();
    // Time spent in nested handlers does not count against the next slice.
    lastPump_ = std::chrono::steady_clock::now();
}

void QtHost::ShowMessage(const std::string& message) {
    if (messageSink_) {
        messageSink_(message);
        return;
    }
    ShowWarning(messageParent_, title_, QString::fromStdString(message));
}

std::string QtHost::ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

std::string QtHost::DateTimeText() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         locale.toString(now.time(), TimeFormatWithoutZone(locale));
    return text.toStdString();
}

char QtHost::DecimalSeparator() const {
    const QString point = QLocale::system().decimalPoint();
    // Reports are byte strings; a separator outside ASCII falls back to the point.
    if (point.isEmpty() || point.at(0).unicode() > 0x7f) return '.';
    return static_cast<char>(point.at(0).unicode());
}

}  // namespace gui
