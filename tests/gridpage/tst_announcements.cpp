// What the grid tells a listening screen reader: where the focus went and which cells were renamed.
// Runs only on the accessibility bus (atspi-run.sh), where an assistive technology can listen.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfamilies.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

using testsupport::Fixture;

namespace {

const QString kSymbolFamily = QStringLiteral("Typoscope Test Symbol");

// What the grid announced, by name: focus moves (the grid itself or one of its cells) and
// renamed cells.
QStringList g_focused;
QStringList g_renamed;
const QObject *g_watchedGrid = nullptr;

void recordGrid(QAccessibleEvent *event)
{
    if (event->object() != g_watchedGrid) return;
    QAccessibleInterface *target = event->accessibleInterface();
    if (!target) return;
    if (event->type() == QAccessible::Focus)
        g_focused.append(target->text(QAccessible::Name));
    else if (event->type() == QAccessible::NameChanged && event->child() >= 0)
        g_renamed.append(target->text(QAccessible::Name));
}

} // namespace

class tst_Announcements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void focusMovesAreAnnounced();
    void symbolFontRenamesEveryCell();

private:
    CharGrid *grid() const { return m_fixture->control<CharGrid>("CharSG"); }
    void watchGrid();

    std::unique_ptr<Fixture> m_fixture;
};

void tst_Announcements::initTestCase()
{
    QVERIFY2(QFontDatabase::addApplicationFont(QStringLiteral(TEST_SYMBOL_FONT)) >= 0,
        "the test symbol font was not built: " TEST_SYMBOL_FONT);
    // The bridge to the bus comes up shortly after the start.
    QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000),
        "no accessibility bus: run under dbus-run-session with at-spi2-core's bus started");
}

void tst_Announcements::init()
{
    platform::setAnsiCodePageForTesting(1252);
    m_fixture = std::make_unique<Fixture>();
}

void tst_Announcements::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    g_watchedGrid = nullptr;
    g_focused.clear();
    g_renamed.clear();
    m_fixture.reset();
    platform::setAnsiCodePageForTesting(0);
}

void tst_Announcements::watchGrid()
{
    g_watchedGrid = grid();
    QAccessible::installUpdateHandler(recordGrid);
}

void tst_Announcements::focusMovesAreAnnounced()
{
    const QString gridName = QStringLiteral("Character grid");
    const QString a = QStringLiteral("A, code 65, hex 41");
    const QString b = QStringLiteral("B, code 66, hex 42");
    const QString o = QStringLiteral("O, code 79, hex 4F");
    TTyposcopeF *w = m_fixture->openWindow();
    w->activateWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    testsupport::clickAt(m_fixture->control<PageControl>("MainPC")->tabButton(1));
    watchGrid();

    // A click: the grid takes the focus, then the clicked cell is the focused one.
    testsupport::clickCell(grid(), 1, 2);
    QCoreApplication::processEvents();
    QCOMPARE(g_focused, QStringList({gridName, a}));
    g_focused.clear();
    testsupport::keyClick(grid(), Qt::Key_Right);
    testsupport::keyClick(grid(), Qt::Key_End);
    testsupport::keyClick(grid(), Qt::Key_Right); // at the edge: nothing moves, nothing is said
    QCOMPARE(g_focused, QStringList({b, o}));

    // Coming back with Tab: the grid, then its current cell, last.
    QLineEdit *size = m_fixture->control<SizeBox>("GridFontSizeSE")->editor();
    size->setFocus();
    QTRY_VERIFY(size->hasFocus());
    g_focused.clear();
    QTest::keyClick(size->window()->windowHandle(), Qt::Key_Tab);
    QVERIFY(grid()->hasFocus());
    QTRY_COMPARE(g_focused, QStringList({gridName, o}));
}

void tst_Announcements::symbolFontRenamesEveryCell()
{
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << kSymbolFamily);
    m_fixture->openWindow();
    watchGrid();
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    testsupport::clickRow(list, list->row(list->findItems(kSymbolFamily, Qt::MatchExactly).value(0)));

    QCOMPARE(g_renamed.size(), 224);
    QCOMPARE(g_renamed.value(65 - 32), QStringLiteral("code 65, hex 41"));
}

TYPOSCOPE_TEST_MAIN(tst_Announcements)
#include "tst_announcements.moc"
