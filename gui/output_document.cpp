#include "output_document.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace gui {

namespace {

// Edits the document without recording them for Undo (the undo history of an editable memo
// is the user's, and would otherwise keep every dropped report alive).
class OutputEdit {
public:
    explicit OutputEdit(QTextDocument& document) : document_(document), undo_(document.isUndoRedoEnabled()) {
        if (undo_) document_.setUndoRedoEnabled(false);
    }
    ~OutputEdit() {
        if (undo_) document_.setUndoRedoEnabled(true);
    }
    OutputEdit(const OutputEdit&) = delete;
    OutputEdit& operator=(const OutputEdit&) = delete;

private:
    QTextDocument& document_;
    bool undo_;
};

// Sets the line count of the paragraphs from `block` on (or of `block` alone), as written. The
// document's layout counts a paragraph it has not laid out yet as one line (or as many as it
// had before an edit); unwrapped, a paragraph has one line more than it has line separators.
void CountBlockLines(QTextDocument& document, QTextBlock block, bool onlyThis) {
    for (; block.isValid(); block = block.next()) {
        block.setLineCount(static_cast<int>(block.text().count(QChar(QChar::LineSeparator))) + 1);
        if (onlyThis) break;
    }
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
}

}  // namespace

void AppendOutput(QTextDocument& document, const QString& text, bool onLastLine, bool grouped,
                  const std::vector<int>& paragraphLines) {
    OutputEdit edit(document);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    if (!onLastLine) cursor.insertBlock();
    const QTextBlock first = cursor.block();
    if (!grouped) {
        cursor.insertText(text);
        return;
    }
    // While the text goes in, the layout keeps its signals: each would have the view fit its
    // scroll bar to the new paragraphs (laying out the last page of them) before their line
    // counts are set. The view hears once, once they are.
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QSignalBlocker quiet(layout);
    cursor.insertText(text);
    if (paragraphLines.empty()) {
        quiet.unblock();
        CountBlockLines(document, first, false);
    } else {
        // The paragraphs as the caller counted them, without reading their text back; the
        // first may have joined what the last line held, so it is counted.
        QTextBlock block = first;
        block.setLineCount(static_cast<int>(block.text().count(QChar(QChar::LineSeparator))) + 1);
        block = block.next();
        for (std::size_t i = 1; i < paragraphLines.size() && block.isValid(); ++i, block = block.next())
            block.setLineCount(paragraphLines[i]);
        quiet.unblock();
        Q_EMIT layout->documentSizeChanged(layout->documentSize());
    }
    // What the layout would have asked for a change of several paragraphs: the view repaints.
    Q_EMIT layout->update(QRectF(0., -document.documentMargin(), 1e9, 1e9));
}

void InsertOutput(QTextDocument& document, int position, const QString& text, bool grouped) {
    OutputEdit edit(document);
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    const QTextBlock first = cursor.block();
    // Its last line ends in a paragraph break: the line that was there starts the next one.
    cursor.insertText(text + QChar(QChar::ParagraphSeparator));
    if (grouped) CountBlockLines(document, first, false);
}

void RemoveFirstLines(QTextDocument& document, std::size_t lines, bool grouped) {
    OutputEdit edit(document);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.setPosition(LineStart(document, lines, grouped), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    // The paragraph the cut went through has lost lines.
    if (grouped) CountBlockLines(document, document.begin(), true);
}

int LineStart(const QTextDocument& document, std::size_t line, bool grouped) {
    if (line == 0) return 0;
    if (!grouped) return document.findBlockByNumber(static_cast<int>(line)).position();
    const QTextBlock block = document.findBlockByLineNumber(static_cast<int>(line));
    if (!block.isValid()) return document.characterCount() - 1;
    const QString text = block.text();
    int position = 0;
    for (int skip = static_cast<int>(line) - block.firstLineNumber(); skip > 0; --skip) {
        const qsizetype next = text.indexOf(QChar(QChar::LineSeparator), position);
        if (next < 0) return block.position() + static_cast<int>(text.size());
        position = static_cast<int>(next) + 1;
    }
    return block.position() + position;
}

}  // namespace gui
