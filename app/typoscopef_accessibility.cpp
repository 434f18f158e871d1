// Names and roles for assistive technology: what a screen reader announces for each control.
#include "app/typoscopef.h"
#include "widgets/chargrid.h"
#include "widgets/chargridaccessible.h"
#include "widgets/findfield.h"
#include "widgets/label.h"
#include "widgets/labelaccessible.h"
#include "widgets/linklabel.h"
#include "widgets/listbox.h"
#include "widgets/memo.h"
#include "widgets/memoaccessible.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"
#include "widgets/sizeboxaccessible.h"

#include "widgets/statusbar.h"
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Controls ask for their interfaces as soon as their text is first set, while the window is being
// built, and keep the first one they get: the factories are in place before any window exists.
void installAccessibilityFactories()
{
    LabelAccessible::install();
    SizeBoxAccessible::install();
    CharGridAccessible::install();
    MemoAccessible::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAccessibilityFactories)

namespace {

void describe(QWidget *control, const QString &name, const QString &description = {})
{
    control->setAccessibleName(name);
    if (!description.isEmpty()) control->setAccessibleDescription(description);
}

// The box, the field the user types in and its two buttons all carry the box's name.
void describeSizeBox(SizeBox *box, const QString &name, const QString &hint)
{
    describe(box, name, hint);
    describe(box->editor(), name, hint);
    describe(box->upButton(), QStringLiteral("%1 up").arg(name));
    describe(box->downButton(), QStringLiteral("%1 down").arg(name));
}

} // namespace

void TTyposcopeF::nameForAccessibility()
{
    describe(FontsLB, QStringLiteral("Font list"), FontsLB->statusTip());
    describe(FontFindE, QStringLiteral("Find a family"), FontFindE->statusTip());
    describe(MainPC, QStringLiteral("Pages"));
    for (int index = 0; index < MainPC->pageCount(); ++index) {
        QWidget *page = MainPC->page(index);
        QToolButton *tab = MainPC->tabButton(index);
        describe(tab, tab->text(), page->statusTip());
        describe(page, tab->text(), page->statusTip());
    }

    // Text page.
    describeSizeBox(SampleTextSizeSE, QStringLiteral("Sample text size"), SampleTextSizeSE->statusTip());
    describe(SampleTextM, QStringLiteral("Sample text"), SampleTextM->statusTip());
    describeSizeBox(AllFontSizeSE, QStringLiteral("Character list size"), AllFontSizeSE->statusTip());
    FontNameL->setAccessibleDescription(QStringLiteral("Chosen font family"));
    describe(AllCharsM, QStringLiteral("Character list"), AllCharsM->statusTip());

    // Grid page. The readout labels are named by their own text.
    // The tool bars, their buttons, the panes and their splitters, the size captions and the
    // program icon are named where they are made.
    describeSizeBox(GridFontSizeSE, QStringLiteral("Grid size"), GridFontSizeSE->statusTip());
    CharST->setAccessibleDescription(QStringLiteral("Character"));
    CodeST->setAccessibleDescription(CodeST->statusTip());
    describe(CharSG, QStringLiteral("Character grid"), CharSG->statusTip());

    // About page.
    MyWebST->setAccessibleDescription(MyWebST->statusTip());
    MyMailST->setAccessibleDescription(MyMailST->statusTip());

    describe(StatusB, QStringLiteral("Status bar"));
}
