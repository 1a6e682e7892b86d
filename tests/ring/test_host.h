// A host for driving CirclePlanner's form in tests: it records message boxes and cursor
// changes, gives a fixed clock, and can run a callback from the search's message pump (to press
// Stop after a number of trials, say).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/host.h"
#include "ring/form.h"

namespace ring_test {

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
    std::string ClipboardText() override { return {}; }
    std::string DateTimeText() override { return "TIME"; }
    char DecimalSeparator() const override { return separator; }

    bool Busy() const { return busy_; }

    std::vector<std::string> messages;
    std::vector<bool> cursorChanges;
    char separator = '.';
    int pumps = 0;
    std::function<void()> onPump;

private:
    bool busy_ = false;
};

using Games = std::vector<std::vector<int>>;

// A form on a fake host, with helpers that act as the user does.
struct Planner {
    FakeHost host;
    ring::TMainForm form{host};

    // Types a value into a field and leaves it.
    void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    void Size(int players, int gamesPerPlayer, int rings) {
        Type(form.Teams, std::to_string(players));
        Type(form.GamesPerTeam, std::to_string(gamesPerPlayer));
        Type(form.Rings, std::to_string(rings));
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
    // Sets up the sizes, then puts a grid of its own in place of the starting grid.
    void Prepare(int players, int gamesPerPlayer, int rings, const Games& games) {
        Size(players, gamesPerPlayer, rings);
        Click(form.SetupButton);
        SetGrid(form.Grid, games);
    }
    static void SetGrid(ring::TGrid& grid, const Games& games) {
        grid.Resize(static_cast<int32_t>(games.size()), 3);
        for (std::size_t g = 0; g < games.size(); ++g)
            for (std::size_t s = 0; s < 3; ++s) grid(int64_t(g), int64_t(s)) = games[g][s];
    }
    // Lines the output memo gained since `from`.
    std::vector<std::string> LinesFrom(std::size_t from) const {
        const auto& lines = form.GridMemo.Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
    }
};

}  // namespace ring_test
