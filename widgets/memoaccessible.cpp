/*
 * Lets assistive tools read, select and scroll the text of a read-only memo. Once install() has
 * registered the factory, the toolkit gets an object from it when a memo's interface is asked for.
 * The object keeps no text or selection of its own: its methods work on the memo's cursor,
 * document and scroll bar. Offsets from a client go through clamped() before they reach a text
 * cursor, and points and rectangles are converted between screen and viewport coordinates.
 */
#include "widgets/memoaccessible.h"

#include "widgets/memo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

MemoAccessible::MemoAccessible(Memo *memo)
    : QAccessibleWidget(memo, QAccessible::EditableText)
{ }

void MemoAccessible::install()
{
    // A static local is initialised once, so repeated calls do not stack up factories.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            auto *memo = className == QLatin1String(Memo::staticMetaObject.className())
                ? qobject_cast<Memo *>(object)
                : nullptr;
            // Null for an editable memo lets the toolkit go on looking for another interface.
            return memo && memo->isReadOnly() ? new MemoAccessible(memo) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

Memo *MemoAccessible::memo() const
{
    return static_cast<Memo *>(widget());
}

int MemoAccessible::clamped(int offset) const
{
    // The upper bound is included, as a cursor may stand after the last character: with 5
    // characters, 9 becomes 5 and -1 becomes 0.
    return std::clamp(offset, 0, characterCount());
}

void *MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the text interface is the second base, so its address differs from that of
    // this object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString MemoAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) return text(0, characterCount());
    return QAccessibleWidget::text(type);
}

void MemoAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor cursor = memo()->textCursor();
    const bool selected = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = selected ? cursor.selectionStart() : 0;
    *endOffset = selected ? cursor.selectionEnd() : 0;
}

int MemoAccessible::selectionCount() const
{
    return memo()->textCursor().hasSelection() ? 1 : 0;
}

void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    // The memo has a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0) return;
    QTextCursor cursor = memo()->textCursor();
    cursor.clearSelection();
    // textCursor() returns a copy; the change takes effect only when it is set back.
    memo()->setTextCursor(cursor);
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) return;
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(clamped(startOffset));
    // The anchor stays at the start offset, so the caret ends up at the end offset, even when that
    // is the smaller.
    cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
    memo()->setTextCursor(cursor);
}

int MemoAccessible::cursorPosition() const
{
    return memo()->textCursor().position();
}

void MemoAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(clamped(position));
    memo()->setTextCursor(cursor);
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    return memo()->documentText(clamped(startOffset), clamped(endOffset));
}

int MemoAccessible::characterCount() const
{
    // The document counts its final block separator too; an empty one reports 1, which gives 0
    // here.
    return memo()->document()->characterCount() - 1;
}

QRect MemoAccessible::characterRect(int offset) const
{
    QTextCursor cursor(memo()->document());
    cursor.setPosition(clamped(offset));
    QRect rect = memo()->cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QRect next = memo()->cursorRect(cursor);
    // With carets at x 10 and 18 on one line, the right edge is 17. Before a line change the
    // rectangle keeps the caret's width.
    if (next.top() == rect.top()) rect.setRight(std::max(rect.left(), next.left() - 1));
    return QRect(memo()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int MemoAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inView = memo()->viewport()->mapFromGlobal(point);
    // Without this check, a point outside would yield the nearest character.
    if (!memo()->viewport()->rect().contains(inView)) return -1;
    return memo()->cursorForPosition(inView).position();
}

// The view scrolls to show the text's start; the cursor and the selection stay.
void MemoAccessible::scrollToSubstring(int startIndex, int)
{
    QTextCursor cursor(memo()->document());
    cursor.setPosition(clamped(startIndex));
    const QRect rect = memo()->cursorRect(cursor);
    QScrollBar *bar = memo()->verticalScrollBar();
    if (rect.top() < 0 || rect.bottom() > memo()->viewport()->height())
        bar->setValue(memo()->document()->findBlock(cursor.position()).firstLineNumber());
}

// No attributes: the whole text has one font.
QString MemoAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    Q_UNUSED(offset);
    return QString();
}
