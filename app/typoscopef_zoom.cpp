// Zoom: the keys and Ctrl+wheel step the size box of the view in use, so that everything a typed
// size brings follows (the view's font, the grid's cells, the settings).
#include "app/typoscopef.h"
#include "widgets/chargrid.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"
#include "widgets/tabsheet.h"

#include <QApplication>

// The sized view of a view or of a view's own size box; none for any other control.
const TTyposcopeF::SizedView *TTyposcopeF::SizedViewOf(const QWidget *control) const
{
    for (const SizedView &sized : m_sizedViews) {
        if (control == sized.view || control == sized.box) return &sized;
    }
    return nullptr;
}

// The view that has the focus (a view's own size box counting as the view); with the focus
// elsewhere, the shown page's first view. None on the About page.
const TTyposcopeF::SizedView *TTyposcopeF::ZoomedView() const
{
    for (const QWidget *at = QApplication::focusWidget(); at && at != this; at = at->parentWidget()) {
        if (const SizedView *sized = SizedViewOf(at)) return sized;
    }
    const QWidget *page = MainPC->activePage();
    for (const SizedView &sized : m_sizedViews) {
        if (page && page->isAncestorOf(sized.view)) return &sized;
    }
    return nullptr;
}

void TTyposcopeF::ZoomInAExecute()
{
    if (const SizedView *sized = ZoomedView()) sized->box->step(+1);
}

void TTyposcopeF::ZoomOutAExecute()
{
    if (const SizedView *sized = ZoomedView()) sized->box->step(-1);
}

void TTyposcopeF::ZoomResetAExecute()
{
    if (const SizedView *sized = ZoomedView()) sized->box->setValue(sized->defaultSize);
}

void TTyposcopeF::ViewCtrlWheel(QAbstractScrollArea *view, int direction)
{
    if (const SizedView *sized = SizedViewOf(view)) sized->box->step(direction);
}
