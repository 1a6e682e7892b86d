#include "cli_host.h"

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
    return fixedDateTime_ ? *fixedDateTime_ : common::LocalDateTimeText();
}

void CliHost::ShowMessage(const std::string& message) {
    if (progressShown_) std::fputs("\r\033[K", stderr);
    progressShown_ = false;
    std::fprintf(stderr, "error: %s\n", message.c_str());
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
    started_ = lastProgress_ = std::chrono::steady_clock::now();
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
    if (outputPending_) {
        std::fflush(stdout);
        outputPending_ = false;
    }
    if (!searching_) return;
    ++trials_;
    bool exhausted = InterruptRequested();
    if (budget_.kind == Budget::kTrials) exhausted = exhausted || trials_ >= budget_.amount;
    if (budget_.kind == Budget::kSeconds && (trials_ & 63) == 0)
        exhausted = exhausted || std::chrono::steady_clock::now() - started_ >= std::chrono::seconds(budget_.amount);
    ShowProgress();
    if (exhausted && !stopPressed_ && pressStop_) {
        stopPressed_ = true;
        pressStop_();
    }
}

void CliHost::ShowProgress() {
    if (!progressToTerminal_ || !searching_) return;
    if ((trials_ & 255) != 0) return;
    const auto now = std::chrono::steady_clock::now();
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
