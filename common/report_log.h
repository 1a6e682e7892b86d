// The output as pieces, oldest first: how many lines each holds, what they take, and which of
// the oldest go once the memo passes its memory limit. It knows no widget: a memo view (or
// planner-cli, which keeps its output memo bounded the same way) tells it what was appended or
// edited, and removes from the model (and the widget) what it drops.
//
// A piece is the lines one piece of work appends at once: a new piece starts at the first line
// appended after the event loop (or a search's pump) has run, and at the first line of an
// outermost update bracket. Lines appended after a bracket closes, before the event loop runs
// again, still belong to its piece (a report's closing blank line).
//
// A report is a piece an update bracket opened: the planners write each grid with its score in
// one. Other pieces are lines a handler appended on their own (Stop's line, a message): they
// are dropped like reports but are never the last report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace common {

class Memo;

class ReportLog {
public:
    // The bytes each character takes: one in the model's lines, and two more where the view
    // keeps a text document of its own.
    enum class CharBytes { ModelOnly = 1, ModelAndDocument = 3 };

    // The limit an output memo starts with.
    static constexpr int64_t kDefaultLimitBytes = int64_t{64} * 1024 * 1024;

    ReportLog(int64_t limitBytes, CharBytes charBytes) : charBytes_(static_cast<int64_t>(charBytes)) {
        SetLimitBytes(limitBytes);
    }

    // The memory a line takes, as counted against the limit: its characters with the line
    // break, and the bookkeeping of every copy.
    int64_t HeldBytes(std::size_t lineLength) const {
        return charBytes_ * (static_cast<int64_t>(lineLength) + 1) + kLineOverheadBytes;
    }
    static constexpr int64_t kLineOverheadBytes = 64;

    // An outermost update bracket opened: the next line appended starts a report.
    void StartReport() { startReport_ = true; }
    // Counts a line appended to the text. True when it opened a report with no pass of the
    // event loop under way: the caller calls EndPass once the loop has run.
    bool Append(std::size_t lineLength);
    // The event loop has run: what is appended next is the work of another handler or trial.
    void EndPass() { passOpen_ = false; }

    // The text was set afresh. A line replaced in place keeps the pieces as they were; any
    // other change leaves the text as one report. The next line appended starts a piece.
    void Reset(const std::vector<std::string>& lines);
    void Reset(const Memo& memo);
    // The user edited the text: the pieces keep their lines as far as the text still has
    // them; lines the user added belong to the newest piece.
    void Edited(const std::vector<std::string>& lines);
    void Edited(const Memo& memo);

    // What DropOldReports took from the front of the text.
    struct Dropped {
        std::size_t reports = 0;  // of the pieces, those that were reports
        std::size_t lines = 0;
        int64_t bytes = 0;  // text
    };
    // Once the text passes the limit, drops whole pieces, oldest first, to three quarters of
    // the limit, so a long search drops now and then, in bulk, rather than a report at every
    // report. The newest report, and what came after it, stays whatever its size (the newest
    // piece, when there is no report). The caller removes the lines it returns.
    Dropped DropOldReports();

    bool Empty() const { return pieces_.empty(); }
    bool HasReport() const;
    // The lines of each piece, oldest first; which of them are reports.
    std::vector<std::size_t> PieceLines() const;
    std::vector<bool> PieceIsReport() const;
    // The lines [first, last) of the newest report, without the blank lines that separate
    // reports; an empty range at the end when there is none.
    std::pair<std::size_t, std::size_t> LastReport(const std::vector<std::string>& lines) const;
    std::pair<std::size_t, std::size_t> LastReport(const Memo& memo) const;

    int64_t LimitBytes() const { return limitBytes_; }
    void SetLimitBytes(int64_t bytes);
    int64_t HeldBytes() const { return heldBytes_; }
    // The text itself, each line with its line break.
    int64_t TextBytes() const { return textBytes_; }
    // The totals dropped so far.
    int64_t DroppedReports() const { return droppedReports_; }
    int64_t DroppedBytes() const { return droppedBytes_; }

private:
    struct Piece {
        std::size_t lines = 0;
        int64_t bytes = 0;  // text
        int64_t held = 0;   // memory, as counted against the limit
        bool report = false;
    };

    // The pieces before the newest report: those DropOldReports may take.
    std::size_t DroppablePieces() const;

    // How long line i is (the memo's or a copy of its lines, read in place).
    using LineLength = std::function<std::size_t(std::size_t)>;
    void Reset(std::size_t lines, const LineLength& length);
    void Edited(std::size_t lines, const LineLength& length);
    // Whether line i is empty (the memo's or a copy of its lines, read in place).
    using LineEmpty = std::function<bool(std::size_t)>;
    std::pair<std::size_t, std::size_t> LastReport(std::size_t lines, const LineEmpty& empty) const;
    // Counts the pieces' bytes afresh from the lines.
    void Recount(const LineLength& length);

    int64_t charBytes_;
    std::deque<Piece> pieces_;
    int64_t textBytes_ = 0;
    int64_t heldBytes_ = 0;
    bool passOpen_ = false;     // appends join the newest report until the event loop runs
    bool startPiece_ = true;    // the next append starts a piece
    bool startReport_ = false;  // ... and that piece is a report
    int64_t limitBytes_ = 1;
    int64_t droppedReports_ = 0;
    int64_t droppedBytes_ = 0;
};

}  // namespace common
