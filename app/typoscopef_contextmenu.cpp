// Context menus: where they open, and Shift+F10 for the focused control's.
#include "app/typoscopef.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

// As the Menu key does: the focused control's context menu at its cursor (the grid's current cell).
void TTyposcopeF::ContextMenuAExecute()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) return;
    const QPoint pos = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, focus->mapToGlobal(pos));
    QCoreApplication::sendEvent(focus, &request);
}

// A view's menu opens where it was asked for, in the view's viewport: under the mouse, or at the
// current cell or the text cursor.
void TTyposcopeF::showContextMenu(QMenu *menu, QAbstractScrollArea *view, const QPoint &pos)
{
    menu->popup(view->viewport()->mapToGlobal(pos));
}
