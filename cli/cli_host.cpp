#include "cli_host.h"

#include <algorithm>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>

#include "common/text.h"

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

namespace cli {

namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) { interrupted = true; }

}  // namespace

void InstallInterruptHandler(bool install) {
    interrupted = false;
    std::signal(SIGINT, install ? OnInterrupt : SIG_DFL);
}

bool InterruptRequested() { return interrupted; }

CliHost::CliHost() {
    // The user's decimal separator, read from the environment's numeric locale; formatting
    // itself stays in the "C" locale and substitutes the separator.
    if (const char* name = std::setlocale(LC_NUMERIC, "")) {
        (void)name;
        if (const std::lconv* conv = std::localeconv(); conv && conv->decimal_point && conv->decimal_point[0])
            decimalSeparator_ = conv->decimal_point[0];
    }
    std::setlocale(LC_NUMERIC, "C");
    progressToTerminal_ = isatty(STDERR_FILENO) != 0;
}

std::string CliHost::DateTimeText() {
    if (fixedDateTime_) return *fixedDateTime_;
    if (!clockText_) clockText_.emplace();
    return clockText_->Now();
}

void CliHost::ShowMessage(const std::string& message) {
    ++messagesShown_;
    if (progressShown_) std::fputs("\r\033[K", stderr);
    progressShown_ = false;
    // The whole message, a NUL byte or an escape sequence in it shown escaped, never acted on.
    const std::string line = "error: " + common::EscapedText(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void CliHost::BeginSearch(const Budget& budget, std::function<void()> pressStop,
                          std::function<int64_t()> bestScore) {
    searching_ = true;
    stopPressed_ = false;
    budget_ = budget;
    trials_ = 0;
    pressStop_ = std::move(pressStop);
    bestScore_ = std::move(bestScore);
    // The command line refuses a longer time budget, so the conversion to the clock's
    // nanoseconds cannot overflow.
    timeBudget_ = std::chrono::seconds(std::clamp<int64_t>(budget.amount, 0, Budget::kMaxSeconds));
    pacer_.Restart();
    started_ = lastProgress_ = pacer_.Now();
}

void CliHost::EndSearch() {
    if (progressShown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    progressShown_ = false;
    searching_ = false;
    pressStop_ = nullptr;
    bestScore_ = nullptr;
}

void CliHost::ProcessMessages() {
    ++pumps_;
    if (outputPending_) {
        std::fflush(stdout);
        outputPending_ = false;
    }
    if (!searching_) return;
    ++trials_;
    bool exhausted = InterruptRequested();
    if (budget_.kind == Budget::kTrials) exhausted = exhausted || trials_ >= budget_.amount;
    // The clock is read by elapsed time: at every trial when trials are slow, once a batch
    // when they are fast, so a time budget ends within milliseconds of its last second.
    if (pacer_.Due()) {
        const auto now = pacer_.Now();
        if (budget_.kind == Budget::kSeconds) exhausted = exhausted || now - started_ >= timeBudget_;
        ShowProgress(now);
    }
    if (exhausted && !stopPressed_ && pressStop_) {
        stopPressed_ = true;
        pressStop_();
    }
}

void CliHost::ShowProgress(std::chrono::steady_clock::time_point now) {
    if (!progressToTerminal_ || !searching_) return;
    if (now - lastProgress_ < std::chrono::milliseconds(250)) return;
    lastProgress_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const double rate = seconds > 0 ? trials_ / seconds : 0.0;
    std::fprintf(stderr, "\r\033[Ktrials %lld, %.0f trials/s, best score %lld", static_cast<long long>(trials_),
                 rate, static_cast<long long>(bestScore_ ? bestScore_() : 0));
    std::fflush(stderr);
    progressShown_ = true;
}

}  // namespace cli
