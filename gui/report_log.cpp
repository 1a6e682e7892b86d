/*
 * Groups an output memo's lines into reports and keeps each report's text bytes and held bytes,
 * and their totals. Append counts each new line into the newest report or a new one. Reset and
 * Edited make the reports' line counts add up to the memo's lines after these change, and Recount
 * recomputes every byte count from them. DropOldReports trims the oldest reports once the held
 * bytes pass the limit.
 */
#include "report_log.h"

#include <algorithm>

namespace gui {

namespace {

// A line counts one byte more for its line break: 10 characters count 11.
int64_t LineBytes(std::size_t lineLength) { return static_cast<int64_t>(lineLength) + 1; }

}  // namespace

bool ReportLog::Append(std::size_t lineLength) {
    bool opened = false;
    // A new report starts after Reset, when no pass is open yet, or when there are no reports;
    // only opening a pass returns true.
    if (startReport_ || !passOpen_ || reports_.empty()) {
        reports_.emplace_back();
        startReport_ = false;
        if (!passOpen_) {
            passOpen_ = true;
            opened = true;
        }
    }
    Report& report = reports_.back();
    ++report.lines;
    report.bytes += LineBytes(lineLength);
    report.held += HeldBytes(lineLength);
    textBytes_ += LineBytes(lineLength);
    heldBytes_ += HeldBytes(lineLength);
    return opened;
}

void ReportLog::Reset(const std::vector<std::string>& lines) {
    std::size_t tracked = 0;
    for (const Report& report : reports_) tracked += report.lines;
    if (tracked != lines.size()) {
        reports_.clear();
        if (!lines.empty()) reports_.push_back({lines.size(), 0});
    }
    Recount(lines);
    startReport_ = true;
}

// Keeps whole reports from the front while the lines cover them, trims the next to what is left
// and drops the rest: reports of 3, 4 and 2 lines over 5 lines become 3 and 2, and over 12 lines
// the last grows to 5.
void ReportLog::Edited(const std::vector<std::string>& lines) {
    std::size_t left = lines.size();
    std::size_t kept = 0;
    while (kept < reports_.size() && reports_[kept].lines <= left) left -= reports_[kept++].lines;
    if (kept < reports_.size()) {
        reports_[kept].lines = left;
        left = 0;
        if (reports_[kept].lines > 0) ++kept;
    }
    reports_.resize(kept);
    if (left > 0) {
        if (reports_.empty()) reports_.emplace_back();
        reports_.back().lines += left;
    }
    Recount(lines);
}

void ReportLog::Recount(const std::vector<std::string>& lines) {
    textBytes_ = 0;
    heldBytes_ = 0;
    std::size_t line = 0;
    for (Report& report : reports_) {
        report.bytes = 0;
        report.held = 0;
        for (std::size_t i = 0; i < report.lines; ++i, ++line) {
            report.bytes += LineBytes(lines[line].size());
            report.held += HeldBytes(lines[line].size());
        }
        textBytes_ += report.bytes;
        heldBytes_ += report.held;
    }
}

void ReportLog::SetLimitBytes(int64_t bytes) { limitBytes_ = std::max<int64_t>(bytes, 1); }

ReportLog::Dropped ReportLog::DropOldReports() {
    Dropped dropped;
    if (heldBytes_ <= limitBytes_) return dropped;
    // The target is three quarters of the limit, and the newest report always stays: with limit
    // 1000 and four reports of 300 held bytes, two are dropped, leaving 600.
    const int64_t target = limitBytes_ / 4 * 3;
    int64_t held = 0;
    while (heldBytes_ - held > target && dropped.reports + 1 < reports_.size()) {
        const Report& report = reports_[dropped.reports];
        dropped.lines += report.lines;
        dropped.bytes += report.bytes;
        held += report.held;
        ++dropped.reports;
    }
    if (dropped.reports == 0) return dropped;
    reports_.erase(reports_.begin(), reports_.begin() + static_cast<std::ptrdiff_t>(dropped.reports));
    textBytes_ -= dropped.bytes;
    heldBytes_ -= held;
    droppedReports_ += static_cast<int64_t>(dropped.reports);
    droppedBytes_ += dropped.bytes;
    return dropped;
}

std::vector<std::size_t> ReportLog::ReportLines() const {
    std::vector<std::size_t> lines;
    for (const Report& report : reports_) lines.push_back(report.lines);
    return lines;
}

std::pair<std::size_t, std::size_t> ReportLog::LastReport(const std::vector<std::string>& lines) const {
    if (reports_.empty()) return {lines.size(), lines.size()};
    std::size_t first = lines.size() - std::min(reports_.back().lines, lines.size());
    std::size_t last = lines.size();
    while (first < last && lines[first].empty()) ++first;
    while (last > first && lines[last - 1].empty()) --last;
    return {first, last};
}

}  // namespace gui
