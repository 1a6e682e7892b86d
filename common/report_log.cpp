/*
 * Keeps each piece's line count and byte totals in step with the output text. Append grows the
 * newest piece or opens a new one. Reset and Edited realign the pieces with text that was set as a
 * whole or edited, and then Recount recomputes every byte total from the line lengths.
 * DropOldReports removes whole pieces from the front and subtracts them from the totals, so
 * textBytes_ and heldBytes_ stay equal to the sums over pieces_. LastReport walks the pieces
 * backwards from the end of the text to find the lines of the newest report.
 */
#include "report_log.h"

#include <algorithm>

#include "controls.h"

namespace common {

namespace {

// A line's text bytes count its line break: a line of 10 characters is 11 bytes.
int64_t LineBytes(std::size_t lineLength) { return static_cast<int64_t>(lineLength) + 1; }

}  // namespace

bool ReportLog::Append(std::size_t lineLength) {
    bool opened = false;
    // A new piece starts when a report was asked for, after a Reset, after the event loop has run
    // (passOpen_ false), or when there is no piece yet; otherwise the line joins the newest piece.
    if (startReport_ || startPiece_ || !passOpen_ || pieces_.empty()) {
        pieces_.push_back({.report = startReport_});
        startReport_ = false;
        startPiece_ = false;
        // Only the first piece opened in a pass returns true, so the caller arranges one EndPass
        // per pass.
        if (!passOpen_) {
            passOpen_ = true;
            opened = true;
        }
    }
    Piece& piece = pieces_.back();
    ++piece.lines;
    piece.bytes += LineBytes(lineLength);
    piece.held += HeldBytes(lineLength);
    textBytes_ += LineBytes(lineLength);
    heldBytes_ += HeldBytes(lineLength);
    return opened;
}

void ReportLog::Reset(const std::vector<std::string>& lines) {
    Reset(lines.size(), [&lines](std::size_t i) { return lines[i].size(); });
}

void ReportLog::Reset(const Memo& memo) {
    Reset(memo.Count(), [&memo](std::size_t i) { return memo.Line(i).size(); });
}

void ReportLog::Reset(std::size_t lines, const LineLength& length) {
    std::size_t tracked = 0;
    for (const Piece& piece : pieces_) tracked += piece.lines;
    // If the pieces' lines still add up to the text's lines (a line replaced in place), the pieces
    // stay. Otherwise they become one report covering every line, or no piece at all for empty
    // text.
    if (tracked != lines) {
        pieces_.clear();
        // Text set as a whole may be anything: it counts as a report rather than leave the
        // memo without one.
        if (lines > 0) pieces_.push_back({.lines = lines, .report = true});
    }
    Recount(length);
    startPiece_ = true;
}

void ReportLog::Edited(const std::vector<std::string>& lines) {
    Edited(lines.size(), [&lines](std::size_t i) { return lines[i].size(); });
}

void ReportLog::Edited(const Memo& memo) {
    Edited(memo.Count(), [&memo](std::size_t i) { return memo.Line(i).size(); });
}

void ReportLog::Edited(std::size_t lines, const LineLength& length) {
    std::size_t left = lines;
    std::size_t kept = 0;
    while (kept < pieces_.size() && pieces_[kept].lines <= left) left -= pieces_[kept++].lines;
    if (kept < pieces_.size()) {
        pieces_[kept].lines = left;
        left = 0;
        if (pieces_[kept].lines > 0) ++kept;
    }
    pieces_.resize(kept);
    // Lines beyond every piece join the newest piece; with no piece, a plain piece that is not a
    // report is made for them. Example: pieces of 3, 4 and 5 lines with 14 lines give 3, 4 and 7.
    if (left > 0) {
        if (pieces_.empty()) pieces_.emplace_back();
        pieces_.back().lines += left;
    }
    Recount(length);
}

void ReportLog::Recount(const LineLength& length) {
    textBytes_ = 0;
    heldBytes_ = 0;
    std::size_t line = 0;
    for (Piece& piece : pieces_) {
        piece.bytes = 0;
        piece.held = 0;
        for (std::size_t i = 0; i < piece.lines; ++i, ++line) {
            piece.bytes += LineBytes(length(line));
            piece.held += HeldBytes(length(line));
        }
        textBytes_ += piece.bytes;
        heldBytes_ += piece.held;
    }
}

// The floor of 1 keeps the limit positive.
void ReportLog::SetLimitBytes(int64_t bytes) { limitBytes_ = std::max<int64_t>(bytes, 1); }

std::size_t ReportLog::DroppablePieces() const {
    const auto newest = std::find_if(pieces_.rbegin(), pieces_.rend(), [](const Piece& p) { return p.report; });
    // Without any report, every piece but the newest may go. Otherwise the index of the newest
    // report is the count of pieces before it.
    if (newest == pieces_.rend()) return pieces_.empty() ? 0 : pieces_.size() - 1;
    return static_cast<std::size_t>(pieces_.rend() - newest) - 1;
}

ReportLog::Dropped ReportLog::DropOldReports() {
    Dropped dropped;
    if (heldBytes_ <= limitBytes_) return dropped;
    // Integer division comes first: a limit of 64 MiB drops to 48 MiB, and a limit of 1 gives a
    // target of 0.
    const int64_t target = limitBytes_ / 4 * 3;
    const std::size_t droppable = DroppablePieces();
    std::size_t pieces = 0;
    int64_t held = 0;
    // Stops once the held bytes are under the target or at the newest report, so the log may stay
    // over the limit.
    while (heldBytes_ - held > target && pieces < droppable) {
        const Piece& piece = pieces_[pieces++];
        dropped.lines += piece.lines;
        dropped.bytes += piece.bytes;
        if (piece.report) ++dropped.reports;
        held += piece.held;
    }
    // With nothing droppable (only the newest report or piece), the counts stay untouched.
    if (pieces == 0) return dropped;
    pieces_.erase(pieces_.begin(), pieces_.begin() + static_cast<std::ptrdiff_t>(pieces));
    textBytes_ -= dropped.bytes;
    heldBytes_ -= held;
    droppedReports_ += static_cast<int64_t>(dropped.reports);
    droppedBytes_ += dropped.bytes;
    return dropped;
}

bool ReportLog::HasReport() const {
    return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.report; });
}

std::vector<std::size_t> ReportLog::PieceLines() const {
    std::vector<std::size_t> lines;
    for (const Piece& piece : pieces_) lines.push_back(piece.lines);
    return lines;
}

std::vector<bool> ReportLog::PieceIsReport() const {
    std::vector<bool> reports;
    for (const Piece& piece : pieces_) reports.push_back(piece.report);
    return reports;
}

std::pair<std::size_t, std::size_t> ReportLog::LastReport(const std::vector<std::string>& lines) const {
    return LastReport(lines.size(), [&lines](std::size_t i) { return lines[i].empty(); });
}

std::pair<std::size_t, std::size_t> ReportLog::LastReport(const Memo& memo) const {
    return LastReport(memo.Count(), [&memo](std::size_t i) { return memo.Line(i).empty(); });
}

std::pair<std::size_t, std::size_t> ReportLog::LastReport(std::size_t lines, const LineEmpty& empty) const {
    // The pieces cover the text's last lines.
    std::size_t end = lines;
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
        // Pieces are laid back from the end of the text; min clips a piece that reaches past the
        // first line, so start never goes below 0.
        const std::size_t start = end - std::min(piece->lines, end);
        // Leading and trailing empty lines are trimmed; a report of only empty lines gives an
        // empty range at its end.
        if (piece->report) {
            std::size_t first = start;
            std::size_t last = end;
            while (first < last && empty(first)) ++first;
            while (last > first && empty(last - 1)) --last;
            return {first, last};
        }
        end = start;
    }
    // With no report, an empty range at the end of the text.
    return {lines, lines};
}

}  // namespace common
