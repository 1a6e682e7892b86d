// What every planner's logic tests drive a form with: a host that records message boxes and
// cursor changes, gives a fixed clock, a settable clipboard and decimal separator, and can run
// a callback from the search's message pump (to press Stop after a number of trials, say); and
// a driver that acts on the form as the user does.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/controls.h"
#include "common/host.h"

namespace test_support {

class FakeHost : public common::Host {
public:
    void SetBusyCursor(bool busy) override {
        busy_ = busy;
        cursorChanges.push_back(busy);
    }
    void ProcessMessages() override {
        ++pumps;
        if (onPump) onPump();
    }
    void ShowMessage(const std::string& message) override { messages.push_back(message); }
    std::string ClipboardText() override { return clipboard; }
    std::string DateTimeText() override { return "TIME"; }
    char DecimalSeparator() const override { return separator; }

    bool Busy() const { return busy_; }

    std::vector<std::string> messages;
    std::vector<bool> cursorChanges;
    std::string clipboard;
    char separator = '.';
    int pumps = 0;
    std::function<void()> onPump;

private:
    bool busy_ = false;
};

// A form on a fake host, with helpers that act as the user does. Each planner's tests derive
// their `Planner` from it and add their own sizes and grids.
template <class Form>
struct FormDriver {
    FakeHost host;
    Form form{host};

    // Types a value into a field and leaves it.
    void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    // Runs a handler as the window does, returning the message box it showed ("" for none).
    std::string Run(const std::function<void()>& handler) {
        const std::size_t before = host.messages.size();
        common::Dispatch(host, handler);
        return host.messages.size() > before ? host.messages.back() : "";
    }
    std::string Click(common::Button& button) {
        return Run([&] { button.Click(); });
    }
    // Presses Stop after `trials` trials of a search.
    void StopAfter(int trials) {
        host.onPump = [this, trials, count = 0]() mutable {
            if (++count == trials) form.StopButton.Click();
        };
    }
    // Lines the output memo gained since `from`.
    std::vector<std::string> LinesFrom(std::size_t from) const {
        const auto& lines = form.GridMemo.Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
    }
};

}  // namespace test_support
