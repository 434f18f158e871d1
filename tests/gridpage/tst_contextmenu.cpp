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
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using testsupport::Fixture;

namespace {

QPoint cellOf(int code)
{
    return QPoint((code - 32) % 16, (code - 32) / 16);
}

QAction *actionCaptioned(QMenu *menu, const QString &caption)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

} // namespace

class tst_ContextMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codePageMenuLists();
    void codePageRedrawsEveryView_data();
    void codePageRedrawsEveryView();
    void typingGoesIntoTheChosenPage();
    void codePageLeavesSettingsFileAlone();
    void codePageLastsForTheRunOnly();
    void menuOpensByKeyboard_data();
    void menuOpensByKeyboard();

private:
    TTyposcopeF *openOnPage(int page);
    CharGrid *grid() const { return m_fixture->control<CharGrid>("CharSG"); }
    Memo *charList() const { return m_fixture->control<Memo>("AllCharsM"); }
    Memo *sampleText() const { return m_fixture->control<Memo>("SampleTextM"); }
    QMenu *openMenu(QAbstractScrollArea *view, QPoint pos);
    void chooseCodePage(QAbstractScrollArea *view, const QString &caption);

    std::unique_ptr<Fixture> m_fixture;
};

void tst_ContextMenu::init()
{
    platform::setAnsiCodePageForTesting(1252);
    m_fixture = std::make_unique<Fixture>();
}

void tst_ContextMenu::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
    m_fixture.reset();
    platform::setAnsiCodePageForTesting(0);
}

TTyposcopeF *tst_ContextMenu::openOnPage(int page)
{
    TTyposcopeF *w = m_fixture->openWindow();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qWarning("the main window did not become active");
    testsupport::clickAt(m_fixture->control<PageControl>("MainPC")->tabButton(page));
    return w;
}

// The view's context menu as the right mouse button opens it.
QMenu *tst_ContextMenu::openMenu(QAbstractScrollArea *view, QPoint pos)
{
    testsupport::rightClickAt(view->viewport(), pos);
    QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; });
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) qFatal("no context menu opened");
    return menu;
}

// Right button, "Code page", then the entry, each by a click.
void tst_ContextMenu::chooseCodePage(QAbstractScrollArea *view, const QString &caption)
{
    QMenu *menu = openMenu(view, QPoint(5, 5));
    QAction *codePages = actionCaptioned(menu, u"Code page"_s);
    QVERIFY(codePages && codePages->menu());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(codePages).center());
    QMenu *pages = codePages->menu();
    QTRY_VERIFY(pages->isVisible());
    QAction *page = actionCaptioned(pages, caption);
    QVERIFY2(page, qPrintable(caption));
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->actionGeometry(page).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void tst_ContextMenu::codePageMenuLists()
{
    platform::setAnsiCodePageForTesting(1251);
    openOnPage(1);
    QMenu *menu = openMenu(grid(), QPoint(5, 5));
    QMenu *pages = actionCaptioned(menu, u"Code page"_s)->menu();
    QStringList captions;
    QStringList checked;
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

    QTest::newRow("grid menu, C0 under 1252 is A grave") << 1 << u"1252 Western"_s << 0xC0 << u"\u00C0"_s;
    QTest::newRow("grid menu, C0 under 1251 is Cyrillic A") << 1 << u"1251 Cyrillic"_s << 0xC0 << u"\u0410"_s;
    QTest::newRow("grid menu, C0 under 1253 is iota with two accents")
        << 1 << u"1253 Greek"_s << 0xC0 << u"\u0390"_s;
    QTest::newRow("list menu, D0 under 874 is Thai sara a") << 0 << u"874 Thai"_s << 0xD0 << u"\u0E30"_s;
    QTest::newRow("list menu, 80 under 1251 is Dje") << 0 << u"1251 Cyrillic"_s << 0x80 << u"\u0402"_s;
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
    const QByteArray sampleBytes = QByteArray("Sample \xC0\x80\xD0\r\nText");
    sampleText()->setAnsiText(sampleBytes);
    QAbstractScrollArea *view = page == 1 ? static_cast<QAbstractScrollArea *>(grid()) : charList();
    if (choice.startsWith(u"System"_s)) chooseCodePage(view, u"1251 Cyrillic"_s);
    chooseCodePage(view, choice);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid());
    QVERIFY(table->child(code - 32)->text(QAccessible::Name).startsWith(shown + u", code"_s));
    QCOMPARE(charList()->toPlainText().at(code - 33), shown.at(0));
    QCOMPARE(sampleText()->ansiText(), sampleBytes);
    QCOMPARE(sampleText()->toPlainText().mid(7, 3), platform::fromAnsi(QByteArray("\xC0\x80\xD0")));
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
    sampleText()->selectAll();
    for (const QString typed : {u"Ж"_s, u"ł"_s})
        QTest::sendKeyEvent(QTest::Click, sampleText()->window()->windowHandle(), Qt::Key_unknown, typed, {});
    QCOMPARE(sampleText()->ansiText(), QByteArray("\xC6?"));
    QCOMPARE(m_fixture->control<QLabel>("StatusPanel0")->text(), u"ł is not in code page 1251: kept as ?"_s);
}

void tst_ContextMenu::codePageLeavesSettingsFileAlone()
{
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
    QCOMPARE(platform::ansiCodePage(), 1251);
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
    QTRY_COMPARE(QApplication::focusWidget(), control);
    if (shiftF10) {
        testsupport::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        const QPoint pos = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, control->mapToGlobal(pos));
        QApplication::sendEvent(control, &request);
    }
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    QVERIFY(actionCaptioned(qobject_cast<QMenu *>(QApplication::activePopupWidget()), u"Code page"_s));
}

TYPOSCOPE_TEST_MAIN(tst_ContextMenu)
#include "tst_contextmenu.moc"
