/*
 * Runs the parsed actions against a planner form in order, through the same controls a window
 * offers, while an OutputKeeper mirrors the output memo to `out`. Several actions run through
 * common::Dispatch on the host. A button whose name starts with Go is bracketed by the host's
 * BeginSearch and EndSearch and by an interrupt handler. After each action the output is flushed
 * and the keeper starts a new report, and FormClose ends the run.
 */
#include "runner.h"

#include "common/controls.h"
#include "common/plan_file.h"
#include "output_keeper.h"

namespace cli {

namespace {

template <class T>
T& ControlAs(common::PlannerForm& form, const std::string& name) {
    return dynamic_cast<T&>(*form.FindControl(name));
}

// Only these four kinds of control are set; a control of any other kind is left untouched.
void SetControl(common::PlannerForm& form, const Action& action) {
    common::Control& control = *form.FindControl(action.name);
    if (auto* spin = dynamic_cast<common::SpinEdit*>(&control)) {
        // Typed, then left: the change handler runs on the text, and again if leaving brings
        // the value into range.
        common::Dispatch(form.GetHost(), [&] { spin->SetText(action.value); });
        common::Dispatch(form.GetHost(), [&] { spin->Leave(); });
    } else if (auto* edit = dynamic_cast<common::Edit*>(&control)) {
        // A plain edit takes the text directly, with no Leave step.
        edit->SetText(action.value);
    } else if (auto* box = dynamic_cast<common::CheckBox*>(&control)) {
        // Only "1" checks the box; any other text, such as "0" or "yes", unchecks it.
        box->SetChecked(action.value == "1");
    } else if (auto* group = dynamic_cast<common::RadioGroup*>(&control)) {
        // The value is a 0-based index, so "2" selects the third item.
        group->SetItemIndex(std::stoi(action.value));
    }
}

}  // namespace

void Run(common::PlannerForm& form, CliHost& host, std::vector<Action> actions, std::FILE* out) {
    OutputKeeper output(form.OutputMemo(), host, out);
    // Looks up StopButton on each call; on a form without one, it does nothing.
    auto pressStop = [&form] {
        auto* stop = dynamic_cast<common::Button*>(form.FindControl("StopButton"));
        if (stop) common::Dispatch(form.GetHost(), [stop] { stop->Click(); });
    };

    for (Action& action : actions) {
        switch (action.kind) {
            case Action::kSetControl: SetControl(form, action); break;
            case Action::kFillMemo: {
                // The file was read before anything ran; filling the memo can still run out
                // of memory (a chart of very many short lines), which is shown as the window
                // shows it.
                auto& memo = ControlAs<common::Memo>(form, action.name);
                common::Dispatch(host, [&memo, &action] { memo.SetText(action.text); });
                // Swapping with an empty string releases the text's memory, which clear() may
                // keep.
                std::string().swap(action.text);  // the memo holds its lines now
                break;
            }
            // Not dispatched; an append to the output memo still reaches `out` through the
            // keeper's OnAppend hook.
            case Action::kAppendMemo: ControlAs<common::Memo>(form, action.name).Append(action.value); break;
            case Action::kClipboard: host.SetClipboard(std::move(action.text)); break;
            case Action::kSeed: form.RandomGenerator().SetSeed(action.seed); break;
            case Action::kDoubleClick: {
                auto& label = ControlAs<common::Label>(form, action.name);
                // A label with no double-click handler makes this action do nothing.
                if (label.OnDblClick) common::Dispatch(host, label.OnDblClick);
                break;
            }
            case Action::kExport:
                common::Dispatch(host, [&form, &action] { WriteExport(form, action.format, action.team, action.value); });
                break;
            case Action::kOpenPlan:
                common::Dispatch(host, [&form, &action] { common::OpenPlan(form, action.text, action.value); });
                std::string().swap(action.text);
                break;
            case Action::kSavePlan:
                common::Dispatch(host, [&form, &action] { common::SavePlanFile(form, action.value); });
                break;
            case Action::kPressButton: {
                auto& button = ControlAs<common::Button>(form, action.name);
                // Drops the six-letter "Button" suffix, so "GoButton" shows as "Go".
                const std::string shown = action.name.substr(0, action.name.size() - 6);
                if (!button.Enabled()) {
                    // Flushes stdout first, so on a shared terminal the note comes after the lines
                    // already printed.
                    std::fflush(out);
                    std::fprintf(stderr, "note: %s is disabled and was not pressed\n", shown.c_str());
                    break;
                }
                const bool search = action.name.starts_with("Go");
                if (search) {
                    // Annealing cools over a trial budget when it knows one.
                    common::SearchOptions searchOptions = form.GetSearchOptions();
                    // Only one budget is set and the other stays 0: Go:100000 gives 100000 trials
                    // and 0 seconds, and Go:30s gives 0 trials and 30 seconds.
                    searchOptions.trialBudget = action.budget.kind == Budget::kTrials ? action.budget.amount : 0;
                    searchOptions.secondsBudget =
                        action.budget.kind == Budget::kSeconds ? double(action.budget.amount) : 0.0;
                    form.SetSearchOptions(searchOptions);
                    // The host gets the budget, a way to press Stop and a way to read the form's
                    // best score.
                    host.BeginSearch(action.budget, pressStop, [&form] { return form.Progress().bestScore; });
                    // The handler is installed only while the search's click runs, and removed
                    // before EndSearch.
                    InstallInterruptHandler(true);
                }
                common::Dispatch(host, [&button] { button.Click(); });
                if (search) {
                    InstallInterruptHandler(false);
                    host.EndSearch();
                }
                break;
            }
        }
        std::fflush(out);
        // Whatever the next action appends counts as a new report, so the memo can drop this
        // action's lines as a whole.
        output.EndPass();
    }
    // Called once, after the last action, as closing the window would be.
    form.FormClose();
    std::fflush(out);
}

}  // namespace cli
