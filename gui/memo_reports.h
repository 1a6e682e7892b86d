// A memo's output as reports, for a view of it: which lines make a report, the memory they
// take and the limit past which the oldest whole reports go. The view tells it what was
// appended or edited, and removes from the model (and its own widget) what Drop takes; the
// window hears of every drop. Both memo views keep one, so the window's status bar and the
// output commands work the same on either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "output_limit.h"
#include "common/controls.h"
#include "common/report_log.h"

namespace gui {

using ReportLog = common::ReportLog;

class MemoReports : public QObject {
    Q_OBJECT
public:
    MemoReports(ReportLog::CharBytes charBytes, QObject* parent);

    // A line was appended. The first line after a pass of the event loop starts a report.
    void Appended(std::size_t lineLength);
    // The next line appended starts a report (an outermost update bracket opened).
    void StartReport() { log_.StartReport(); }
    void Reset(const common::Memo& memo) { log_.Reset(memo); }
    void Edited(const common::Memo& memo) { log_.Edited(memo); }
    // Once the text passes the limit, what goes from its front: whole reports, oldest first.
    // The caller removes the lines; the window hears of it.
    ReportLog::Dropped Drop();

    // How much memory the text may take before the oldest reports are dropped. Every memo
    // starts with the limit the user last chose. A new limit drops at once (LimitChanged).
    int64_t LimitBytes() const { return log_.LimitBytes(); }
    void SetLimitBytes(int64_t bytes);
    // Sets the limit as the user chose it in megabytes, and keeps it for the memos to come.
    void ChooseLimitMB(int megabytes) { SetLimitBytes(SaveOutputLimitMB(megabytes)); }
    // The memory the text takes, as counted against the limit, and what one line takes.
    int64_t HeldBytes() const { return log_.HeldBytes(); }
    int64_t HeldBytes(std::size_t lineLength) const { return log_.HeldBytes(lineLength); }
    // The text itself, each line with its line break.
    int64_t TextBytes() const { return log_.TextBytes(); }
    int64_t DroppedReports() const { return log_.DroppedReports(); }
    int64_t DroppedBytes() const { return log_.DroppedBytes(); }

    bool Empty() const { return log_.Empty(); }
    // Whether the text holds a report: a grid with its score, not just a Stop or message line.
    bool HasReport() const { return log_.HasReport(); }
    // The lines of the newest report, each ending in a line break; empty without one.
    QString LastReportText(const common::Memo& memo) const;

    static constexpr int64_t kDefaultLimitBytes = kDefaultOutputLimitBytes;

Q_SIGNALS:
    // The oldest output was dropped; the totals since the memo was made (the reports among it,
    // and the bytes of all its lines).
    void ReportsDropped(qint64 reports, qint64 bytes);
    // The limit changed: the view drops what no longer fits.
    void LimitChanged();

private:
    ReportLog log_;
};

}  // namespace gui
