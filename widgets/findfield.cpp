#include "widgets/findfield.h"

#include <QKeyEvent>
#include <QListWidget>

FindField::FindField(QListWidget *list, QWidget *parent)
    : QLineEdit(parent)
    , m_list(list)
{
    connect(this, &QLineEdit::textChanged, this, &FindField::findFirst);
}

// The list and the field never disagree: a text kept from the last find filters the list again.
void FindField::open()
{
    show();
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
    findFirst();
}

void FindField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        step(1);
        break;
    case Qt::Key_Up:
        step(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_match >= 0) emit chosen(m_match);
        break;
    case Qt::Key_Escape:
        showWholeList();
        emit closed();
        break;
    default:
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool FindField::holdsText(int row) const
{
    return m_list->item(row)->text().contains(text(), Qt::CaseInsensitive);
}

void FindField::findFirst()
{
    m_match = -1;
    for (int row = 0; row < m_list->count(); ++row) {
        // An empty text is held by every entry: the whole list shows, and nothing is found.
        const bool holds = holdsText(row);
        if (m_list->isRowHidden(row) == holds) m_list->setRowHidden(row, !holds);
        if (holds && m_match < 0 && !text().isEmpty()) m_match = row;
    }
    if (text().isEmpty())
        emit cleared();
    else if (m_match >= 0)
        emit matched(m_match);
}

void FindField::showWholeList()
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->isRowHidden(row)) m_list->setRowHidden(row, false);
    }
}

void FindField::step(int direction)
{
    if (m_match < 0) return;
    const int count = m_list->count();
    for (int i = 1; i < count; ++i) {
        const int row = (m_match + direction * i + count) % count;
        if (holdsText(row)) {
            m_match = row;
            break;
        }
    }
    // Also when the entry found is the only one: the list shows it again.
    emit matched(m_match);
}
