// The memo's lines in its plain-text document, as output writes and drops them. Grouped (an
// unwrapped memo), a paragraph holds up to PendingLines::kLinesPerBlock lines broken by line
// separators; otherwise every line is a paragraph. Each paragraph's line count is its own
// lines (counted as it was written, or one line for a paragraph the user typed), so the
// scroll bar reaches the newest line without laying out every paragraph on the way. These
// edits are output: they never enter the document's undo history.
#pragma once

#include <cstddef>
#include <vector>

#include <QString>

class QTextDocument;

namespace gui {

// Writes `text` (lines from PendingLines, without the last line's break) after the document's
// last line, or on it when `onLastLine` (it holds no line of the model: an empty document is
// one empty line). `paragraphLines`: the lines of each paragraph written, as PendingLines
// counted them; empty, the document counts them from the text.
void AppendOutput(QTextDocument& document, const QString& text, bool onLastLine, bool grouped,
                  const std::vector<int>& paragraphLines = {});
// Writes `text` (as for AppendOutput) before the line that starts at `position`.
void InsertOutput(QTextDocument& document, int position, const QString& text, bool grouped);
// Removes the document's first `lines` lines. Selected by position: moving a cursor block by
// block would lay out every block it passes, which costs far more memory than the text itself.
void RemoveFirstLines(QTextDocument& document, std::size_t lines, bool grouped);
// The position where line `line` starts.
int LineStart(const QTextDocument& document, std::size_t line, bool grouped);

}  // namespace gui
