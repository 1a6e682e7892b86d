// The host of a planner run from the command line: no window, so the message pump is where a
// search's budget is checked and Ctrl-C presses Stop, message boxes go to stderr, and the
// clipboard is whatever Clipboard=@FILE put there.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/clock_pacer.h"
#include "common/host.h"
#include "common/text.h"

namespace cli {

// How long a search may run before Stop is pressed.
struct Budget {
    enum Kind { kNone, kTrials, kSeconds } kind = kNone;
    int64_t amount = 0;

    // The longest time budget the clock can count: its duration type holds nanoseconds in 64
    // bits, a little over 292 years.
    static constexpr int64_t kMaxSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::duration::max()).count();
};

class CliHost : public common::Host {
public:
    CliHost();

    void SetBusyCursor(bool) override {}
    void ProcessMessages() override;
    void ShowMessage(const std::string& message) override;
    std::string ClipboardText() override { return clipboard_; }
    std::string DateTimeText() override;
    char DecimalSeparator() const override { return decimalSeparator_; }

    void SetClipboard(std::string text) { clipboard_ = std::move(text); }
    // How many message boxes were shown so far (the exit status is 1 when any was).
    int64_t MessagesShown() const { return messagesShown_; }
    // A line went to stdout; the next pump flushes it, so a search's reports show as they come
    // without a flush on every trial.
    void OutputAppended() { outputPending_ = true; }
    // How often the message pump has run: lines appended after it ran are another trial's.
    int64_t Pumps() const { return pumps_; }
    // Starts counting a search started by the next button press; `pressStop` is called from the
    // pump of the trial that exhausts the budget, or after Ctrl-C.
    void BeginSearch(const Budget& budget, std::function<void()> pressStop,
                     std::function<int64_t()> bestScore);
    void EndSearch();
    // Fixed date and time text for reproducible output (tests).
    void SetFixedDateTime(std::optional<std::string> text) { fixedDateTime_ = std::move(text); }

    // How often a search's pump reads the clock: the budget and the progress display answer
    // within about this, however fast or slow the trials are.
    static constexpr std::chrono::milliseconds kClockInterval{2};

private:
    void ShowProgress(std::chrono::steady_clock::time_point now);

    std::string clipboard_;
    char decimalSeparator_ = '.';
    std::optional<std::string> fixedDateTime_;
    std::optional<common::LocalClockText> clockText_;  // made at the first timestamp
    int64_t messagesShown_ = 0;

    bool outputPending_ = false;
    int64_t pumps_ = 0;
    bool searching_ = false;
    bool stopPressed_ = false;
    Budget budget_;
    int64_t trials_ = 0;
    std::function<void()> pressStop_;
    std::function<int64_t()> bestScore_;
    common::ClockPacer pacer_{kClockInterval};
    std::chrono::steady_clock::duration timeBudget_{};
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastProgress_;
    bool progressShown_ = false;
    bool progressToTerminal_ = false;
};

// Set by SIGINT while a search runs.
void InstallInterruptHandler(bool install);
bool InterruptRequested();

}  // namespace cli
