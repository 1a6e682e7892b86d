#include "memo_reports.h"

#include <QTimer>

namespace gui {

MemoReports::MemoReports(ReportLog::CharBytes charBytes, QObject* parent)
    : QObject(parent), log_(SavedOutputLimitBytes(), charBytes) {}

void MemoReports::Appended(std::size_t lineLength) {
    // Whatever is appended once the event loop (or the pump) has run again is the work of
    // another handler or another trial.
    if (log_.Append(lineLength)) QTimer::singleShot(0, this, [this] { log_.EndPass(); });
}

ReportLog::Dropped MemoReports::Drop() {
    const ReportLog::Dropped dropped = log_.DropOldReports();
    if (dropped.lines > 0) Q_EMIT ReportsDropped(log_.DroppedReports(), log_.DroppedBytes());
    return dropped;
}

void MemoReports::SetLimitBytes(int64_t bytes) {
    log_.SetLimitBytes(bytes);
    Q_EMIT LimitChanged();
}

QString MemoReports::LastReportText(const common::Memo& memo) const {
    const auto [first, last] = log_.LastReport(memo);
    QString text;
    for (std::size_t i = first; i < last; ++i) {
        const std::string_view line = memo.Line(i);
        text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        text += QLatin1Char('\n');
    }
    return text;
}

}  // namespace gui
