// A memo widget bound to a common::Memo. The model's appends reach the widget in batches (one
// insertion per pass of the event loop or pump), so a search that reports often spends its
// time on trials rather than on text layout. An editable memo sends every user edit back
// into the model's lines.
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include "common/controls.h"

namespace gui {

class MemoView : public QPlainTextEdit {
    Q_OBJECT
public:
    enum class Mode { ReadOnly, Editable };
    MemoView(common::Memo& model, Mode mode, QWidget* parent = nullptr);
    ~MemoView() override;

    common::Memo& Model() { return model_; }
    // Writes the appends still waiting into the widget.
    void Flush();
    // Mirrors the model's enabled state, visibility, hint and font.
    void SyncFromModel();

private:
    void Appended(const std::string& line);
    void Reset();
    void UpdateMode(bool updating);
    void UserEdited();

    common::Memo& model_;
    const Mode mode_;
    QString pending_;          // appended lines not yet in the widget, each ending in '\n'
    bool flushQueued_ = false;
    bool widgetEmpty_ = true;  // the widget shows no line yet (an empty document is one line)
    bool syncing_ = false;     // the widget is being set from the model
    bool following_ = true;    // the view stays at the last line as lines arrive
};

}  // namespace gui
