/*
 * Hooks the output memo to a ReportLog. Each appended line is written to the output file at once
 * and counted into the log, and the memo then loses the oldest whole reports the log drops. The
 * constructor installs the hooks and the destructor clears them, so the memo must outlive the
 * keeper.
 */
#include "output_keeper.h"

namespace cli {

OutputKeeper::OutputKeeper(common::Memo& memo, CliHost& host, std::FILE* out, int64_t limitBytes)
    : memo_(memo), host_(host), out_(out), log_(limitBytes, common::ReportLog::CharBytes::ModelOnly), pumps_(host.Pumps()) {
    log_.Reset(memo_);
    memo_.OnAppend = [this](std::string_view line) { Appended(line); };
    memo_.OnReset = [this] {
        if (!dropping_) log_.Reset(memo_);
    };
    memo_.OnUpdateMode = [this](bool updating) {
        if (updating) log_.StartReport();
    };
}

OutputKeeper::~OutputKeeper() {
    memo_.OnAppend = nullptr;
    memo_.OnReset = nullptr;
    memo_.OnUpdateMode = nullptr;
}

void OutputKeeper::Appended(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
    host_.OutputAppended();

    // A search's pump ran since the last line: this one starts the work of another trial.
    if (host_.Pumps() != pumps_) {
        pumps_ = host_.Pumps();
        log_.EndPass();
    }
    log_.Append(line.size());
    const common::ReportLog::Dropped dropped = log_.DropOldReports();
    if (dropped.lines == 0) return;
    // The flag stops the OnReset hook from resetting the log while the memo removes the lines the
    // log itself chose to drop.
    dropping_ = true;
    memo_.RemoveFirstLines(dropped.lines);
    dropping_ = false;
}

}  // namespace cli
