// A memo view's hold on its model's listeners: set while the view lives, cleared when it goes,
// so the model never calls into a view that is gone.
#pragma once

#include <functional>
#include <string_view>

#include "common/controls.h"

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

}  // namespace gui
