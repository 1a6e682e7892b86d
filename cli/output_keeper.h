// The output memo of a run from the command line. Every line appended to it goes to the output
// file the moment it appears; the memo itself keeps only what a later handler may read back
// (FullPlanner's and CirclePlanner's Setup read a starter line from its last line), within the
// memory limit an output memo has in a window: past it, the oldest whole reports go, never the
// newest. A report is what one piece of work appends: one action of the command line, the
// lines between two pumps of a search, or an update bracket.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli_host.h"
#include "common/controls.h"
#include "common/report_log.h"

namespace cli {

class OutputKeeper {
public:
    OutputKeeper(common::Memo& memo, CliHost& host, std::FILE* out,
                 int64_t limitBytes = common::ReportLog::kDefaultLimitBytes);
    ~OutputKeeper();
    OutputKeeper(const OutputKeeper&) = delete;
    OutputKeeper& operator=(const OutputKeeper&) = delete;

    // An action of the command line ended: what is appended next is another piece of work.
    void EndPass() { log_.EndPass(); }
    const common::ReportLog& Log() const { return log_; }

private:
    void Appended(std::string_view line);

    common::Memo& memo_;
    CliHost& host_;
    std::FILE* out_;
    common::ReportLog log_;
    int64_t pumps_ = 0;       // the host's pumps when the last line was appended
    bool dropping_ = false;   // the memo is losing its oldest reports
};

}  // namespace cli
