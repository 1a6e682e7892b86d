// A memo view's hold on its model's listeners: set while the view lives, cleared when it goes,
// so the model never calls into a view that is gone.
#pragma once

#include <functional>
#include <string_view>

#include <QString>

#include "common/controls.h"
#include "common/host.h"

namespace gui {

class MemoHooks {
public:
    struct Handlers {
        std::function<void(std::string_view)> appended;
        std::function<void()> reset;
        std::function<void(bool)> updateMode;
        std::function<void()> focus;
        std::function<void()> viewUpdate;
    };

    MemoHooks(common::Memo& model, Handlers handlers) : model_(model) {
        model_.OnAppend = std::move(handlers.appended);
        model_.OnReset = std::move(handlers.reset);
        model_.OnUpdateMode = std::move(handlers.updateMode);
        model_.OnFocus = std::move(handlers.focus);
        model_.OnViewUpdate = std::move(handlers.viewUpdate);
    }
    ~MemoHooks() {
        model_.OnAppend = nullptr;
        model_.OnReset = nullptr;
        model_.OnUpdateMode = nullptr;
        model_.OnFocus = nullptr;
        model_.OnViewUpdate = nullptr;
    }
    MemoHooks(const MemoHooks&) = delete;
    MemoHooks& operator=(const MemoHooks&) = delete;

private:
    common::Memo& model_;
};

// Runs the user's edit of a memo's model: through the host's dispatch, which shows an error's
// message, or where there is no host with the message handed to `failed`. True when the edit
// was made; a refused edit (a paste too large for the memory) leaves the model's lines as they
// were, for the view to show again.
inline bool EditModel(common::Host* host, const std::function<void()>& edit,
                      const std::function<void(const QString&)>& failed) {
    bool taken = false;
    const auto apply = [&] {
        edit();
        taken = true;
    };
    if (host) {
        common::Dispatch(*host, apply);
    } else {
        try {
            apply();
        } catch (...) {
            failed(QString::fromStdString(common::CurrentErrorMessage()));
        }
    }
    return taken;
}

}  // namespace gui
