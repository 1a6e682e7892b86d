// A host for driving EvenPlanner's form in tests: it records message boxes and cursor changes,
// gives a fixed clock, and can run a callback from the search's message pump (to press Stop
// after a number of trials, say).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/host.h"
#include "flat/form.h"

namespace flat_test {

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

// A form on a fake host, with helpers that act as the user does.
struct Planner {
    FakeHost host;
    flat::TMainForm form{host};

    // Types a value into a field and leaves it.
    void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    void Size(int teams, int gamesPerTeam, int perGame) {
        Type(form.Teams, std::to_string(teams));
        Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
        Type(form.TeamsPerGame, std::to_string(perGame));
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

// A grid given game by game.
inline flat::TGrid MakeGrid(const std::vector<std::vector<int>>& games) {
    flat::TGrid grid;
    grid.Resize(static_cast<int32_t>(games.size()), static_cast<int32_t>(games.empty() ? 0 : games[0].size()));
    for (std::size_t g = 0; g < games.size(); ++g)
        for (std::size_t s = 0; s < games[g].size(); ++s) grid(int64_t(g), int64_t(s)) = games[g][s];
    return grid;
}

// The grid's games, game by game.
inline std::vector<std::vector<int>> Games(const flat::TGrid& grid) {
    std::vector<std::vector<int>> games;
    for (int g = 0; g < grid.Games(); ++g) games.emplace_back(grid.Row(g), grid.Row(g) + grid.Slots());
    return games;
}

}  // namespace flat_test
