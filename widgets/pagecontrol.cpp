#include "widgets/pagecontrol.h"

#include "widgets/pagetabaccessible.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QHBoxLayout)
    , m_group(new QButtonGroup(this))
    , m_stack(new QStackedWidget(this))
{
    m_tabs->setContentsMargins(0, 0, 0, 0);
    m_tabs->setSpacing(0);
    m_tabs->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    // The tab row is 24 px high and the pages sit 4 px inside the control's other edges, so a
    // page's client area is the control's size less 8 across and 32 down.
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(m_tabs);
    layout->addWidget(m_stack, 1);

    m_group->setExclusive(true);
    // A click, or Space on a focused tab button.
    connect(m_group, &QButtonGroup::idClicked, this, &PageControl::choose);

    // Only while the focus is inside the control; editors leave Ctrl+Tab to shortcuts. Just one
    // sequence for backwards: "Ctrl+Shift+Tab" also matches the Backtab that X11 sends, and a
    // second matching shortcut would make both ambiguous.
    auto *next = new QShortcut(
        QKeySequence(Qt::CTRL | Qt::Key_Tab), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this, nullptr, nullptr,
        Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] {
        if (pageCount() > 0) choose((m_stack->currentIndex() + 1) % pageCount());
    });
    connect(previous, &QShortcut::activated, this, [this] {
        if (pageCount() > 0) choose((m_stack->currentIndex() + pageCount() - 1) % pageCount());
    });
}

void PageControl::addPage(QWidget *page, const QString &caption, const QIcon &icon)
{
    auto *tab = new QToolButton(this);
    tab->setObjectName(page->objectName() + QLatin1String("Tab"));
    tab->setText(caption);
    tab->setIcon(icon);
    tab->setIconSize(QSize(16, 16));
    tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tab->setAutoRaise(true);
    tab->setCheckable(true);
    tab->setFixedHeight(24);
    PageTabAccessible::attachTo(tab);
    const int index = m_stack->addWidget(page);
    m_group->addButton(tab, index);
    m_tabs->insertWidget(index, tab);
    if (index == m_stack->currentIndex()) tab->setChecked(true);
}

QWidget *PageControl::activePage() const
{
    return m_stack->currentWidget();
}

void PageControl::setActivePage(QWidget *page)
{
    const int index = m_stack->indexOf(page);
    if (index < 0) return;
    m_stack->setCurrentIndex(index);
    m_group->button(index)->setChecked(true);
}

int PageControl::pageCount() const
{
    return m_stack->count();
}

QWidget *PageControl::page(int index) const
{
    return m_stack->widget(index);
}

QToolButton *PageControl::tabButton(int index) const
{
    return qobject_cast<QToolButton *>(m_group->button(index));
}

void PageControl::choosePage(QWidget *page)
{
    const int index = m_stack->indexOf(page);
    if (index >= 0) choose(index);
}

// The user's choice of a page: the page is shown first, then the change is reported, and only
// when it is another page.
void PageControl::choose(int index)
{
    const bool other = index != m_stack->currentIndex();
    setActivePage(page(index));
    if (other) emit changed();
}
