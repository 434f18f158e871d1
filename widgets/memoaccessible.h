#pragma once

#include <QAccessibleWidget>

class Memo;

// A read-only memo's text as it shows: a character a text layout would hide (the soft hyphen of the
// character list) is read as itself, not as the object that draws its glyph. Offsets are the
// document's positions, as the toolkit's own interface counts them.
class MemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MemoAccessible(Memo *memo);
    // Makes every read-only Memo use this interface (an editable one keeps the toolkit's, which
    // edits); later calls do nothing.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    Memo *memo() const;
    int clamped(int offset) const;
};
