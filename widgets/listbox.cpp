#include "widgets/listbox.h"

#include "platform/fontfamilies.h"
#include "widgets/hinttracker.h"

#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr qint64 kTypeAheadPause = 500; // ms: a key this long after the previous one starts afresh
constexpr char16_t kBackspace = u'\b';

bool isPrintable(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    return !codePoints.isEmpty() && std::all_of(codePoints.begin(), codePoints.end(), [](uint c) {
        return QChar::isPrint(char32_t(c));
    });
}

// The characters a key types into the search: Backspace, Enter and Escape as their control
// characters, otherwise printable text only. Keys held with Ctrl, Alt or Meta type nothing.
QString typedCharacters(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(kBackspace));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        return isPrintable(event->text()) ? event->text() : QString();
    }
}

// Backspace, Enter and Escape take part in the search and still act as keys.
bool keyGoesOn(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

void removeLastCharacter(QString &text)
{
    if (text.isEmpty()) return;
    // A character beyond 16 bits is one character, not two halves.
    const bool pair
        = text.size() >= 2 && text.back().isLowSurrogate() && text.at(text.size() - 2).isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

// An entry whose name the list's width cuts short shows the whole name as its tooltip; any other
// entry has none, so that the list's own hint shows over it.
class WholeNameTip : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        event->ignore();
        if (!index.isValid()) return false;
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QStyle *style = view->style();
        // The text is drawn this far in from both ends of its rectangle, elided where that is too
        // narrow, and clipped where the view's edge cuts the entry.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        const int left = textRect.left() + margin;
        const int width = item.fontMetrics.horizontalAdvance(item.text);
        const bool elided = width > textRect.width() - 2 * margin;
        const bool clipped = left < 0 || left + width > view->viewport()->width();
        if (!elided && !clipped) return false;
        QToolTip::showText(
            event->globalPos(), item.text, view->viewport(), option.rect, HintTracker::kToolTipShownMs);
        event->accept();
        return true;
    }
};

} // namespace

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
    , m_collator(platform::familyCollator())
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new WholeNameTip(this));
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::chosen);
}

void ListBox::keyboardSearch(const QString &) { }

// The item view draws every entry within the bounds of what needs drawing. A move that scrolls the
// list with the pointer over it asks for the entry that came in and for the entry under the
// pointer, far apart: each part is drawn on its own, not every entry between them. A part reaches
// to the whole entries at its edges, so that parts that share an entry become one: an entry drawn
// twice over the same ground would show its name's soft edges darker.
void ListBox::paintEvent(QPaintEvent *event)
{
    QRegion parts;
    for (const QRect &part : event->region())
        parts += wholeEntriesAcross(part);
    if (parts.rectCount() <= 1) {
        QListWidget::paintEvent(event);
        return;
    }
    for (const QRect &part : parts) {
        QPaintEvent partEvent(part);
        QListWidget::paintEvent(&partEvent);
    }
}

QRect ListBox::wholeEntriesAcross(const QRect &part) const
{
    QRect whole(0, part.top(), viewport()->width(), part.height());
    for (const QPoint &edge : {part.topLeft(), part.bottomLeft()}) {
        const QModelIndex entry = indexAt(edge);
        if (entry.isValid()) whole |= visualRect(entry);
    }
    return whole;
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = typedCharacters(event);
    if (typed.isEmpty()) {
        QListWidget::keyPressEvent(event);
        return;
    }
    // The pause is timed by when the keys were pressed, not by when they are handled: a busy
    // moment that holds two keys back must not join them, nor swallow a real pause.
    typeAhead(typed, event->timestamp());
    if (keyGoesOn(event->key()))
        QListWidget::keyPressEvent(event);
    else
        event->accept();
}

// The item view's own moves know nothing of hidden entries (Home goes to entry 0 whether it shows
// or not): a move that ends on one goes on in its direction to the nearest entry shown, or back
// to the nearest one on the other side when none is left that way.
QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex moved = QListWidget::moveCursor(action, modifiers);
    if (!moved.isValid() || !isRowHidden(moved.row())) return moved;
    const bool forward = action == MoveHome || action == MoveDown || action == MoveRight
        || action == MovePageDown || action == MoveNext;
    int row = nearestShownRow(moved.row(), forward ? 1 : -1);
    if (row < 0) row = nearestShownRow(moved.row(), forward ? -1 : 1);
    return row < 0 ? currentIndex() : model()->index(row, 0, rootIndex());
}

int ListBox::nearestShownRow(int row, int direction) const
{
    for (int r = row; r >= 0 && r < count(); r += direction) {
        if (!isRowHidden(r)) return r;
    }
    return -1;
}

void ListBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (!isPrintable(committed)) {
        QListWidget::inputMethodEvent(event);
        return;
    }
    // A composed text arrives at once: its characters count as keys typed together. It carries no
    // time of its own; it goes with the key that composed it, as one typed just then.
    typeAhead(committed, m_lastKeyTime.value_or(0));
    event->accept();
}

// One selected entry at all times: a Ctrl+click or Ctrl+Space on it keeps it selected.
QItemSelectionModel::SelectionFlags ListBox::selectionCommand(
    const QModelIndex &index, const QEvent *event) const
{
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (selectionMode() == QAbstractItemView::SingleSelection
        && command.testFlag(QItemSelectionModel::Deselect))
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void ListBox::typeAhead(const QString &typed, quint64 keyTime)
{
    if (!m_lastKeyTime || keyTime - *m_lastKeyTime >= quint64(kTypeAheadPause)) m_prefix.clear();
    m_lastKeyTime = keyTime;

    const QList<uint> characters = typed.toUcs4();
    for (const uint c : characters) {
        const char32_t character = c;
        if (character == kBackspace)
            removeLastCharacter(m_prefix);
        else
            m_prefix += QString::fromUcs4(&character, 1);
        // Every name begins with an empty prefix: it chooses the first entry shown.
        const int row = firstRowBeginningWith(m_prefix);
        if (row >= 0) choose(row);
    }
}

int ListBox::firstRowBeginningWith(const QString &prefix) const
{
    for (int row = 0; row < count(); ++row) {
        if (isRowHidden(row)) continue; // a find field shows only some entries
        const QString name = item(row)->text();
        if (name.size() >= prefix.size()
            && m_collator.compare(QStringView(name).left(prefix.size()), prefix) == 0)
            return row;
    }
    return -1;
}

void ListBox::choose(int row)
{
    if (row >= count()) return;
    const bool again = row == currentRow();
    setCurrentRow(row);
    if (again) {
        // The search chooses its entry even when it is current already: the choice is raised again.
        scrollToItem(item(row));
        emit chosen(row);
    }
}
