// Names and roles for assistive technology: what a screen reader announces for each control.
#include "app/sizebox.h"
#include "app/typoscopef.h"
#include "gridpage/chargrid.h"
#include "gridpage/chargridaccessible.h"
#include "platform/pagecontrol.h"
#include "platform/views.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QToolButton>

#include <limits>

namespace {

// A caption as it stands: a family name or a readout may hold an ampersand, which the toolkit's
// own label interface would take for a mnemonic marker and drop.
class CaptionAccessible : public QAccessibleWidget
{
public:
    explicit CaptionAccessible(platform::Label *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<platform::Label *>(widget())->caption();
        return QAccessibleWidget::text(type);
    }
};

// A size box is a spin box to assistive technology: its value is the whole number its text
// spells, without bounds, in steps of 1.
class SizeBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SizeBoxAccessible(SizeBox *box)
        : QAccessibleWidget(box, QAccessible::SpinBox)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return box()->value(); }
    // Setting the value is an edit of the box, with the box's change event, as typing it would be.
    void setCurrentValue(const QVariant &value) override { box()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return std::numeric_limits<int>::max(); }
    QVariant minimumValue() const override { return std::numeric_limits<int>::min(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    SizeBox *box() const { return static_cast<SizeBox *>(widget()); }
};

// A tab button of the page control is a page tab, selected while its page is showing; pressing
// it chooses the page as a click does.
class PageTabAccessible : public QAccessibleWidget
{
public:
    explicit PageTabAccessible(QToolButton *tab)
        : QAccessibleWidget(tab, QAccessible::PageTab)
    { }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) return tab()->text();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = tab()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            tab()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QToolButton *tab() const { return static_cast<QToolButton *>(widget()); }
};

QAccessibleInterface *windowControlsFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("platform::Label"))
        return new CaptionAccessible(static_cast<platform::Label *>(object));
    if (className == QLatin1String("SizeBox")) return new SizeBoxAccessible(static_cast<SizeBox *>(object));
    return nullptr;
}

// Controls ask for their interfaces as soon as their text is first set, while the window is being
// built, and keep the first one they get: the factories are in place before any window exists.
void installAccessibilityFactories()
{
    QAccessible::installFactory(windowControlsFactory);
    CharGridAccessible::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAccessibilityFactories)

namespace {

// The toolkit's own interface for a tool button (its factory comes before ours, and the button has
// asked for it on getting its caption) calls a checkable button a check box; a tab gets its own
// interface in that one's place.
void makePageTab(QToolButton *tab)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(tab))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(new PageTabAccessible(tab));
}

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

// A tool button is named after its hint, not after its action's caption ("AboutA", "&Bold").
void describeToolButton(QToolButton *button)
{
    QAction *action = button->defaultAction();
    describe(button, action->statusTip(), action->toolTip());
}

} // namespace

void TTyposcopeF::nameForAccessibility()
{
    describe(FontP, QStringLiteral("Fonts"));
    describe(FontsLB, QStringLiteral("Font list"), FontsLB->statusTip());
    describe(Splitter1, QStringLiteral("Font list splitter"));
    describe(MainPC, QStringLiteral("Pages"));
    for (int index = 0; index < MainPC->pageCount(); ++index) {
        QWidget *page = MainPC->page(index);
        QToolButton *tab = MainPC->tabButton(index);
        makePageTab(tab);
        describe(tab, tab->text(), page->statusTip());
        describe(page, tab->text(), page->statusTip());
    }

    // Text page.
    describe(ToolBar1, QStringLiteral("Sample text tools"));
    Label2->setBuddy(SampleTextSizeSE->editor());
    describeSizeBox(SampleTextSizeSE, QStringLiteral("Sample text size"), SampleTextSizeSE->statusTip());
    for (QToolButton *button : {ToolButton1, ToolButton2, ToolButton3, ToolButton7, ToolButton8})
        describeToolButton(button);
    describe(SampleTextM, QStringLiteral("Sample text"), SampleTextM->statusTip());
    describe(Splitter2, QStringLiteral("Character list splitter"));
    describe(Panel6, QStringLiteral("Character list tools"));
    Label1->setBuddy(AllFontSizeSE->editor());
    describeSizeBox(AllFontSizeSE, QStringLiteral("Character list size"), AllFontSizeSE->statusTip());
    FontNameL->setAccessibleDescription(QStringLiteral("Chosen font family"));
    describe(AllCharsM, QStringLiteral("Character list"), AllCharsM->statusTip());

    // Grid page. The readout labels are named by their own text.
    describe(ToolBar2, QStringLiteral("Grid tools"));
    describeToolButton(ToolButton10);
    Label3->setBuddy(GridFontSizeSE->editor());
    describeSizeBox(GridFontSizeSE, QStringLiteral("Grid size"), GridFontSizeSE->statusTip());
    CharST->setAccessibleDescription(QStringLiteral("Character"));
    CodeST->setAccessibleDescription(CodeST->statusTip());
    describe(CharSG, QStringLiteral("Character grid"), CharSG->statusTip());

    // About page.
    describe(IconI, QStringLiteral("Program icon"));
    MyWebST->setAccessibleDescription(MyWebST->statusTip());
    MyMailST->setAccessibleDescription(MyMailST->statusTip());

    describe(StatusB, QStringLiteral("Status bar"));
}
