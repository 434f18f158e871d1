// Zoom: the keys and Ctrl+wheel step the size box of the view in use, so that everything a typed
// size brings follows (the view's font, the grid's cells, the settings).
#include "app/typoscopef.h"
#include "widgets/chargrid.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"
#include "widgets/tabsheet.h"

#include <QApplication>

// The size box of a view, or of a view's own size box; none for any other control.
SizeBox *TTyposcopeF::SizeBoxOf(const QWidget *control) const
{
    if (control == SampleTextM || control == SampleTextSizeSE) return SampleTextSizeSE;
    if (control == AllCharsM || control == AllFontSizeSE) return AllFontSizeSE;
    if (control == CharSG || control == GridFontSizeSE) return GridFontSizeSE;
    return nullptr;
}

// The size box of the view that has the focus (a view's own size box counting as the view); with
// the focus elsewhere, that of the shown page's first view. None on the About page.
SizeBox *TTyposcopeF::ZoomedSizeBox() const
{
    for (const QWidget *at = QApplication::focusWidget(); at && at != this; at = at->parentWidget()) {
        if (SizeBox *box = SizeBoxOf(at)) return box;
    }
    if (MainPC->activePage() == TextTS) return SampleTextSizeSE;
    if (MainPC->activePage() == GridTS) return GridFontSizeSE;
    return nullptr;
}

void TTyposcopeF::ZoomInAExecute()
{
    if (SizeBox *box = ZoomedSizeBox()) box->step(+1);
}

void TTyposcopeF::ZoomOutAExecute()
{
    if (SizeBox *box = ZoomedSizeBox()) box->step(-1);
}

void TTyposcopeF::ZoomResetAExecute()
{
    SizeBox *box = ZoomedSizeBox();
    if (box == SampleTextSizeSE)
        box->setValue(kSampleTextDefaultSize);
    else if (box == AllFontSizeSE)
        box->setValue(kCharListDefaultSize);
    else if (box == GridFontSizeSE)
        box->setValue(kGridDefaultSize);
}

void TTyposcopeF::ViewCtrlWheel(QAbstractScrollArea *view, int direction)
{
    if (SizeBox *box = SizeBoxOf(view)) box->step(direction);
}
