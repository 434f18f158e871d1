#include "widgets/hinttracker.h"

#include "widgets/chargrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusTipEvent>
#include <QToolTip>

HintTracker::HintTracker(QLabel *panel)
    : m_panel(panel)
{
    qApp->installEventFilter(this);
}

HintTracker::~HintTracker()
{
    qApp->removeEventFilter(this);
}

// Only the status tip is a hint: tooltips carry the shortcut text, which the panel never shows.
QString HintTracker::hintFor(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->statusTip().isEmpty()) return w->statusTip();
    }
    return {};
}

bool HintTracker::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip)
        return showToolTip(qobject_cast<QWidget *>(watched), static_cast<QHelpEvent *>(event));
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::StatusTip) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_panel || widget->window() != m_panel->window()) return false;
    switch (type) {
    case QEvent::Enter:
        m_panel->setText(hintFor(widget));
        break;
    case QEvent::Leave:
        // The pointer is back in the parent, unless an Enter for a sibling follows at once.
        m_panel->setText(widget->isWindow() ? QString() : hintFor(widget->parentWidget()));
        break;
    default:
        // A tip a widget sends for itself is already in the panel from Enter; any other (an
        // action's, from a menu) goes there directly. Never let the status bar's temporary
        // message cover the panels.
        if (widget->statusTip().isEmpty()) m_panel->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return false;
}

// A tooltip shows the nearest tooltip up the chain and hides after 2.5 s, whatever its length.
bool HintTracker::showToolTip(QWidget *widget, QHelpEvent *event)
{
    if (!widget || !m_panel || widget->window() != m_panel->window()) return false;
    // An entry of a list or a cell of the grid may have a tooltip of its own; where it has none,
    // the view passes the event on to itself and its hint shows.
    const auto *view = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
    if (view && view->viewport() == widget
        && (qobject_cast<const QAbstractItemView *>(view) || qobject_cast<const CharGrid *>(view)))
        return false;
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->toolTip().isEmpty()) {
            QToolTip::showText(event->globalPos(), w->toolTip(), widget, QRect(), kToolTipShownMs);
            return true;
        }
    }
    QToolTip::hideText();
    return true;
}
