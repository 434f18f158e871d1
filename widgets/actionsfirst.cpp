#include "widgets/actionsfirst.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ActionsFirst::ActionsFirst(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

// Before a key reaches the focused control, the control may claim it (ShortcutOverride), as line
// edits do with Ctrl+U on X11. Holding that query back from the control when one of the window's
// actions has the key lets the action's shortcut fire instead; other keys pass as usual.
bool ActionsFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget) return false;
    const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
    QWidget *window = widget->window();
    QList<QAction *> actions = window->actions();
    actions += window->findChildren<QAction *>();
    for (const QAction *action : std::as_const(actions)) {
        if (action->isEnabled() && action->shortcuts().contains(key)) return true;
    }
    return false;
}
