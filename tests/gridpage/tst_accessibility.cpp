// The window as assistive technology reads it: the grid as a table of named cells with the current
// cell selected, and a name for every control a user meets.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfamilies.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using testsupport::Fixture;

namespace {

// The symbol font test finds its row in the font list by an exact match on this string, so it has
// to equal the family name that the font loaded in initTestCase registers.
const QString kSymbolFamily = QStringLiteral("Typoscope Test Symbol");

// QAccessible creates the interface on the first query and keeps it, so callers hold a borrowed
// pointer and must not delete it.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// An object without an interface and one with an empty name both give an empty string, so a
// comparison with the expected name fails in either case instead of crashing.
QString nameOf(QObject *object)
{
    QAccessibleInterface *iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

// Qt Test runs init and cleanup around every test function, and around every row of a data-driven
// one, so each row gets a Fixture of its own and no state carries over in the window.
class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridIsATableOf224Cells();
    void cellNames_data();
    void cellNames();
    void cellOfAGapSaysWhy();
    void symbolFontCellsNamedByCode();
    void currentCellIsSelected_data();
    void currentCellIsSelected();

    void sizeBoxNames_data();
    void sizeBoxNames();
    void sizeBoxNamesAreDistinct();
    void toolButtonsNamedAfterHints_data();
    void toolButtonsNamedAfterHints();
    void tabsArePageTabs();
    void everyControlHasANameAndRole();
    void readoutAndFamilyCaptionExposeTheirText();
    void fontListEntriesAreReadable();
    void characterListReadsItsCharacters();

private:
    TTyposcopeF *openOnGridPage();
    // Looks the grid up again on each call instead of keeping a pointer, so a test can't be left
    // holding the grid of an earlier row's window. The window has to be opened first.
    CharGrid *grid() const { return m_fixture->control<CharGrid>("CharSG"); }

    // Created in init and destroyed in cleanup. Pointers to controls taken from it are for use
    // within one test only.
    std::unique_ptr<Fixture> m_fixture;
};

void tst_Accessibility::initTestCase()
{
    // addApplicationFont returns -1 on failure. A failure in initTestCase stops the whole run, so
    // no test goes on to search for a family that isn't there. The message is joined at compile
    // time, which needs TEST_SYMBOL_FONT to be a string literal.
    QVERIFY2(QFontDatabase::addApplicationFont(QStringLiteral(TEST_SYMBOL_FONT)) >= 0,
        "the test symbol font was not built: " TEST_SYMBOL_FONT);
}

void tst_Accessibility::init()
{
    // Fixes the code page before anything is built, so the expected characters don't depend on the
    // machine's locale. Tests that need another page replace it before they open the window.
    platform::setAnsiCodePageForTesting(1252);
    m_fixture = std::make_unique<Fixture>();
}

void tst_Accessibility::cleanup()
{
    // The fixture goes first, so the code page override changes only once the test's fixture is
    // gone.
    m_fixture.reset();
    platform::setAnsiCodePageForTesting(0);
}

// Used by tests that need real focus or the grid's page in front. Tab 1 is the page named "Grid",
// as tabsArePageTabs confirms.
TTyposcopeF *tst_Accessibility::openOnGridPage()
{
    TTyposcopeF *w = m_fixture->openWindow();
    w->activateWindow();
    // The QFAIL macro contains a plain return, which a function with a return value can't use.
    // qFail only records the failure: the click below still runs and the caller still gets a
    // window.
    if (!testsupport::waitUntilActive(w))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    testsupport::clickAt(m_fixture->control<PageControl>("MainPC")->tabButton(1));
    return w;
}

void tst_Accessibility::gridIsATableOf224Cells()
{
    m_fixture->openWindow(false);
    QAccessibleInterface *table = accessible(grid());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Character grid"));
    QCOMPARE(table->childCount(), 224);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 14);
    QCOMPARE(cells->columnCount(), 16);
    // Children are numbered row by row, 16 to a row: index 33 is row 33 / 16 = 2, column 33 % 16 =
    // 1.
    for (int index = 0; index < 224; ++index) {
        QAccessibleInterface *cell = table->child(index);
        QVERIFY(cell && cell->isValid());
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->parent(), table);
        QCOMPARE(table->indexOfChild(cell), index);
        // This compares pointers, so a cell must be the same interface object whether it is
        // reached by index or by row and column.
        QCOMPARE(cells->cellAt(index / 16, index % 16), cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), index / 16);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), index % 16);
    }
    // The last valid index is 223. One past it must give null, not a cell for a code that doesn't
    // exist.
    QCOMPARE(table->child(224), nullptr);
}

// The names follow one pattern: the character if it can be seen, the decimal code, the hex code,
// then a reason if the code page leaves the code undefined.
void tst_Accessibility::cellNames_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("A by its character and code") << 1252 << 65 << "A, code 65, hex 41";
    QTest::newRow("the space by its code alone") << 1252 << 32 << "code 32, hex 20";
    QTest::newRow("an ampersand as itself") << 1252 << 38 << "&, code 38, hex 26";
    QTest::newRow("the last code, two hex digits in upper case")
        << 1252 << 255 << QStringLiteral("\u00FF, code 255, hex FF");
    QTest::newRow("1252: the euro sign") << 1252 << 128 << QStringLiteral("\u20AC, code 128, hex 80");
    QTest::newRow("1252: an undefined code is invisible")
        << 1252 << 129 << "code 129, hex 81, undefined in 1252";
    QTest::newRow("1252: the no-break space by its code alone") << 1252 << 160 << "code 160, hex A0";
    QTest::newRow("1252: the soft hyphen by its code alone") << 1252 << 173 << "code 173, hex AD";
    // Code 128 is the euro sign in the 1252 row above and Dje here, which shows that the name
    // follows the active code page and not the bare number.
    QTest::newRow("1251: Serbian Dje") << 1251 << 128 << QStringLiteral("\u0402, code 128, hex 80");
    QTest::newRow("1251: Cyrillic ya") << 1251 << 255 << QStringLiteral("\u044F, code 255, hex FF");
    QTest::newRow("1251: the undefined code 152") << 1251 << 152 << "code 152, hex 98, undefined in 1251";
}

void tst_Accessibility::cellNames()
{
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(QString, name);

    // Replaces the 1252 set by init, and does so before the window opens, so the grid is built
    // under the row's own code page.
    platform::setAnsiCodePageForTesting(codePage);
    m_fixture->openWindow(false);
    // The grid starts at code 32, the space. Code 255 gives index 223, which is row 13, column 15,
    // the last cell.
    const int index = code - 32;
    QCOMPARE(accessible(grid())->child(index)->text(QAccessible::Name), name);
    QCOMPARE(
        accessible(grid())->tableInterface()->cellAt(index / 16, index % 16)->text(QAccessible::Name), name);
}

// A cell that shows the missing-glyph box says why, as the name line does.
void tst_Accessibility::cellOfAGapSaysWhy()
{
    const QString family = QStringLiteral("Typoscope Test Latin1");
    // The font has to be registered before its family is added to the reported list, so that
    // selecting the entry finds a real font to draw with.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(TEST_LATIN1_FONT)) >= 0);
    platform::setAnsiCodePageForTesting(1251);
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << family);
    openOnGridPage();
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    testsupport::clickRow(list, list->row(list->findItems(family, Qt::MatchExactly).value(0)));
    // Polls until the grid reports the gap, so the names below aren't read before the newly chosen
    // family has taken effect.
    QTRY_COMPARE(grid()->codeShown(0xE9), platform::CodeShown::NotInFamily);
    QCOMPARE(accessible(grid())->child(0xE9 - 32)->text(QAccessible::Name),
        QStringLiteral("\u0439, code 233, hex E9, not in Typoscope Test Latin1"));
    // Code 0x98 has no character in 1251 at all, so the code page is given as the reason and the
    // family isn't mentioned.
    QCOMPARE(accessible(grid())->child(0x98 - 32)->text(QAccessible::Name),
        QStringLiteral("code 152, hex 98, undefined in 1251"));
    // A character the family does have keeps the plain name, so the reason is added for gaps only.
    QCOMPARE(
        accessible(grid())->child(0x41 - 32)->text(QAccessible::Name), QStringLiteral("A, code 65, hex 41"));
}

void tst_Accessibility::symbolFontCellsNamedByCode()
{
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << kSymbolFamily);
    m_fixture->openWindow();
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    testsupport::clickRow(list, list->row(list->findItems(kSymbolFamily, Qt::MatchExactly).value(0)));
    // Confirms that the click really changed the grid's font. Without this, a wrong name below
    // could come from the previous font.
    QCOMPARE(grid()->fontObject().name(), kSymbolFamily);
    // A symbol font's glyphs are private characters a screen reader has no word for.
    QCOMPARE(accessible(grid())->child(65 - 32)->text(QAccessible::Name), QStringLiteral("code 65, hex 41"));
}

// The selected point is column first, then row, the same order that clickCell and cellRect take.
void tst_Accessibility::currentCellIsSelected_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QPoint>("selected");
    // Every row starts with a click on column 1, row 2.
    QTest::newRow("after a click") << QList<QKeyCombination>() << QPoint(1, 2);
    QTest::newRow("after Right") << QList<QKeyCombination> {QKeyCombination(Qt::Key_Right)} << QPoint(2, 2);
    // From column 1, row 2, Down leads to row 3 and Left to column 0.
    QTest::newRow("after Down and Left") << QList<QKeyCombination> {QKeyCombination(Qt::Key_Down),
        QKeyCombination(Qt::Key_Left)} << QPoint(0, 3);
    // Two presses reach row 0 from row 2. The third must leave the cell where it is, with no wrap
    // to the bottom and no change of column.
    QTest::newRow("after Up at the top edge") << QList<QKeyCombination> {QKeyCombination(Qt::Key_Up),
        QKeyCombination(Qt::Key_Up), QKeyCombination(Qt::Key_Up)}
                                              << QPoint(1, 0);
    QTest::newRow("after Ctrl+End") << QList<QKeyCombination> {QKeyCombination(Qt::ControlModifier,
        Qt::Key_End)} << QPoint(15, 13);
}

void tst_Accessibility::currentCellIsSelected()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QPoint, selected);

    // The focus checks below need an active window with the grid's page in front, so the plain
    // openWindow isn't enough here.
    openOnGridPage();
    testsupport::clickCell(grid(), 1, 2);
    for (const QKeyCombination key : keys)
        testsupport::keyClick(grid(), key.key(), key.keyboardModifiers());

    QAccessibleInterface *table = accessible(grid());
    // Turns column and row back into the child index: column 0, row 3 gives 3 * 16 + 0 = 48.
    const int index = selected.y() * 16 + selected.x();
    // Collects every selected cell instead of checking the expected one, so a cell left selected
    // after a move makes the test fail.
    QList<int> selectedCells;
    for (int i = 0; i < table->childCount(); ++i) {
        if (table->child(i)->state().selected) selectedCells.append(i);
    }
    QCOMPARE(selectedCells, QList<int> {index});
    QAccessibleInterface *cell = table->child(index);
    QVERIFY(cell->state().focused);
    QVERIFY(cell->tableCellInterface()->isSelected());
    QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface *> {cell});
    QCOMPARE(table->focusChild(), cell);
    // The cell reports where it lies on the screen.
    const QRect onScreen(
        grid()->viewport()->mapToGlobal(grid()->cellRect(selected.x(), selected.y()).topLeft()),
        grid()->cellRect(selected.x(), selected.y()).size());
    // cellRect works in viewport coordinates, so its corner is mapped through the viewport, not
    // the grid widget, whose frame would shift it. The size is the same in both systems.
    QCOMPARE(cell->rect(), onScreen);
    // The centre is used because a point on an edge could belong to the neighbouring cell.
    QCOMPARE(table->childAt(onScreen.center().x(), onScreen.center().y()), cell);

    // Without the focus the cell stays selected but is no longer focused.
    m_fixture->control<SizeBox>("GridFontSizeSE")->editor()->setFocus();
    QTRY_VERIFY(!grid()->hasFocus());
    // The interface fetched before the focus moved is used again, so state() has to be worked out
    // at each call and not stored.
    QVERIFY(cell->state().selected);
    QVERIFY(!cell->state().focused);
}

void tst_Accessibility::sizeBoxNames_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // the "Size" label before the box
    // clang-format off
    QTest::newRow("the sample text's box")    << "SampleTextSizeSE" << "Sample text size"    << "Label2";
    QTest::newRow("the character list's box") << "AllFontSizeSE"    << "Character list size" << "Label1";
    QTest::newRow("the grid's box")           << "GridFontSizeSE"   << "Grid size"           << "Label3";
    // clang-format on
}

void tst_Accessibility::sizeBoxNames()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, caption);

    m_fixture->openWindow(false);
    auto *sizeBox = m_fixture->control<SizeBox>(box.toLatin1());
    // The buddy is the inner editor, the part that accepts typing. The captions all read "Size",
    // so the accessible name has to say more than the caption does.
    QCOMPARE(m_fixture->control<QLabel>(caption.toLatin1())->buddy(), sizeBox->editor());
    QAccessibleInterface *iface = accessible(sizeBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), sizeBox->value());
    QCOMPARE(iface->text(QAccessible::Value), sizeBox->text());
    // The field the user types in says what it sizes too; its text is the value.
    QAccessibleInterface *editor = accessible(sizeBox->editor());
    QCOMPARE(editor->text(QAccessible::Name), name);
    QCOMPARE(editor->role(), QAccessible::EditableText);
    QCOMPARE(editor->text(QAccessible::Value), sizeBox->text());
    // The buttons take the box's name plus a direction, such as "Grid size up", so they make sense
    // when read without the box around them.
    QCOMPARE(nameOf(sizeBox->upButton()), name + QStringLiteral(" up"));
    QCOMPARE(nameOf(sizeBox->downButton()), name + QStringLiteral(" down"));

    // A value set from outside is an edit of the box: the view takes the size.
    iface->valueInterface()->setCurrentValue(17);
    QCOMPARE(sizeBox->text(), QStringLiteral("17"));
}

void tst_Accessibility::sizeBoxNamesAreDistinct()
{
    m_fixture->openWindow(false);
    QSet<QString> names;
    int controls = 0;
    for (const char *box : {"SampleTextSizeSE", "AllFontSizeSE", "GridFontSizeSE"}) {
        auto *sizeBox = m_fixture->control<SizeBox>(box);
        // The casts give the braced list a single element type. Without them the three different
        // pointer types would leave the loop nothing to deduce.
        for (QWidget *part : {static_cast<QWidget *>(sizeBox->upButton()),
                 static_cast<QWidget *>(sizeBox->downButton()), static_cast<QWidget *>(sizeBox->editor())}) {
            names.insert(nameOf(part));
            ++controls;
        }
    }
    // Three boxes with three parts each make nine names. A set drops duplicates, so any shared
    // name leaves it smaller than the count.
    QCOMPARE(names.size(), controls);
}

void tst_Accessibility::toolButtonsNamedAfterHints_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    // A check-style button is a toggle: a check box to assistive technology.
    QTest::newRow("bold") << "ToolButton1"
                          << "Bold" << QAccessible::CheckBox;
    QTest::newRow("italic") << "ToolButton2"
                            << "Italic" << QAccessible::CheckBox;
    QTest::newRow("underline") << "ToolButton3"
                               << "Underline" << QAccessible::CheckBox;
    QTest::newRow("strike-out") << "ToolButton7"
                                << "Strikeout" << QAccessible::CheckBox;
    QTest::newRow("about, not its action's caption") << "ToolButton8"
                                                     << "About Typoscope by Varnholt" << QAccessible::Button;
    QTest::newRow("auto-fit") << "ToolButton10"
                              << "AutoFit font to grid cell" << QAccessible::CheckBox;
}

void tst_Accessibility::toolButtonsNamedAfterHints()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);

    m_fixture->openWindow(false);
    auto *toolButton = m_fixture->control<QToolButton>(button.toLatin1());
    QAccessibleInterface *iface = accessible(toolButton);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), role);
    // The state flag is a bit-field, so it is converted to bool before QCOMPARE can compare it
    // with isChecked().
    QCOMPARE(bool(iface->state().checked), toolButton->isChecked());
}

void tst_Accessibility::tabsArePageTabs()
{
    openOnGridPage();
    auto *pages = m_fixture->control<PageControl>("MainPC");
    // Gathered in index order, so the comparison after the loop checks the order of the tabs as
    // well as their names.
    QStringList names;
    for (int index = 0; index < pages->pageCount(); ++index) {
        QAccessibleInterface *tab = accessible(pages->tabButton(index));
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(bool(tab->state().selected), index == 1);
        names.append(tab->text(QAccessible::Name));
    }
    QCOMPARE(names, QStringList({"Text", "Grid", "About", "Exit"}));
    QCOMPARE(accessible(pages->tabButton(0))->text(QAccessible::Description), QStringLiteral("Text View"));

    // Pressing a tab from outside chooses its page, as a click does.
    accessible(pages->tabButton(2))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pages->activePage(), m_fixture->controlWidget("AboutTS"));
    // Read without waiting, so the page change has to be complete by the time the action returns.
    QVERIFY(accessible(pages->tabButton(2))->state().selected);
}

void tst_Accessibility::everyControlHasANameAndRole()
{
    TTyposcopeF *w = m_fixture->openWindow();
    // A control a user meets: one that takes the keyboard focus, a button, or a view.
    QStringList unnamed;
    // The search is recursive and also reaches the widgets that Qt or a control creates inside
    // itself, which is why the filter goes by behaviour and not by a list of names.
    for (QWidget *control : w->findChildren<QWidget *>()) {
        const bool meets = control->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(control)
            || qobject_cast<QAbstractScrollArea *>(control);
        // Scroll bars are left out because they belong to a view, which is checked itself.
        if (!meets || qobject_cast<QScrollBar *>(control)) continue;
        QAccessibleInterface *iface = accessible(control);
        // The offenders are collected instead of stopping at the first, so one failed run lists
        // them all. The class name identifies those without an object name.
        if (!iface || iface->text(QAccessible::Name).isEmpty() || iface->role() == QAccessible::NoRole)
            unnamed.append(
                control->objectName() + QLatin1Char('/') + QLatin1String(control->metaObject()->className()));
    }
    QCOMPARE(unnamed, QStringList());
}

void tst_Accessibility::readoutAndFamilyCaptionExposeTheirText()
{
    openOnGridPage();
    // Column 6 of row 0 is code 32 + 6 = 38, the ampersand. Qt captions treat that character as a
    // shortcut mark, so it is the one most easily lost on the way to the accessible name.
    testsupport::clickCell(grid(), 6, 0);
    for (const char *label : {"CharST", "CodeST", "FontNameL"}) {
        QAccessibleInterface *iface = accessible(m_fixture->controlWidget(label));
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), m_fixture->control<Label>(label)->caption());
    }
    // The loop only shows that name and caption agree, which two empty strings would do too. These
    // fixed values show that the text itself is right.
    QCOMPARE(nameOf(m_fixture->controlWidget("CharST")), QStringLiteral("&"));
    QCOMPARE(nameOf(m_fixture->controlWidget("CodeST")), QStringLiteral("38  $26"));
    QCOMPARE(accessible(m_fixture->controlWidget("CodeST"))->text(QAccessible::Description),
        QStringLiteral("Character code - decimal, hex"));
}

void tst_Accessibility::fontListEntriesAreReadable()
{
    m_fixture->openWindow();
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    QAccessibleInterface *iface = accessible(list);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Font list"));
    // Equal counts mean that the children are the entries alone, so child number and row number
    // can be used interchangeably below.
    QCOMPARE(iface->childCount(), list->count());
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(iface->child(row)->text(QAccessible::Name), list->item(row)->text());
}

// The character list read through its text interface gives every code's character, the soft
// hyphen at 173 too (the view draws it as an object, whose placeholder U+FFFC a reader would get),
// and a selection reads as the characters selected.
void tst_Accessibility::characterListReadsItsCharacters()
{
    m_fixture->openWindow();
    auto *list = m_fixture->control<Memo>("AllCharsM");
    QAccessibleInterface *iface = accessible(list);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QVERIFY(iface->state().readOnly);
    // The list starts at code 33, without the space, so 255 - 33 + 1 = 223 characters. Offsets
    // here are code - 33, while the grid's indexes are code - 32.
    QCOMPARE(text->characterCount(), 223);
    QString expected;
    for (int code = 33; code <= 255; ++code)
        expected += platform::ansiChar(uchar(code));
    QCOMPARE(text->text(0, 223), expected);
    QCOMPARE(text->text(173 - 33, 174 - 33), QStringLiteral("\u00AD"));
    QCOMPARE(iface->text(QAccessible::Value), expected);
    int start = 0;
    int end = 0;
    // The end offset is exclusive: code 173 sits at 173 - 33 = 140, so its character runs from 140
    // to 141.
    QCOMPARE(text->textAtOffset(173 - 33, QAccessible::CharBoundary, &start, &end), QStringLiteral("\u00AD"));
    QCOMPARE(std::pair(start, end), std::pair(140, 141));

    // Offsets 138 to 142 cover codes 171 to 174, which puts the soft hyphen inside the selection
    // and not at its edge.
    text->setSelection(0, 138, 142);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(138, 142));
    // Asks the widget's own cursor, to show that the selection was made in the view and not just
    // remembered by the interface.
    QCOMPARE(list->textCursor().selectedText().size(), 4);
    QCOMPARE(text->text(start, end), expected.mid(138, 4));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
}

TYPOSCOPE_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
