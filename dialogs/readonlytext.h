// A text in the accessibility tree that a screen reader reads whole: no
// caret, no selection, nothing to edit. Screen readers read a label or a box
// by its text where they skip its name, as some do for labels of fewer than
// three space-separated words, which is every Chinese sentence.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

class ReadOnlyText : public QAccessibleTextInterface {
public:
    // The text, as it is now.
    virtual QString wholeText() const = 0;

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return wholeText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(wholeText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};
