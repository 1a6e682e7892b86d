// A host for benchmarks: no window; the message pump presses Stop once a search has run its
// batch of trials.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/host.h"

namespace bench {

class BenchHost : public common::Host {
public:
    void SetBusyCursor(bool) override {}
    void ProcessMessages() override {
        if (++trials_ == batch_ && pressStop_) pressStop_();
    }
    void ShowMessage(const std::string& message) override { lastMessage_ = message; }
    std::string ClipboardText() override { return {}; }
    std::string DateTimeText() override { return "bench"; }
    char DecimalSeparator() const override { return '.'; }

    void StopAfter(int64_t trials, std::function<void()> pressStop) {
        trials_ = 0;
        batch_ = trials;
        pressStop_ = std::move(pressStop);
    }
    const std::string& LastMessage() const { return lastMessage_; }

private:
    int64_t trials_ = 0;
    int64_t batch_ = 0;
    std::function<void()> pressStop_;
    std::string lastMessage_;
};

}  // namespace bench
