// The context menus of the grid and the character list: the code page the views show their bytes
// through, the grid's copy entries, the cell's identity, and dragging a cell's character out.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfamilies.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace Qt::StringLiterals;
using testsupport::Fixture;

namespace {

// The fixed font list with one more family, unless it is there already.
void listFamily(const QString &family)
{
    // The family is added only when absent, because chooseFamily insists on exactly one list entry
    // of that name: a second "DejaVu Sans" would fail its count. Tests call this before
    // openOnPage, so the window is built with the longer list in force.
    QStringList families = testsupport::fixedFamilyReports();
    if (!families.contains(family)) families << family;
    platform::setFamilyReportsForTesting(families);
}

// Codes start at 32 and run 16 to a row, and the point holds column as x and row as y. For 0xC0,
// 192 - 32 = 160, which gives column 0 and row 10. Codes below 32 have no cell, so callers pass 32
// to 255.
QPoint cellOf(int code)
{
    return QPoint((code - 32) % 16, (code - 32) / 16);
}

// Searches this one level of the menu and takes the first entry whose text matches exactly;
// entries of a submenu are reached through action->menu(). The result is null when nothing
// matches, so a caller has to check it before clicking.
QAction *actionCaptioned(QMenu *menu, const QString &caption)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

} // namespace

// Qt Test runs init and cleanup around each data row as well as each plain test, so no row sees
// the window, the code page or the open menu of the one before. The fonts loaded in initTestCase
// are the exception and stay for the whole run.
class tst_ContextMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void codePageMenuLists();
    // Qt Test pairs a slot with its table by the _data suffix: the table runs first, then the test
    // once per row. Renaming one of the two without the other separates them.
    void codePageRedrawsEveryView_data();
    void codePageRedrawsEveryView();
    void typingGoesIntoTheChosenPage();
    void codePageLeavesSettingsFileAlone();
    void codePageLastsForTheRunOnly();
    void menuOpensByKeyboard_data();
    void menuOpensByKeyboard();

    void identityAndToolTip_data();
    void identityAndToolTip();
    void identityFollowsKeysAndFamily();
    void copyEntries_data();
    void copyEntries();
    void dragCarriesTheCharacter_data();
    void dragCarriesTheCharacter();
    void clickStillChoosesTheCell();

private:
    TTyposcopeF *openOnPage(int page);
    void chooseFamily(const QString &family);
    // This and the accessors below look the control up by object name at each call. A test that
    // opens a second window therefore reads the new window's controls and holds no pointer into
    // the old one.
    QString identity() const { return m_fixture->control<QLabel>("CharNameST")->text(); }
    CharGrid *grid() const { return m_fixture->control<CharGrid>("CharSG"); }
    Memo *charList() const { return m_fixture->control<Memo>("AllCharsM"); }
    Memo *sampleText() const { return m_fixture->control<Memo>("SampleTextM"); }
    QMenu *openMenu(QAbstractScrollArea *view, QPoint pos);
    void chooseCodePage(QAbstractScrollArea *view, const QString &caption);

    // Made in init and released in cleanup, so it is null outside a running test and the accessors
    // above must not be used there.
    std::unique_ptr<Fixture> m_fixture;
};

void tst_ContextMenu::initTestCase()
{
    // Application fonts belong to the process, so one registration serves all the windows opened
    // later. addApplicationFont returns -1 on failure, and the failure message is then the path of
    // the font file.
    for (const char *file : {TEST_SYMBOL_FONT, TEST_LATIN1_FONT})
        QVERIFY2(QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0, file);
}

void tst_ContextMenu::init()
{
    // The system page is fixed before the fixture exists, so expectations such as "System (1252)"
    // do not depend on the machine. A test that needs another system page sets it again before it
    // opens the window.
    platform::setAnsiCodePageForTesting(1252);
    m_fixture = std::make_unique<Fixture>();
}

void tst_ContextMenu::cleanup()
{
    // A check that fails returns from the test at once and can leave a menu open. The popup is
    // closed first, while the window it belongs to still exists; left open, it would take the
    // input meant for the next test.
    if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
    m_fixture.reset();
    platform::setAnsiCodePageForTesting(0);
}

// Page 0 holds the character list and the sample text, page 1 the grid. The window has to be
// active before the tab is clicked, because the key events and focus checks of the tests rely on
// it.
TTyposcopeF *tst_ContextMenu::openOnPage(int page)
{
    TTyposcopeF *w = m_fixture->openWindow();
    w->activateWindow();
    // QVERIFY cannot be used in a function that returns a value, so the failure is recorded with
    // qFail. That does not stop anything: the function goes on, returns the window, and the test
    // counts as failed.
    if (!testsupport::waitUntilActive(w))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    testsupport::clickAt(m_fixture->control<PageControl>("MainPC")->tabButton(page));
    return w;
}

void tst_ContextMenu::chooseFamily(const QString &family)
{
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    const QList<QListWidgetItem *> items = list->findItems(family, Qt::MatchExactly);
    // Protects front() below from an empty list and rules out duplicates. A failed QCOMPARE leaves
    // only this helper; the calling test continues with the old family, already marked as failed.
    QCOMPARE(items.size(), 1);
    testsupport::clickRow(list, list->row(items.front()));
}

// The view's context menu as the right mouse button opens it.
QMenu *tst_ContextMenu::openMenu(QAbstractScrollArea *view, QPoint pos)
{
    // The position is in viewport coordinates, the same ones cellRect uses, so a cell's centre can
    // be passed as it is.
    testsupport::rightClickAt(view->viewport(), pos);
    // The cast gives null both when no popup is open and when the open popup is not a menu, so the
    // wait below covers the two cases alike.
    const auto opened = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
    // Callers use the returned menu without a check, so a menu that does not open ends the whole
    // test program here instead of handing them a null pointer.
    if (!QTest::qWaitFor([&] { return opened() != nullptr; })) qFatal("no context menu opened");
    return opened();
}

// Right button, "Code page", then the entry, each by a click.
void tst_ContextMenu::chooseCodePage(QAbstractScrollArea *view, const QString &caption)
{
    QMenu *menu = openMenu(view, QPoint(5, 5));
    QAction *codePages = actionCaptioned(menu, u"Code page"_s);
    // Both the entry and its submenu are checked before either is used; a failure here returns to
    // the calling test, which continues without the page having been changed.
    QVERIFY(codePages && codePages->menu());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(codePages).center());
    QMenu *pages = codePages->menu();
    // A submenu may open with a delay after the click, and its entries can be clicked only once it
    // is on screen.
    QTRY_VERIFY(pages->isVisible());
    QAction *page = actionCaptioned(pages, caption);
    QVERIFY2(page, qPrintable(caption));
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->actionGeometry(page).center());
    // Choosing an entry closes the submenu and the menu above it. Waiting for that matters to
    // callers which open a menu next: openMenu takes whatever popup is active, and would otherwise
    // return the one that is closing.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void tst_ContextMenu::codePageMenuLists()
{
    // Replaces the 1252 set in init before the window opens. With 1251 the system entry and "1251
    // Cyrillic" stand for the same page, so the test can tell whether the mark follows the entry
    // chosen or merely the page number.
    platform::setAnsiCodePageForTesting(1251);
    openOnPage(1);
    QMenu *menu = openMenu(grid(), QPoint(5, 5));
    QMenu *pages = actionCaptioned(menu, u"Code page"_s)->menu();
    QStringList captions;
    QStringList checked;
    // The entries are read without opening the submenu. Captions are collected in menu order, so
    // the comparison below checks the order too, and the list of checked ones shows both a missing
    // mark and a second one.
    for (QAction *page : pages->actions()) {
        captions << page->text();
        if (page->isChecked()) checked << page->text();
    }
    QCOMPARE(captions,
        QStringList({u"System (1251)"_s, u"874 Thai"_s, u"1250 Central European"_s, u"1251 Cyrillic"_s,
            u"1252 Western"_s, u"1253 Greek"_s, u"1254 Turkish"_s, u"1255 Hebrew"_s, u"1256 Arabic"_s,
            u"1257 Baltic"_s, u"1258 Vietnamese"_s}));
    QCOMPARE(checked, QStringList {u"System (1251)"_s});
    menu->close();
    chooseCodePage(grid(), u"1253 Greek"_s);
    // The menu is opened afresh, since the marks of interest are those shown after the choice; the
    // mark has to have left the system entry.
    menu = openMenu(grid(), QPoint(5, 5));
    checked.clear();
    for (QAction *page : actionCaptioned(menu, u"Code page"_s)->menu()->actions()) {
        if (page->isChecked()) checked << page->text();
    }
    QCOMPARE(checked, QStringList {u"1253 Greek"_s});
}

void tst_ContextMenu::codePageRedrawsEveryView_data()
{
    QTest::addColumn<int>("page"); // the page whose view's menu is used
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    // The chosen page equals the system page here, so the views must show the same characters
    // after an explicit choice as they did before it.
    QTest::newRow("grid menu, C0 under 1252 is A grave") << 1 << u"1252 Western"_s << 0xC0 << u"\u00C0"_s;
    QTest::newRow("grid menu, C0 under 1251 is Cyrillic A") << 1 << u"1251 Cyrillic"_s << 0xC0 << u"\u0410"_s;
    QTest::newRow("grid menu, C0 under 1253 is iota with two accents")
        << 1 << u"1253 Greek"_s << 0xC0 << u"\u0390"_s;
    QTest::newRow("list menu, D0 under 874 is Thai sara a") << 0 << u"874 Thai"_s << 0xD0 << u"\u0E30"_s;
    QTest::newRow("list menu, 80 under 1251 is Dje") << 0 << u"1251 Cyrillic"_s << 0x80 << u"\u0402"_s;
    // The system page is in force from the start, so choosing it at once would prove nothing. The
    // test recognises the "System" prefix and goes to 1251 first, where C0 is another letter.
    QTest::newRow("list menu, back to the system's") << 0 << u"System (1252)"_s << 0xC0 << u"\u00C0"_s;
}

// The grid's cells (their accessible names), the readout, the character list and the sample text
// all show their codes through the chosen page; the sample's bytes stay.
void tst_ContextMenu::codePageRedrawsEveryView()
{
    QFETCH(int, page);
    QFETCH(QString, choice);
    QFETCH(int, code);
    QFETCH(QString, shown);

    openOnPage(page);
    // "Sample " takes positions 0 to 6, so the three bytes above 7F stand at 7, 8 and 9. The
    // selection from 7 to 10 covers exactly them and ends before the line break.
    const QByteArray sampleBytes = QByteArray("Sample \xC0\x80\xD0\r\nText");
    sampleText()->setAnsiText(sampleBytes);
    QTextCursor selection(sampleText()->document());
    selection.setPosition(7);
    selection.setPosition(10, QTextCursor::KeepAnchor);
    sampleText()->setTextCursor(selection);
    // The cast gives both branches of the conditional one type, the base class that chooseCodePage
    // takes.
    QAbstractScrollArea *view = page == 1 ? static_cast<QAbstractScrollArea *>(grid()) : charList();
    if (choice.startsWith(u"System"_s)) chooseCodePage(view, u"1251 Cyrillic"_s);
    chooseCodePage(view, choice);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid());
    // The grid's accessible children are its cells, row by row from code 32, so C0 is child 160.
    // The ", code" after the character makes sure that the name starts with this one character and
    // not a longer text.
    QVERIFY(table->child(code - 32)->text(QAccessible::Name).startsWith(shown + u", code"_s));
    // The character list starts one code later than the grid, at 33, and has no line breaks before
    // the code looked up: C0 is at index 159.
    QCOMPARE(charList()->toPlainText().at(code - 33), shown.at(0));
    QCOMPARE(sampleText()->ansiText(), sampleBytes);
    // The same characters stay selected, now shown through the chosen page.
    QCOMPARE(sampleText()->textCursor().selectionStart(), 7);
    QCOMPARE(sampleText()->textCursor().selectionEnd(), 10);
    // fromAnsi converts through the page now in force, so the expected text follows the menu's
    // choice, while the byte comparison above shows that only the display changed.
    QCOMPARE(sampleText()->toPlainText().mid(7, 3), platform::fromAnsi(QByteArray("\xC0\x80\xD0")));
    // Rows that used the list's menu are still on page 0, where the grid cannot be clicked.
    testsupport::clickAt(m_fixture->control<PageControl>("MainPC")->tabButton(1));
    testsupport::clickCell(grid(), cellOf(code).x(), cellOf(code).y());
    QCOMPARE(m_fixture->control<Label>("CharST")->caption(), shown);
    // Copying gives the characters shown.
    grid()->setFocus();
    testsupport::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
}

void tst_ContextMenu::typingGoesIntoTheChosenPage()
{
    openOnPage(0);
    chooseCodePage(charList(), u"1251 Cyrillic"_s);
    sampleText()->setFocus();
    // The first typed letter replaces the whole sample, so the bytes compared below come from
    // these two keystrokes alone.
    sampleText()->selectAll();
    // The event carries the text itself with an unknown key, so neither letter needs a key on the
    // keyboard in use. The first has a byte in 1251, C6; the second has none and is stored as a
    // question mark.
    for (const QString typed : {u"Ж"_s, u"ł"_s})
        QTest::sendKeyEvent(QTest::Click, sampleText()->window()->windowHandle(), Qt::Key_unknown, typed, {});
    QCOMPARE(sampleText()->ansiText(), QByteArray("\xC6?"));
    QCOMPARE(m_fixture->control<QLabel>("StatusPanel0")->text(), u"ł is not in code page 1251: kept as ?"_s);
}

void tst_ContextMenu::codePageLeavesSettingsFileAlone()
{
    // Opening and closing the window once makes it write its settings, which gives a file to
    // compare with. The check for a non-empty file keeps the last comparison from passing on two
    // files that were not written.
    m_fixture->openWindow();
    m_fixture->window()->close();
    const QByteArray unchanged = m_fixture->readSettings();
    QVERIFY(!unchanged.isEmpty());
    openOnPage(1);
    chooseCodePage(grid(), u"1253 Greek"_s);
    m_fixture->window()->close();
    QCOMPARE(m_fixture->readSettings(), unchanged);
}

void tst_ContextMenu::codePageLastsForTheRunOnly()
{
    openOnPage(1);
    chooseCodePage(grid(), u"1251 Cyrillic"_s);
    // The choice is in force for the whole process, not just for the window's views, so a second
    // window would inherit it unless opening one puts the system page back.
    QCOMPARE(platform::ansiCodePage(), 1251);
    // Opening the window again stands for the next start of the program. Both the page number and
    // the character list, where C0 is at index 159, have to be back at 1252.
    openOnPage(1);
    QCOMPARE(platform::ansiCodePage(), 1252);
    QCOMPARE(charList()->toPlainText().at(0xC0 - 33), u'\u00C0');
}

void tst_ContextMenu::menuOpensByKeyboard_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("shiftF10"); // else the Menu key, as the window system hands it over
    QTest::addColumn<QString>("menu");
    QTest::newRow("Shift+F10 on the grid") << 1 << u"CharSG"_s << true << u"CharSGMenu"_s;
    QTest::newRow("Menu key on the grid") << 1 << u"CharSG"_s << false << u"CharSGMenu"_s;
    QTest::newRow("Shift+F10 on the character list") << 0 << u"AllCharsM"_s << true << u"AllCharsMMenu"_s;
    QTest::newRow("Menu key on the character list") << 0 << u"AllCharsM"_s << false << u"AllCharsMMenu"_s;
}

void tst_ContextMenu::menuOpensByKeyboard()
{
    QFETCH(int, page);
    QFETCH(QString, view);
    QFETCH(bool, shiftF10);
    QFETCH(QString, menu);

    openOnPage(page);
    auto *control = m_fixture->control<QAbstractScrollArea>(view.toLatin1().constData());
    control->setFocus(Qt::OtherFocusReason);
    // The request is made only once the control really has the focus; focus may arrive after
    // setFocus returns, and a key sent earlier could go elsewhere.
    QTRY_COMPARE(QApplication::focusWidget(), control);
    if (shiftF10) {
        testsupport::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // A keyboard request has no pointer position, so the centre of the text cursor's rectangle
        // is used, in the control's coordinates and again in screen coordinates. The event goes to
        // the focused control itself, not to its viewport.
        const QPoint pos = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, control->mapToGlobal(pos));
        QApplication::sendEvent(control, &request);
    }
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Both menus have a "Code page" entry, so the object name is what tells the grid's menu from
    // the character list's.
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    QVERIFY(actionCaptioned(qobject_cast<QMenu *>(QApplication::activePopupWidget()), u"Code page"_s));
}

void tst_ContextMenu::identityAndToolTip_data()
{
    // The tip is built from the character, the label, the decimal code and the hex code, with two
    // spaces between them. For a code the page leaves undefined the character is left out and the
    // tip starts with the label.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("codePage"); // as the menu offers it
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tip");

    const QString dejaVu = u"DejaVu Sans"_s;
    const QString system = u"System (1252)"_s;
    QTest::newRow("1252: A") << dejaVu << system << 0x41 << u"U+0041 LATIN CAPITAL LETTER A"_s
                             << u"A  U+0041 LATIN CAPITAL LETTER A  65  $41"_s;
    QTest::newRow("1252: the euro sign")
        << dejaVu << system << 0x80 << u"U+20AC EURO SIGN"_s << u"\u20AC  U+20AC EURO SIGN  128  $80"_s;
    QTest::newRow("1252: 81 is undefined")
        << dejaVu << system << 0x81 << u"undefined in 1252"_s << u"undefined in 1252  129  $81"_s;
    QTest::newRow("1251: 80 is Dje") << dejaVu << u"1251 Cyrillic"_s << 0x80
                                     << u"U+0402 CYRILLIC CAPITAL LETTER DJE"_s
                                     << u"\u0402  U+0402 CYRILLIC CAPITAL LETTER DJE  128  $80"_s;
    QTest::newRow("1251: C0 is Cyrillic A")
        << dejaVu << u"1251 Cyrillic"_s << 0xC0 << u"U+0410 CYRILLIC CAPITAL LETTER A"_s
        << u"\u0410  U+0410 CYRILLIC CAPITAL LETTER A  192  $C0"_s;
    QTest::newRow("1251: 98 is undefined")
        << dejaVu << u"1251 Cyrillic"_s << 0x98 << u"undefined in 1251"_s << u"undefined in 1251  152  $98"_s;
    // Under 1251, as under 1252, byte 28 is a left parenthesis; here the family decides, and both
    // the label and the tip name the sign its glyph stands for.
    QTest::newRow("D050000L: 28 is the airplane, whatever the page")
        << u"D050000L"_s << u"1251 Cyrillic"_s << 0x28 << u"U+2708 AIRPLANE"_s
        << u"\u2708  U+2708 AIRPLANE  40  $28"_s;
    // A symbol font's bytes are addressed at F000 plus the byte, so C0 becomes U+F0C0. The font
    // has no glyph there, hence the "not in" before the family's name.
    QTest::newRow("test symbol font: a byte it lacks is private use")
        << u"Typoscope Test Symbol"_s << system << 0xC0
        << u"not in Typoscope Test Symbol: U+F0C0 <private use area-F0C0>"_s
        << u"\uF0C0  not in Typoscope Test Symbol: U+F0C0 <private use area-F0C0>  192  $C0"_s;
    QTest::newRow("1251: E9 is a letter the test's Latin-1 font lacks")
        << u"Typoscope Test Latin1"_s << u"1251 Cyrillic"_s << 0xE9
        << u"not in Typoscope Test Latin1: U+0439 CYRILLIC SMALL LETTER SHORT I"_s
        << u"\u0439  not in Typoscope Test Latin1: U+0439 CYRILLIC SMALL LETTER SHORT I  233  $E9"_s;
}

// The tool bar's end names the current cell; hovering a cell says the same with its code.
void tst_ContextMenu::identityAndToolTip()
{
    QFETCH(QString, family);
    QFETCH(QString, codePage);
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(QString, tip);
    // The skip comes before the family is put in the list, so a family that is not installed is
    // not offered and then drawn in a substitute font.
    if (!QFontDatabase::hasFamily(family)) QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");

    listFamily(family);
    openOnPage(1);
    chooseFamily(family);
    chooseCodePage(grid(), codePage);
    testsupport::clickCell(grid(), cellOf(code).x(), cellOf(code).y());
    QCOMPARE(identity(), label);
    QCOMPARE(m_fixture->control<QLabel>("CharNameST")->toolTip(), label);

    const QPoint at = grid()->cellRect(cellOf(code).x(), cellOf(code).y()).center();
    testsupport::moveTo(grid()->viewport(), at);
    auto *hintPanel = m_fixture->control<QLabel>("StatusPanel0");
    // Read after the pointer has moved onto the cell, because the move itself may change the hint.
    // The comparison further down then sees just what the tooltip did.
    const QString hint = hintPanel->text();
    // Sent straight to the viewport, which spares the test the usual hover delay.
    QHelpEvent hover(QEvent::ToolTip, at, grid()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid()->viewport(), &hover);
    QCOMPARE(QToolTip::text(), tip);
    // The tooltip leaves the status bar's hint as it was.
    QCOMPARE(hintPanel->text(), hint);
    // The tooltip text belongs to the application, so a tip left showing could be taken for the
    // next row's.
    QToolTip::hideText();
}

void tst_ContextMenu::identityFollowsKeysAndFamily()
{
    listFamily(u"D050000L"_s);
    openOnPage(1);
    chooseFamily(u"DejaVu Sans"_s);
    // Code 27 is at column 7 of row 0, so one Right lands on 28 at column 8, the code that the two
    // families show differently.
    testsupport::clickCell(grid(), cellOf(0x27).x(), cellOf(0x27).y());
    QCOMPARE(identity(), u"U+0027 APOSTROPHE"_s);
    testsupport::keyClick(grid(), Qt::Key_Right);
    QCOMPARE(identity(), u"U+0028 LEFT PARENTHESIS"_s);
    // A return rather than a skip: the part with the keys has already been checked and still
    // counts as passed. What follows changes the family alone, without a click, and the same code
    // 28 has to get a new name.
    if (!QFontDatabase::hasFamily(u"D050000L"_s)) return;
    chooseFamily(u"D050000L"_s);
    QCOMPARE(identity(), u"U+2708 AIRPLANE"_s);
}

void tst_ContextMenu::copyEntries_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("code");
    // The null QString of the Ctrl+C rows is what sends the test down the keyboard branch; the
    // other rows name a menu entry by its caption.
    QTest::addColumn<QString>("entry"); // empty: Ctrl+C
    QTest::addColumn<QString>("copied");

    const QString dejaVu = u"DejaVu Sans"_s;
    QTest::newRow("text font: Copy character") << dejaVu << 0x41 << u"Copy character"_s << u"A"_s;
    QTest::newRow("text font: Copy code") << dejaVu << 0x41 << u"Copy code"_s << u"65  $41"_s;
    QTest::newRow("text font: Copy Unicode") << dejaVu << 0x80 << u"Copy Unicode"_s << u"U+20AC"_s;
    QTest::newRow("D050000L: Copy character") << u"D050000L"_s << 0x28 << u"Copy character"_s << u"\u2708"_s;
    QTest::newRow("D050000L: Ctrl+C") << u"D050000L"_s << 0x28 << QString() << u"\u2708"_s;
    QTest::newRow("D050000L: Copy Unicode") << u"D050000L"_s << 0x28 << u"Copy Unicode"_s << u"U+2708"_s;
    QTest::newRow("D050000L: Copy code") << u"D050000L"_s << 0x28 << u"Copy code"_s << u"40  $28"_s;
    // In this family byte 61 is drawn as alpha, so copying gives U+03B1 and not the "a" that the
    // byte means in the code page.
    QTest::newRow("Standard Symbols PS: Copy character")
        << u"Standard Symbols PS"_s << 0x61 << u"Copy character"_s << u"\u03B1"_s;
    QTest::newRow("Standard Symbols PS: Ctrl+C")
        << u"Standard Symbols PS"_s << 0x61 << QString() << u"\u03B1"_s;
    QTest::newRow("Standard Symbols PS: Copy Unicode")
        << u"Standard Symbols PS"_s << 0x61 << u"Copy Unicode"_s << u"U+03B1"_s;
    QTest::newRow("(3,0) font naming no glyphs: private use")
        << u"Typoscope Test Symbol"_s << 0xE9 << u"Copy character"_s << u"\uF0E9"_s;
    QTest::newRow("(3,0) font: a byte without a glyph stays private use")
        << u"Typoscope Test Symbol"_s << 0xC0 << u"Copy Unicode"_s << u"U+F0C0"_s;
}

void tst_ContextMenu::copyEntries()
{
    QFETCH(QString, family);
    QFETCH(int, code);
    QFETCH(QString, entry);
    QFETCH(QString, copied);
    if (!QFontDatabase::hasFamily(family)) QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");

    listFamily(family);
    openOnPage(1);
    chooseFamily(family);
    testsupport::clickCell(grid(), cellOf(code).x(), cellOf(code).y());
    // Neighbouring rows can expect the same text, as the two airplane rows do, so a copy that did
    // nothing would pass on what the previous row left behind.
    QGuiApplication::clipboard()->clear();
    if (entry.isEmpty()) {
        testsupport::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    } else {
        // The menu is opened over the very cell that was clicked, so the entries apply to it even
        // if a right click chooses a cell.
        QMenu *menu = openMenu(grid(), grid()->cellRect(cellOf(code).x(), cellOf(code).y()).center());
        QAction *action = actionCaptioned(menu, entry);
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

namespace {

// A drop target of the test: it takes any text and keeps it.
class DropTarget : public QWidget
{
public:
    DropTarget()
    {
        setAcceptDrops(true);
        resize(200, 200);
    }
    QString dropped;

protected:
    // Qt sends the moves and the drop only after the enter event has been accepted, so checking
    // for text here is enough and the move handler need not look again.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasText()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        dropped = event->mimeData()->text();
        event->acceptProposedAction();
    }
};

} // namespace

void tst_ContextMenu::dragCarriesTheCharacter_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("carried");
    QTest::newRow("text font under 1252") << u"DejaVu Sans"_s << 0x80 << u"\u20AC"_s;
    QTest::newRow("D050000L") << u"D050000L"_s << 0x28 << u"\u2708"_s;
}

// The button held on a cell and the pointer taken out of the grid: the cell's character goes to
// whatever takes the drop, and the pressed cell is the current one.
void tst_ContextMenu::dragCarriesTheCharacter()
{
    QFETCH(QString, family);
    QFETCH(int, code);
    QFETCH(QString, carried);
    if (!QFontDatabase::hasFamily(family)) QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");

    listFamily(family);
    TTyposcopeF *w = openOnPage(1);
    chooseFamily(family);
    DropTarget target;
    // Placed 20 pixels to the right of the window's frame, so that neither window covers the other
    // on the way of the drag.
    target.move(w->frameGeometry().right() + 20, w->geometry().top());
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    // Showing the target may have taken the activation away from the main window, so it is asked
    // for again before the press.
    w->activateWindow();
    QVERIFY(testsupport::waitUntilActive(w));

    QSignalSpy clicks(grid(), &CharGrid::clicked);
    QWindow *window = w->windowHandle();
    const QPoint cell = grid()->cellRect(cellOf(code).x(), cellOf(code).y()).center();
    const QPoint press = grid()->viewport()->mapTo(w, cell);
    // Up onto the tool bar, out of the grid.
    const QPoint outside = grid()->viewport()->mapTo(w, QPoint(cell.x(), -20));
    // Press and moves are separate events at window level. The first move stays within the pressed
    // cell, and the later one to outside is the one that leaves the grid.
    QTest::mousePress(window, Qt::LeftButton, {}, press);
    QTest::mouseMove(window, press + QPoint(3, 0));
    // The drag runs its own loop: the pointer goes on to the target and lets go there.
    const bool realDrag = QGuiApplication::platformName() == u"xcb"_s;
    if (realDrag) {
        // The timers are started before the pointer leaves the grid, since the drag blocks inside
        // that mouse move until the button is let go. At 50 ms the pointer enters the target, and
        // 50 ms later it moves on and releases there.
        QTimer::singleShot(50, &target, [&] {
            QTest::mouseMove(target.windowHandle(), QPoint(90, 90));
            QTimer::singleShot(50, &target, [&] {
                QTest::mouseMove(target.windowHandle(), QPoint(100, 100));
                QTest::mouseRelease(target.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
            });
        });
    }
    QTest::mouseMove(window, outside);
    if (realDrag) {
        QTRY_COMPARE(target.dropped, carried);
    } else {
        // Without timers to release the button, the test does it here, outside the grid. Such a
        // run still checks the cell's text, the current cell and the single click, but not the
        // drop.
        QTest::mouseRelease(window, Qt::LeftButton, {}, outside);
    }
    QCOMPARE(grid()->characterText(cellOf(code).x(), cellOf(code).y()), carried);
    QCOMPARE(grid()->col(), cellOf(code).x());
    QCOMPARE(grid()->row(), cellOf(code).y());
    QCOMPARE(clicks.size(), 1);
}

// Pressing on one cell and letting go on another inside the grid chooses the second, drag or not.
void tst_ContextMenu::clickStillChoosesTheCell()
{
    TTyposcopeF *w = openOnPage(1);
    QSignalSpy clicks(grid(), &CharGrid::clicked);
    QWindow *window = w->windowHandle();
    // The press is on code 65 and the release on column 5 of row 4, which is 32 + 4 * 16 + 5 =
    // 101. The readout and the single click must belong to the second cell.
    const QPoint from = grid()->viewport()->mapTo(w, grid()->cellRect(1, 2).center());
    const QPoint to = grid()->viewport()->mapTo(w, grid()->cellRect(5, 4).center());
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    QCOMPARE(grid()->col(), 5);
    QCOMPARE(grid()->row(), 4);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(m_fixture->control<Label>("CodeST")->caption(), u"101  $65"_s);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

TYPOSCOPE_TEST_MAIN(tst_ContextMenu)
#include "tst_contextmenu.moc"
