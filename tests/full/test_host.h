// A host for driving FullPlanner's form in tests: it records message boxes and cursor changes,
// gives a fixed clock, and can run a callback from the search's message pump (to press Stop
// after a number of trials, say).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/host.h"
#include "full/form.h"

namespace full_test {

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
    char DecimalSeparator() const override { return '.'; }

    bool Busy() const { return busy_; }

    std::vector<std::string> messages;
    std::vector<bool> cursorChanges;
    int pumps = 0;
    std::function<void()> onPump;

private:
    bool busy_ = false;
};

using Games = std::vector<std::vector<int>>;

// A form on a fake host, with helpers that act as the user does.
struct Planner {
    FakeHost host;
    full::TMainForm form{host};

    // Types a value into a field and leaves it.
    void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    void Size(int teams, int gamesPerTeam) {
        Type(form.Teams, std::to_string(teams));
        Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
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
    // Sets up a grid of these games for `teams` teams (the tables sized by Setup) and puts
    // the games in, to be scored.
    void Prepare(int teams, int gamesPerTeam, const Games& games, const std::string& breaks = "") {
        Size(teams, gamesPerTeam);
        Type(form.TotalGamesEdit, std::to_string(games.size()));
        form.BreakAfter.SetText(breaks);
        EXPECT_EQ(Click(form.SetupButton), "");
        for (std::size_t g = 0; g < games.size(); ++g)
            for (int s = 0; s < 3; ++s) form.Grid(int64_t(g), s) = games[g][std::size_t(s)];
    }
    // Lines the output memo gained since `from`.
    std::vector<std::string> LinesFrom(std::size_t from) const {
        const auto& lines = form.GridMemo.Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
    }
};

}  // namespace full_test
