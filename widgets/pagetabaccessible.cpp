#include "widgets/pagetabaccessible.h"

#include <QToolButton>

PageTabAccessible::PageTabAccessible(QToolButton *tab)
    : QAccessibleWidget(tab, QAccessible::PageTab)
{ }

// The toolkit's own interface for a tool button (its factory comes before ours, and the button has
// asked for it on getting its caption) calls a checkable button a check box; a tab gets its own
// interface in that one's place.
void PageTabAccessible::attachTo(QToolButton *tab)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(tab))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(new PageTabAccessible(tab));
}

QString PageTabAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) return tab()->text();
    return QAccessibleWidget::text(type);
}

QAccessible::State PageTabAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = tab()->isChecked();
    return state;
}

QStringList PageTabAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void PageTabAccessible::doAction(const QString &action)
{
    if (action == pressAction())
        tab()->click();
    else
        QAccessibleWidget::doAction(action);
}

QToolButton *PageTabAccessible::tab() const
{
    return static_cast<QToolButton *>(widget());
}
