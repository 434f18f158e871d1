// The Grid page as a user meets it: the grid and its readout, the grid's font size and family,
// square-cell auto-fit, and copying the current character.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfamilies.h"
#include "platform/fontobject.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/label.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace Qt::StringLiterals;
using testsupport::Fixture;

namespace {

// Serves both to add the family to the list and to pick it there, so it has to match the family
// name inside the font file that initTestCase registers.
const QString kSymbolFamily = QStringLiteral("Typoscope Test Symbol");

// The grid's cell (column, row) of a code.
QPoint cellOf(int code)
{
    // The row is the whole part of (code - 32) / 16 and the column the remainder. E9 is 233, and
    // 201 divided by 16 gives row 12 and column 9.
    return QPoint((code - 32) % 16, (code - 32) / 16);
}

// The part of an image that is not its background (by default the colour of its top-left pixel):
// the ink of what was drawn on it.
QImage inkOf(const QImage &image, QColor background = {})
{
    // One known format makes pixel() return values that compare directly with QColor::rgba(),
    // whatever format the grabbed image came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (!background.isValid()) background = argb.pixelColor(0, 0);
    QRect ink;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // The rectangle grows to include each differing pixel, ending as the box around them
            // all. Cropping to it drops the glyph's position, so images drawn at different places
            // can be compared; any speck of another colour would widen the box.
            if (argb.pixel(x, y) != background.rgba()) ink |= QRect(x, y, 1, 1);
        }
    }
    return argb.copy(ink);
}

// The ink of one glyph of a font, drawn at a whole-pixel origin as the views draw.
QImage glyphInk(const QFont &font, quint32 glyph, const QColor &background, const QColor &pen)
{
    const QRawFont raw = QRawFont::fromFont(font);
    // Eight times the font's pixel size leaves room on all sides of the origin, which is a quarter
    // across and half way down. For a 17 pixel font the side is 144 and the origin (36, 72), so
    // ink left of the pen or below the baseline is kept.
    const int side = 8 * int(raw.pixelSize()) + 8;
    QImage image(side, side, QImage::Format_ARGB32);
    // Background and pen are the caller's colours, because smoothed edges are a mixture of the
    // two: with other colours the same glyph would differ in its edge pixels.
    image.fill(background);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({glyph});
    // The glyph's own position is zero, so the point passed to drawGlyphRun alone places it; the
    // integer divisions there keep it on whole pixels.
    run.setPositions({QPointF()});
    QPainter painter(&image);
    painter.setPen(pen);
    painter.drawGlyphRun(QPointF(side / 4, side / 2), run);
    // Painting has to be finished before the image is read.
    painter.end();
    return inkOf(image, background);
}

// One user step on the grid's size box.
enum class Step { UpButton, DownButton, UpKey, DownKey, TypeDigit, Backspace, EmptyBox };

} // namespace

// Each data row runs between its own init and cleanup, with a new fixture and therefore a new
// window. Most tests start through openOnGridPage, change one thing with typeSize, chooseFamily, a
// click or a key, and then compare the cell size, the current cell, the readout and the number of
// signals raised.
class tst_GridPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test takes a slot ending in _data as the table of the slot without the suffix and runs
    // the latter once for each row.
    void cellSizeFollowsTypedSize_data();
    void cellSizeFollowsTypedSize();
    void exactHalvesOfHeightAndMargin_data();
    void exactHalvesOfHeightAndMargin();
    void heightHalvesGoToEvenNeighbour_data();
    void heightHalvesGoToEvenNeighbour();
    void zeroSize_data();
    void zeroSize();
    void storedSizeAtStart();

    void readoutAfterStart();
    void readout_data();
    void readout();
    void pressDragRelease();
    void clickOnCurrentCellRaisesAgain();
    void doubleClickRaisesOnce();
    void keyboard_data();
    void keyboard();
    void wheel_data();
    void wheel();
    void currentCellStaysInView_data();
    void currentCellStaysInView();

    void oneCellUpdatePerStep_data();
    void oneCellUpdatePerStep();
    void familyChoiceKeepsCellSize();
    void autoFitOffKeepsCells();
    void autoFitButtonShowsStoredState_data();
    void autoFitButtonShowsStoredState();
    void autoFitButtonFlipsBoth();
    void hugeSizesLeaveWindowResponsive_data();
    void hugeSizesLeaveWindowResponsive();

    void copyCurrentCharacter_data();
    void copyCurrentCharacter();
    void copySymbolFontCharacter_data();
    void copySymbolFontCharacter();
    void readoutFollowsSymbolFamilyChange();
    void cellAndReadoutDrawTheFontsGlyph_data();
    void cellAndReadoutDrawTheFontsGlyph();
    void glyphsStayClearOfTheCellEdges_data();
    void gapsAreToldApart_data();
    void gapsAreToldApart();
    void gapOfAFamilyChosenOutOfSightIsToldWhenTheGridShows();
    void nameLineIsWrittenAsTheGridFirstShows();
    void glyphsStayClearOfTheCellEdges();
    void copyChangesNothing();
    void copyInTextViewsCopiesTheirSelection_data();
    void copyInTextViewsCopiesTheirSelection();

private:
    // The text, if given, becomes the settings file that the window reads as it opens. Left empty,
    // the fixture's settings stay as they are, which the restart test uses to read back what the
    // closed window wrote.
    TTyposcopeF *openOnGridPage(const QByteArray &settings = {});
    // The controls are fetched by object name at each call, so after a restart within one test the
    // accessors give those of the new window.
    CharGrid *grid() const { return m_fixture->control<CharGrid>("CharSG"); }
    SizeBox *sizeBox() const { return m_fixture->control<SizeBox>("GridFontSizeSE"); }
    QString charText() const { return m_fixture->control<Label>("CharST")->caption(); }
    QString codeText() const { return m_fixture->control<Label>("CodeST")->caption(); }
    QSize cellSize() const { return QSize(grid()->defaultColWidth(), grid()->defaultRowHeight()); }
    // Column as x and row as y, the same order as cellOf, so the two can be compared directly.
    QPoint current() const { return QPoint(grid()->col(), grid()->row()); }
    void typeSize(const QString &text);
    void sendWheel(int delta);
    void chooseFamily(const QString &family);

    std::unique_ptr<Fixture> m_fixture;
    // Starts at -1, the value addApplicationFont also returns on failure.
    int m_symbolFontId = -1;
};

void tst_GridPage::initTestCase()
{
    // The fonts are registered once for the process. Without this check a font that failed to load
    // would show up later as puzzling differences in glyphs or copied characters.
    m_symbolFontId = QFontDatabase::addApplicationFont(QStringLiteral(TEST_SYMBOL_FONT));
    QVERIFY2(m_symbolFontId >= 0, "the test symbol font was not built: " TEST_SYMBOL_FONT);
    for (const char *file : {TEST_BYTES_FONT, TEST_LATIN1_FONT})
        QVERIFY2(QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0, file);
}

void tst_GridPage::init()
{
    // Set before any window exists, so the expected characters do not depend on the machine's own
    // page. Tests that need another page set it again before they open the window.
    platform::setAnsiCodePageForTesting(1252);
    m_fixture = std::make_unique<Fixture>();
}

void tst_GridPage::cleanup()
{
    // The window goes first, so that it does not see the resolution or the code page change under
    // it. Both are put back here, and not in the tests, because a failed check leaves a test
    // early.
    m_fixture.reset();
    platform::setScreenPixelsPerInchForTesting(0);
    platform::setAnsiCodePageForTesting(0);
}

TTyposcopeF *tst_GridPage::openOnGridPage(const QByteArray &settings)
{
    // Written before the window is opened, since the stored size and auto-fit state are expected
    // to be in effect from its start.
    if (!settings.isEmpty()) m_fixture->writeSettings(settings);
    TTyposcopeF *w = m_fixture->openWindow();
    w->activateWindow();
    // Recorded with qFail because QVERIFY cannot return from a function with a result. The
    // function carries on and still returns the window.
    if (!testsupport::waitUntilActive(w))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    testsupport::clickAt(m_fixture->control<PageControl>("MainPC")->tabButton(1));
    return w;
}

// Replaces the box's text by typing, one key at a time, as the user does. A lone "-" reads as 0 and
// the box is then rewritten to "0" unless the size is 0 already: a negative size is typed from 0.
void tst_GridPage::typeSize(const QString &text)
{
    QLineEdit *edit = sizeBox()->editor();
    edit->setFocus();
    // For "-13" the box first gets "0". The "-" typed over it then reads as the size already set
    // and is left alone, and "1" and "3" follow it. Typed over 13 instead, the "-" would become
    // "0" and the digits would follow that.
    if (text.startsWith(QLatin1Char('-'))) {
        edit->selectAll();
        testsupport::keyClicks(edit, QStringLiteral("0"));
    }
    // The selection makes the first key replace the old text. The box reacts to each key, so
    // typing 72 passes through size 7; a test that counts layouts has to allow for one per key.
    edit->selectAll();
    if (text.isEmpty())
        testsupport::keyClick(edit, Qt::Key_Backspace);
    else
        testsupport::keyClicks(edit, text);
}

void tst_GridPage::sendWheel(int delta)
{
    QWidget *viewport = grid()->viewport();
    // Any point over the cells would do, and cell (1, 1) is in view at the sizes these tests use.
    const QPoint pos = grid()->cellRect(1, 1).center();
    // The step is given as an angle, 120 for one notch, with the pixel distance left empty as an
    // ordinary wheel does. Negative values turn towards the user, which moves down. It goes to the
    // viewport because that is where a scroll area receives its wheel events.
    QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

void tst_GridPage::chooseFamily(const QString &family)
{
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    const QList<QListWidgetItem *> items = list->findItems(family, Qt::MatchExactly);
    // Exactly one match protects front() from an empty list. As this is a helper, a failure
    // returns to the test, which goes on with the old family but is already marked as failed.
    QCOMPARE(items.size(), 1);
    testsupport::clickRow(list, list->row(items.front()));
    // Confirms that the click reached the wanted row, so later differences are not due to a family
    // that was not chosen.
    QCOMPARE(list->currentItem()->text(), family);
}

void tst_GridPage::cellSizeFollowsTypedSize_data()
{
    // The height is points times 96 / 72, rounded and made negative; the cell is that height plus
    // a margin of three tenths, also rounded. For 8 points, 10.67 becomes 11, the margin 3.3
    // becomes 3, and the cell is 14.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cell");
    // The window's fonts are made at 96 pixels per inch here.
    QTest::newRow("4 points") << "4" << -5 << 7;
    QTest::newRow("8 points") << "8" << -11 << 14;
    QTest::newRow("9 points") << "9" << -12 << 16;
    QTest::newRow("10 points") << "10" << -13 << 17;
    // 11 points are 14.67, so 15 pixels. The margin is exactly 4.5 and goes down to 4, which gives
    // 19; rounding halves upwards would give 20.
    QTest::newRow("11 points give 19, not 20") << "11" << -15 << 19;
    QTest::newRow("12 points") << "12" << -16 << 21;
    QTest::newRow("13 points") << "13" << -17 << 22;
    QTest::newRow("14 points") << "14" << -19 << 25;
    QTest::newRow("16 points") << "16" << -21 << 27;
    QTest::newRow("18 points") << "18" << -24 << 31;
    QTest::newRow("20 points") << "20" << -27 << 35;
    QTest::newRow("24 points") << "24" << -32 << 42;
    QTest::newRow("26 points give 45, not 46") << "26" << -35 << 45;
    QTest::newRow("28 points") << "28" << -37 << 48;
    QTest::newRow("36 points") << "36" << -48 << 62;
    QTest::newRow("48 points") << "48" << -64 << 83;
    QTest::newRow("56 points") << "56" << -75 << 97;
    // 71 points make 95 pixels and a margin of exactly 28.5, which goes up to 29 here. The even
    // neighbour would be 28 and the cell 123.
    QTest::newRow("71 points give 124, not 123") << "71" << -95 << 124;
    QTest::newRow("72 points") << "72" << -96 << 125;
    // A negative size turns the sign of the height, so -13 gives 17 where 13 gives -17. The cells
    // are computed from the amount without the sign and are 22 in both cases.
    QTest::newRow("-13 points: a cell height of 17, cells as for 13") << "-13" << 17 << 22;
    QTest::newRow("-4 points") << "-4" << 5 << 7;
    QTest::newRow("-72 points") << "-72" << 96 << 125;
}

void tst_GridPage::cellSizeFollowsTypedSize()
{
    QFETCH(QString, typed);
    QFETCH(int, height);
    QFETCH(int, cell);

    openOnGridPage();
    typeSize(typed);
    // The box must still show what was typed, minus sign included: a text that already reads as
    // the size is not rewritten.
    QCOMPARE(sizeBox()->text(), typed);
    QCOMPARE(grid()->fontObject().height(), height);
    QCOMPARE(cellSize(), QSize(cell, cell));
}

void tst_GridPage::exactHalvesOfHeightAndMargin_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cell");
    // Heights ending in 5 put 3h/10 on an exact half; most go to the even neighbour, some above.
    QTest::newRow("height 5: margin 2, above the half") << 4 << 5 << 7;
    QTest::newRow("height 15: margin 4, below the half") << 11 << 15 << 19;
    QTest::newRow("height 25: margin 8, above the half") << 19 << 25 << 33;
    QTest::newRow("height 35: margin 10, below the half") << 26 << 35 << 45;
    QTest::newRow("height 45: margin 14, above the half") << 34 << 45 << 59;
    QTest::newRow("height 55: margin 16, below the half") << 41 << 55 << 71;
    QTest::newRow("height 65: margin 20, above the half") << 49 << 65 << 85;
    QTest::newRow("height 75: margin 22, below the half") << 56 << 75 << 97;
    QTest::newRow("height 85: margin 26, above the half") << 64 << 85 << 111;
    QTest::newRow("height 95: margin 29, odd, above the half") << 71 << 95 << 124;
    QTest::newRow("height 115: margin 34, below the half") << 86 << 115 << 149;
    QTest::newRow("height 135: margin 40, below the half") << 101 << 135 << 175;
    QTest::newRow("height 155: margin 46, below the half") << 116 << 155 << 201;
    QTest::newRow("height 175: margin 53, odd, above the half") << 131 << 175 << 228;
    QTest::newRow("height 195: margin 59, odd, above the half") << 146 << 195 << 254;
}

void tst_GridPage::exactHalvesOfHeightAndMargin()
{
    QFETCH(int, size);
    QFETCH(int, height);
    QFETCH(int, cell);

    openOnGridPage();
    // Both signs are typed into the same window. Size 4 must give height -5 and size -4 height 5,
    // with cells of 7 either way.
    for (const int sign : {1, -1}) {
        typeSize(QString::number(sign * size));
        QCOMPARE(grid()->fontObject().height(), -sign * height);
        QCOMPARE(cellSize(), QSize(cell, cell));
    }
}

void tst_GridPage::heightHalvesGoToEvenNeighbour_data()
{
    // At 90 pixels per inch a point is 1.25 pixels, so even sizes that are no multiple of 4 fall
    // on a half. For 6 points, 7.5 is taken as 8, the margin 2.4 as 2, and the cell is 10. For 18
    // points, 22.5 is taken as 22, the margin 6.6 as 7, and the cell is 29.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cell");
    // At 90 pixels per inch, 10 points are 12.5 px: the cells take 12 (margin 4), where the font's
    // own conversion makes 13 px (which would give 17).
    QTest::newRow("2 points: 2.5 px taken as 2") << 2 << 3;
    QTest::newRow("6 points: 7.5 px taken as 8") << 6 << 10;
    QTest::newRow("10 points: 12.5 px taken as 12") << 10 << 16;
    QTest::newRow("18 points: 22.5 px taken as 22") << 18 << 29;
    // No half in the height here, but one in the margin: 15 pixels give 4.5, taken as 4, as at 96
    // pixels per inch.
    QTest::newRow("12 points: exactly 15 px") << 12 << 19;
}

void tst_GridPage::heightHalvesGoToEvenNeighbour()
{
    QFETCH(int, size);
    QFETCH(int, cell);

    // The resolution has to be in place before the window opens, as its fonts are made for it. The
    // cleanup ends the setting even when this test fails.
    platform::setScreenPixelsPerInchForTesting(90);
    openOnGridPage();
    typeSize(QString::number(size));
    QCOMPARE(cellSize(), QSize(cell, cell));
}

void tst_GridPage::zeroSize_data()
{
    // These are three texts that read as 0. They are tried when the size is 0 already, unlike the
    // emptied box of oneCellUpdatePerStep, which starts from 13 and is rewritten to "0".
    QTest::addColumn<QString>("typed");
    QTest::newRow("0 typed") << "0";
    QTest::newRow("an emptied box") << "";
    QTest::newRow("a lone minus sign") << "-";
}

void tst_GridPage::zeroSize()
{
    QFETCH(QString, typed);

    openOnGridPage();
    QSignalSpy layouts(grid(), &CharGrid::rowsLaidOut);
    typeSize(QStringLiteral("0"));
    QCOMPARE(sizeBox()->text(), QStringLiteral("0"));
    QCOMPARE(cellSize(), QSize(0, 0));
    // One key goes straight from 13 to 0, as it replaces the selected text, so a second layout
    // would be redundant work.
    QCOMPARE(layouts.count(), 1);

    // With the size already 0, a text that reads as 0 stays as typed and changes nothing.
    layouts.clear();
    // For the minus sign, typeSize itself types "0" first. That repeats the size in force, so the
    // count of layouts below has to stay 0 for that key too.
    typeSize(typed);
    QCOMPARE(sizeBox()->text(), typed);
    QCOMPARE(cellSize(), QSize(0, 0));
    QCOMPARE(layouts.count(), 0);
    // Only the grid lines remain, and the grid still paints.
    QVERIFY(!grid()->viewport()->grab().isNull());
}

void tst_GridPage::storedSizeAtStart()
{
    // 20 points are 26.67, so 27 pixels; the margin 8.1 gives 8 and the cell 35. The default of 13
    // would give 22, so the result shows that the stored size was used.
    openOnGridPage("[Grid]\r\nSize=20\r\n");
    QCOMPARE(sizeBox()->text(), QStringLiteral("20"));
    QCOMPARE(cellSize(), QSize(35, 35));
}

void tst_GridPage::readoutAfterStart()
{
    m_fixture->openWindow(false);
    // No cell has been clicked yet. The first cell is current from the start, and the readout
    // already describes it, the space at code 32.
    QCOMPARE(current(), QPoint(0, 0));
    QCOMPARE(charText(), QStringLiteral(" "));
    QCOMPARE(codeText(), QStringLiteral("32  $20"));
}

void tst_GridPage::readout_data()
{
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code");
    // The code is 32 plus 16 for each row plus the column: 32 + 2 * 16 + 1 = 65. The last cell
    // gives 32 + 13 * 16 + 15 = 255.
    QTest::newRow("column 1, row 2: A") << QPoint(1, 2) << "A"
                                        << "65  $41";
    QTest::newRow("column 15, row 13: the last code")
        << QPoint(15, 13) << QStringLiteral("\u00FF") << "255  $FF";
    QTest::newRow("column 11, row 8") << QPoint(11, 8) << QStringLiteral("\u00AB") << "171  $AB";
    QTest::newRow("column 0, row 6: the euro sign under 1252")
        << QPoint(0, 6) << QStringLiteral("\u20AC") << "128  $80";
    // An ampersand commonly marks a shortcut letter in captions, so the readout has to take it as
    // plain text.
    QTest::newRow("column 6, row 0: an ampersand as itself") << QPoint(6, 0) << "&"
                                                             << "38  $26";
    QTest::newRow("column 0, row 1: a digit, hex with a leading digit") << QPoint(0, 1) << "0"
                                                                        << "48  $30";
    QTest::newRow("column 0, row 0: the space again") << QPoint(0, 0) << " "
                                                      << "32  $20";
}

void tst_GridPage::readout()
{
    QFETCH(QPoint, cell);
    QFETCH(QString, character);
    QFETCH(QString, code);

    openOnGridPage();
    // The grid starts on the first cell, so a click there would move nothing. Going to (3, 3)
    // first, a cell no row uses, makes each row a real move; the spy is made afterwards and does
    // not count this click.
    testsupport::clickCell(grid(), 3, 3);
    QSignalSpy clicks(grid(), &CharGrid::clicked);
    testsupport::clickCell(grid(), cell.x(), cell.y());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(current(), cell);
    QCOMPARE(charText(), character);
    QCOMPARE(codeText(), code);
    // Both readout labels fit their text.
    for (const char *name : {"CharST", "CodeST"}) {
        auto *label = m_fixture->control<Label>(name);
        // The labels take the size of their text as it changes; a label that kept its old size
        // could cut off a wider character or a three-digit code.
        QCOMPARE(label->size(), label->sizeHint());
    }
}

void tst_GridPage::pressDragRelease()
{
    TTyposcopeF *w = openOnGridPage();
    QSignalSpy clicks(grid(), &CharGrid::clicked);
    QWidget *viewport = grid()->viewport();
    // Mouse events are sent to the window, so the centre of a cell is translated from the
    // viewport's coordinates into the window's.
    const auto at = [&](int col, int row) { return viewport->mapTo(w, grid()->cellRect(col, row).center()); };

    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, at(1, 1));
    // The current cell follows the button at once, on the press and on the move, while the readout
    // waits for the release: it still says 32 after two moves.
    QCOMPARE(current(), QPoint(1, 1));
    QTest::mouseMove(w->windowHandle(), at(4, 3));
    QCOMPARE(current(), QPoint(4, 3));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(codeText(), QStringLiteral("32  $20"));

    // The release is at a third cell that no move event has reported, so the grid must take the
    // release's own position. Column 6 of row 7 is 32 + 112 + 6 = 150.
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, at(6, 7));
    QCOMPARE(current(), QPoint(6, 7));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(charText(), QStringLiteral("\u2013"));
    QCOMPARE(codeText(), QStringLiteral("150  $96"));
}

void tst_GridPage::clickOnCurrentCellRaisesAgain()
{
    openOnGridPage();
    QSignalSpy clicks(grid(), &CharGrid::clicked);
    testsupport::clickCell(grid(), 1, 2);
    testsupport::clickCell(grid(), 1, 2);
    // A click counts even when the cell does not change. That differs from the keyboard, where a
    // key that moves nothing raises nothing.
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(charText(), QStringLiteral("A"));
    QCOMPARE(codeText(), QStringLiteral("65  $41"));
}

void tst_GridPage::doubleClickRaisesOnce()
{
    TTyposcopeF *w = openOnGridPage();
    QSignalSpy clicks(grid(), &CharGrid::clicked);
    const QPoint at = grid()->viewport()->mapTo(w, grid()->cellRect(5, 6).center());
    // A double click brings two presses and two releases, yet the grid raises one event for it,
    // where two separate clicks on a cell raise two.
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(current(), QPoint(5, 6));
    QCOMPARE(codeText(), QStringLiteral("133  $85"));
}

void tst_GridPage::keyboard_data()
{
    // The number of clicks is 1 when the key moves the current cell and 0 when it does not; the
    // code is that of the end cell in either case. The rows at the edges check that the keys stop
    // there and do not wrap to the next row.
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("code");
    const auto ctrl = Qt::ControlModifier;
    QTest::newRow("Right moves one cell, one event")
        << QPoint(3, 4) << QKeyCombination(Qt::Key_Right) << QPoint(4, 4) << 1 << "100  $64";
    QTest::newRow("Down on row 13 stays, no event")
        << QPoint(2, 13) << QKeyCombination(Qt::Key_Down) << QPoint(2, 13) << 0 << "242  $F2";
    QTest::newRow("Up on row 0 stays, no event")
        << QPoint(5, 0) << QKeyCombination(Qt::Key_Up) << QPoint(5, 0) << 0 << "37  $25";
    QTest::newRow("Left on column 0 stays, no event")
        << QPoint(0, 4) << QKeyCombination(Qt::Key_Left) << QPoint(0, 4) << 0 << "96  $60";
    QTest::newRow("Right on column 15 stays, no event")
        << QPoint(15, 4) << QKeyCombination(Qt::Key_Right) << QPoint(15, 4) << 0 << "111  $6F";
    QTest::newRow("End on column 15 stays, no event")
        << QPoint(15, 1) << QKeyCombination(Qt::Key_End) << QPoint(15, 1) << 0 << "63  $3F";
    QTest::newRow("Page Down on row 13 stays, no event")
        << QPoint(7, 13) << QKeyCombination(Qt::Key_PageDown) << QPoint(7, 13) << 0 << "247  $F7";
    QTest::newRow("Ctrl+Home on the first cell stays, no event")
        << QPoint(0, 0) << QKeyCombination(ctrl, Qt::Key_Home) << QPoint(0, 0) << 0 << "32  $20";
    // From the first cell to the last in one step, so one event for the whole jump and not one for
    // each cell passed.
    QTest::newRow("Ctrl+End goes to the last cell")
        << QPoint(0, 0) << QKeyCombination(ctrl, Qt::Key_End) << QPoint(15, 13) << 1 << "255  $FF";
    QTest::newRow("Home goes to the first column")
        << QPoint(9, 2) << QKeyCombination(Qt::Key_Home) << QPoint(0, 2) << 1 << "64  $40";
    // With Ctrl the arrow moves the view, not the current cell; copyChangesNothing relies on this
    // to scroll its cell out of sight.
    QTest::newRow("Ctrl+Down scrolls, moves nothing, no event")
        << QPoint(9, 2) << QKeyCombination(ctrl, Qt::Key_Down) << QPoint(9, 2) << 0 << "73  $49";
}

void tst_GridPage::keyboard()
{
    QFETCH(QPoint, start);
    QFETCH(QKeyCombination, key);
    QFETCH(QPoint, end);
    QFETCH(int, clicks);
    QFETCH(QString, code);

    openOnGridPage();
    testsupport::clickCell(grid(), start.x(), start.y());
    // Made after the click that sets the starting cell, so it counts just what the key raises.
    QSignalSpy spy(grid(), &CharGrid::clicked);
    testsupport::keyClick(grid(), key.key(), key.keyboardModifiers());
    QCOMPARE(current(), end);
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(codeText(), code);
}

void tst_GridPage::wheel_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("code");
    // A wheel step moves the current cell by a row and does not merely scroll: from (3, 2) it goes
    // to (3, 3), and 32 + 48 + 3 = 83.
    QTest::newRow("a step down makes the next row current")
        << QPoint(3, 2) << -120 << QPoint(3, 3) << 1 << "83  $53";
    QTest::newRow("a step up makes the previous row current")
        << QPoint(3, 2) << 120 << QPoint(3, 1) << 1 << "51  $33";
    // At the last row the step must neither wrap around nor raise an event for the cell that
    // stays.
    QTest::newRow("a step down on row 13 does nothing")
        << QPoint(3, 13) << -120 << QPoint(3, 13) << 0 << "243  $F3";
    QTest::newRow("a step up on row 0 does nothing") << QPoint(3, 0) << 120 << QPoint(3, 0) << 0 << "35  $23";
}

void tst_GridPage::wheel()
{
    QFETCH(QPoint, start);
    QFETCH(int, delta);
    QFETCH(QPoint, end);
    QFETCH(int, clicks);
    QFETCH(QString, code);

    openOnGridPage();
    testsupport::clickCell(grid(), start.x(), start.y());
    // The click that sets the start is over by now, so a count of 1 means the wheel's own event.
    QSignalSpy spy(grid(), &CharGrid::clicked);
    sendWheel(delta);
    QCOMPARE(current(), end);
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(codeText(), code);
}

void tst_GridPage::currentCellStaysInView_data()
{
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QStringList>("sizes"); // typed into the size box one after another
    QTest::addColumn<QSize>("window"); // the window's size after the last one; invalid: unchanged
    // Several sizes in one row check that the cell is brought back into view after each change and
    // not just after the last. At 36 points a cell is 62 pixels, at 72 points 125.
    QTest::newRow("the last cell as the cells grow") << QPoint(15, 13) << QStringList {"36", "72"} << QSize();
    QTest::newRow("a cell in the middle as the cells grow") << QPoint(8, 7) << QStringList {"48"} << QSize();
    QTest::newRow("the last cell, grown and shrunk again")
        << QPoint(15, 13) << QStringList {"72", "8"} << QSize();
    // Growing cells and a shrinking window push the last cell out in two different ways, so the
    // view is checked after each of them.
    QTest::newRow("the last cell as the cells grow and the window narrows")
        << QPoint(15, 13) << QStringList {"28"} << QSize(420, 300);
    QTest::newRow("the first cell as the cells grow") << QPoint(0, 0) << QStringList {"72"} << QSize();
}

// The cell the readout describes stays in sight whatever size the cells or the view take; it stays
// current and nothing is raised.
void tst_GridPage::currentCellStaysInView()
{
    QFETCH(QPoint, cell);
    QFETCH(QStringList, sizes);
    QFETCH(QSize, window);

    TTyposcopeF *w = openOnGridPage();
    testsupport::clickCell(grid(), cell.x(), cell.y());
    QCOMPARE(current(), cell);
    // Kept to show later that bringing the cell into view did not change what the readout says.
    const QString code = codeText();
    QSignalSpy clicks(grid(), &CharGrid::clicked);
    for (const QString &size : sizes) {
        typeSize(size);
        // The whole cell has to lie in the viewport, not just a corner of it. The check is
        // repeated for a while because scrolling may follow the change of size.
        QTRY_VERIFY(grid()->viewport()->rect().contains(grid()->cellRect(cell.x(), cell.y())));
    }
    if (window.isValid()) {
        w->resize(window);
        // The view gets its new size only after the window has been laid out again, hence another
        // check that waits.
        QTRY_VERIFY(grid()->viewport()->rect().contains(grid()->cellRect(cell.x(), cell.y())));
    }
    QCOMPARE(current(), cell);
    QCOMPARE(codeText(), code);
    QCOMPARE(clicks.count(), 0);
}

void tst_GridPage::oneCellUpdatePerStep_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cell");
    // Every row starts from the stored default, 13 points in 22 px cells.
    QTest::newRow("the up button steps 13 to 14") << Step::UpButton << "14" << 25;
    QTest::newRow("the down button steps 13 to 12") << Step::DownButton << "12" << 21;
    QTest::newRow("the Up key steps 13 to 14") << Step::UpKey << "14" << 25;
    QTest::newRow("the Down key steps 13 to 12") << Step::DownKey << "12" << 21;
    // 132 points are 176 pixels; the margin 52.8 becomes 53 and the cell 229.
    QTest::newRow("a digit typed after 13") << Step::TypeDigit << "132" << 229;
    // One point is 1.33 pixels, taken as 1, and its margin of 0.3 rounds to nothing, so the cell
    // is a single pixel.
    QTest::newRow("Backspace after 13") << Step::Backspace << "1" << 1;
    QTest::newRow("an emptied box shows 0") << Step::EmptyBox << "0" << 0;
}

void tst_GridPage::oneCellUpdatePerStep()
{
    QFETCH(Step, step);
    QFETCH(QString, text);
    QFETCH(int, cell);

    openOnGridPage();
    QCOMPARE(sizeBox()->text(), QStringLiteral("13"));
    // Both spies start once the window is open and the default is in place, so they count the one
    // step that follows.
    QSignalSpy layouts(grid(), &CharGrid::rowsLaidOut);
    QSignalSpy changes(sizeBox(), &SizeBox::changed);
    QLineEdit *edit = sizeBox()->editor();
    edit->setFocus();
    // The text cursor goes behind the 13 without selecting it, so that the digit is added to it
    // and Backspace takes away the 3. A selection would make either key replace the whole number.
    edit->end(false);
    switch (step) {
    case Step::UpButton:
        testsupport::clickAt(sizeBox()->upButton());
        break;
    case Step::DownButton:
        testsupport::clickAt(sizeBox()->downButton());
        break;
    case Step::UpKey:
        testsupport::keyClick(edit, Qt::Key_Up);
        break;
    case Step::DownKey:
        testsupport::keyClick(edit, Qt::Key_Down);
        break;
    case Step::TypeDigit:
        testsupport::keyClicks(edit, QStringLiteral("2"));
        break;
    case Step::Backspace:
        testsupport::keyClick(edit, Qt::Key_Backspace);
        break;
    case Step::EmptyBox:
        // Selecting all empties the box with one key. Deleting digit by digit would pass through
        // size 1 and cause a second layout.
        edit->selectAll();
        testsupport::keyClick(edit, Qt::Key_Backspace);
        break;
    }
    QCOMPARE(sizeBox()->text(), text);
    QCOMPARE(cellSize(), QSize(cell, cell));
    // Buttons, keys and typing all have to reach the grid through a single update; two would mean
    // that the step and the changed text each laid it out.
    QCOMPARE(layouts.count(), 1);
    // The emptied box is written back once ("0"); a box that already shows the size is not.
    QCOMPARE(changes.count(), step == Step::EmptyBox ? 2 : 1);
}

void tst_GridPage::familyChoiceKeepsCellSize()
{
    openOnGridPage();
    const auto *readout = m_fixture->control<Label>("CharST");
    QSignalSpy layouts(grid(), &CharGrid::rowsLaidOut);
    QSignalSpy clicks(grid(), &CharGrid::clicked);

    chooseFamily(QStringLiteral("DejaVu Serif"));
    QCOMPARE(grid()->fontObject().name(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(readout->fontObject().name(), QStringLiteral("DejaVu Serif"));
    // Only the family is passed on to the readout: its own height and its bold style stay,
    // whatever the grid's size.
    QCOMPARE(readout->fontObject().height(), -13);
    QVERIFY(readout->fontObject().style().testFlag(platform::FontStyle::Bold));
    // With auto-fit on, the same square size is set again.
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(cellSize(), QSize(22, 22));
    // Choosing a family leaves the current cell alone, so no click is raised and the readout's
    // code is still that of the first cell.
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(codeText(), QStringLiteral("32  $20"));
}

void tst_GridPage::autoFitOffKeepsCells()
{
    openOnGridPage();
    auto *button = m_fixture->control<QToolButton>("ToolButton10");
    QVERIFY(button->isChecked());
    QCOMPARE(cellSize(), QSize(22, 22));

    testsupport::clickAt(button);
    QVERIFY(!button->isChecked());
    // Made once auto-fit is off. The size and the family that follow reach the grid's font but
    // must cause no layout at all, though typing 36 changes the size twice.
    QSignalSpy layouts(grid(), &CharGrid::rowsLaidOut);
    typeSize(QStringLiteral("36"));
    chooseFamily(QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(grid()->fontObject().height(), -48);
    QCOMPARE(cellSize(), QSize(22, 22));
    QCOMPARE(layouts.count(), 0);

    testsupport::clickAt(button);
    QVERIFY(button->isChecked());
    // Switching on applies the font in force at that moment: 36 points are 48 pixels, the margin
    // 14.4 becomes 14, and the cell is 62. One layout is enough for that.
    QCOMPARE(cellSize(), QSize(62, 62));
    QCOMPARE(layouts.count(), 1);
}

void tst_GridPage::autoFitButtonShowsStoredState_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QSize>("cells");
    // An empty array means that no file is written, so this row tests the program's own default.
    QTest::newRow("no settings file: on") << QByteArray() << true << QSize(22, 22);
    QTest::newRow("stored on") << QByteArray("[Grid]\r\nAutoFeet=1\r\n") << true << QSize(22, 22);
    // Off from the start: the cells keep the grid's first size, 30 wide and 24 high.
    QTest::newRow("stored off stays off") << QByteArray("[Grid]\r\nAutoFeet=0\r\n") << false << QSize(30, 24);
}

void tst_GridPage::autoFitButtonShowsStoredState()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, on);
    QFETCH(QSize, cells);

    if (!settings.isEmpty()) m_fixture->writeSettings(settings);
    TTyposcopeF *w = m_fixture->openWindow(false);
    auto *button = m_fixture->control<QToolButton>("ToolButton10");
    QCOMPARE(button->isChecked(), on);
    // The tool button and the action describe one state and have to agree from the start, not just
    // after a first click.
    QCOMPARE(w->findChild<QAction *>(QStringLiteral("CellAutoFeetA"))->isChecked(), on);
    QCOMPARE(cellSize(), cells);

    // The state holds across a restart, and the button still shows it.
    QVERIFY(w->close());
    QVERIFY(m_fixture->readSettings().contains(on ? "AutoFeet=1" : "AutoFeet=0"));
    // Called without settings, so the window reads the file that has just been written and not a
    // new one.
    openOnGridPage();
    // The earlier pointer belongs to the closed window, so the button is looked up again.
    button = m_fixture->control<QToolButton>("ToolButton10");
    QCOMPARE(button->isChecked(), on);
    typeSize(QStringLiteral("20"));
    // A working check of the state beyond what the button shows: with auto-fit on, 20 points give
    // 35 pixels; with it off, the first size of 30 by 24 survives both the restart and the new
    // size.
    QCOMPARE(cellSize(), on ? QSize(35, 35) : cells);
}

void tst_GridPage::autoFitButtonFlipsBoth()
{
    TTyposcopeF *w = openOnGridPage();
    auto *button = m_fixture->control<QToolButton>("ToolButton10");
    QVERIFY(button->isChecked());

    // Off: a new size leaves the cells.
    testsupport::clickAt(button);
    QVERIFY(!button->isChecked());
    typeSize(QStringLiteral("20"));
    // The font is at 20 points and the cells are still those of 13. The next click has to make up
    // for the change missed meanwhile, which gives 35.
    QCOMPARE(cellSize(), QSize(22, 22));
    // On: the cells follow at once.
    testsupport::clickAt(button);
    QVERIFY(button->isChecked());
    QCOMPARE(cellSize(), QSize(35, 35));
    // Two more clicks bring the same state back.
    testsupport::clickAt(button);
    QVERIFY(!button->isChecked());
    typeSize(QStringLiteral("13"));
    // The same the other way round: the smaller size does not shrink the cells until auto-fit is
    // on again, so a pass does not depend on the cells growing.
    QCOMPARE(cellSize(), QSize(35, 35));
    testsupport::clickAt(button);
    QVERIFY(button->isChecked());
    QCOMPARE(cellSize(), QSize(22, 22));

    QVERIFY(w->close());
    QVERIFY(m_fixture->readSettings().contains("AutoFeet=1"));
}

void tst_GridPage::hugeSizesLeaveWindowResponsive_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("99999 points") << "99999";
    // At the ends of the 32-bit range, points times 96 no longer fits 32 bits, so these rows show
    // whether the calculation holds out there. The smallest value also has no positive counterpart
    // in 32 bits.
    QTest::newRow("the largest 32-bit size") << "2147483647";
    QTest::newRow("the smallest 32-bit size") << "-2147483648";
}

void tst_GridPage::hugeSizesLeaveWindowResponsive()
{
    QFETCH(QString, typed);

    TTyposcopeF *w = openOnGridPage();
    // The first cell is made current while the cells still have their usual size; afterwards one
    // cell is larger than the whole view.
    testsupport::clickCell(grid(), 0, 0);
    typeSize(typed);
    QCOMPARE(sizeBox()->text(), typed);
    // A lower bound instead of an exact size. 99999 points are already 133332 pixels before the
    // margin is added, and a result that had wrapped round to a small or negative number would
    // fail.
    QVERIFY(grid()->defaultRowHeight() > 100000);
    QCOMPARE(grid()->defaultColWidth(), grid()->defaultRowHeight());
    // Grabbing the whole window forces it to be painted with these cells, so painting that loops
    // over huge areas or overflows would show here.
    const QImage shot = w->grab().toImage();
    QCOMPARE(shot.size(), w->size() * shot.devicePixelRatio());

    // The cells are far larger than the view; the keys still move through them and the readout follows.
    testsupport::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(current(), QPoint(15, 13));
    QCOMPARE(codeText(), QStringLiteral("255  $FF"));
    QVERIFY(!grid()->viewport()->grab().isNull());

    // A usual size must bring the usual cells back, so nothing of the huge values may be left
    // behind.
    typeSize(QStringLiteral("13"));
    QCOMPARE(cellSize(), QSize(22, 22));
}

void tst_GridPage::copyCurrentCharacter_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("copied");
    const QKeyCombination ctrlC(Qt::ControlModifier, Qt::Key_C);
    const QKeyCombination ctrlInsert(Qt::ControlModifier, Qt::Key_Insert);
    // The space is a character like the others and must be copied as such, not trimmed away or
    // taken for an empty cell.
    QTest::newRow("1252: the space") << 1252 << 32 << ctrlC << " ";
    QTest::newRow("1252: A") << 1252 << 65 << ctrlC << "A";
    QTest::newRow("1252: 128 is the euro sign") << 1252 << 128 << ctrlC << QStringLiteral("\u20AC");
    // Copied as U+00A0, not turned into an ordinary space on its way to the clipboard.
    QTest::newRow("1252: 160 is a no-break space") << 1252 << 160 << ctrlC << QStringLiteral("\u00A0");
    QTest::newRow("1252: 255 is y with diaeresis") << 1252 << 255 << ctrlC << QStringLiteral("\u00FF");
    QTest::newRow("1252: Ctrl+Insert copies too") << 1252 << 128 << ctrlInsert << QStringLiteral("\u20AC");
    QTest::newRow("1251: the space") << 1251 << 32 << ctrlC << " ";
    QTest::newRow("1251: A") << 1251 << 65 << ctrlC << "A";
    QTest::newRow("1251: 128 is Serbian Dje") << 1251 << 128 << ctrlC << QStringLiteral("\u0402");
    QTest::newRow("1251: 160 is a no-break space") << 1251 << 160 << ctrlC << QStringLiteral("\u00A0");
    QTest::newRow("1251: 255 is Cyrillic ya") << 1251 << 255 << ctrlC << QStringLiteral("\u044F");
    QTest::newRow("1251: Ctrl+Insert copies too") << 1251 << 255 << ctrlInsert << QStringLiteral("\u044F");
}

void tst_GridPage::copyCurrentCharacter()
{
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, copied);

    // Replaces the page from init before the window opens, so this window takes it for the
    // system's.
    platform::setAnsiCodePageForTesting(codePage);
    openOnGridPage();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text goes in first, so a copy that did nothing is noticed and cannot pass on what an
    // earlier row left there.
    clipboard->setText(QStringLiteral("before"));
    testsupport::clickCell(grid(), cellOf(code).x(), cellOf(code).y());
    testsupport::keyClick(grid(), key.key(), key.keyboardModifiers());
    QCOMPARE(clipboard->text(), copied);
    // Some platforms keep a second clipboard for the selection. Where there is one it has to get
    // the same text; elsewhere there is nothing to check.
    if (clipboard->supportsSelection()) QCOMPARE(clipboard->text(QClipboard::Selection), copied);
    // What is copied is what the readout shows.
    QCOMPARE(charText(), copied);
}

void tst_GridPage::copySymbolFontCharacter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("copied");
    // The private-use character is F000 plus the byte: 41 gives F041 and E9 gives F0E9. The page
    // stays 1252 in this test and must not have a say, even for the space at 20.
    QTest::newRow("A's byte") << 0x41 << QStringLiteral("\uF041");
    QTest::newRow("a byte above the ASCII half") << 0xE9 << QStringLiteral("\uF0E9");
    QTest::newRow("the space's byte") << 0x20 << QStringLiteral("\uF020");
}

void tst_GridPage::copySymbolFontCharacter()
{
    QFETCH(int, code);
    QFETCH(QString, copied);

    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << kSymbolFamily);
    openOnGridPage();
    chooseFamily(kSymbolFamily);
    // Confirms that the family was recognised as one drawn through its symbol table. If it were
    // not, the copied characters would be wrong for a reason that the last comparison does not
    // show.
    QCOMPARE(grid()->fontObject().byteDrawing(), platform::ByteDrawing::SymbolTable);
    testsupport::clickCell(grid(), cellOf(code).x(), cellOf(code).y());
    testsupport::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void tst_GridPage::readoutFollowsSymbolFamilyChange()
{
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << kSymbolFamily);
    openOnGridPage();
    chooseFamily(kSymbolFamily);
    testsupport::clickCell(grid(), cellOf(0x41).x(), cellOf(0x41).y());
    // The current cell is the same before and after the change of family, and no click comes in
    // between, so the readout has to be rewritten by the change itself.
    QCOMPARE(charText(), QStringLiteral("\uF041"));
    // Choosing a plain family keeps the code and shows it through the code page again.
    chooseFamily(QStringLiteral("DejaVu Sans"));
    QCOMPARE(charText(), QStringLiteral("A"));
    QCOMPARE(codeText(), QStringLiteral("65  $41"));
}

void tst_GridPage::cellAndReadoutDrawTheFontsGlyph_data()
{
    // The expected character is the one that addresses the glyph in the font's own table, which
    // for fonts drawn by byte is not what the code page makes of the code. The test looks the
    // glyph up by it and compares pixels.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shownAs"); // the character the family addresses the code's glyph by
    QTest::addColumn<bool>("hasGlyph"); // false: the font's missing-glyph box

    const QString dejaVu = QStringLiteral("DejaVu Sans");
    // Format characters, which a text layout hides. The test's Latin-1 font has visible glyphs for
    // the marks and joiners.
    const QString latin1 = QStringLiteral("Typoscope Test Latin1");
    // A layout would drop these characters and leave the cell empty; the rows ask for the font's
    // own glyph to be drawn in spite of that.
    QTest::newRow("soft hyphen under 1252") << dejaVu << 1252 << 0xAD << u"\u00AD"_s << true;
    QTest::newRow("soft hyphen under 1251") << dejaVu << 1251 << 0xAD << u"\u00AD"_s << true;
    QTest::newRow("left-to-right mark under 1255") << latin1 << 1255 << 0xFD << u"\u200E"_s << true;
    QTest::newRow("right-to-left mark under 1255") << latin1 << 1255 << 0xFE << u"\u200F"_s << true;
    QTest::newRow("zero-width non-joiner under 1256") << latin1 << 1256 << 0x9D << u"\u200C"_s << true;
    QTest::newRow("zero-width joiner under 1256") << latin1 << 1256 << 0x9E << u"\u200D"_s << true;
    // Families drawn by byte, whatever the code page.
    QTest::newRow("(3,0) font, A's byte under 1251") << kSymbolFamily << 1251 << 0x41 << u"\uF041"_s << true;
    QTest::newRow("(3,0) font, byte E9 under 1252") << kSymbolFamily << 1252 << 0xE9 << u"\uF0E9"_s << true;
    QTest::newRow("(3,0) font, a byte it lacks") << kSymbolFamily << 1251 << 0xC0 << u"\uF0C0"_s << false;
    QTest::newRow("byte-encoded font, C1 byte 80 under 1252")
        << u"Typoscope Test Bytes"_s << 1252 << 0x80 << u"\u0080"_s << true;
    QTest::newRow("byte-encoded font, byte AD under 1251")
        << u"Typoscope Test Bytes"_s << 1251 << 0xAD << u"\u00AD"_s << true;
    // Compare the text font's row for the same byte and page further down: there E9 is U+0439 by
    // the page, here U+00E9 by the byte.
    QTest::newRow("byte-encoded font, byte E9 under 1251")
        << u"Typoscope Test Bytes"_s << 1251 << 0xE9 << u"\u00E9"_s << true;
    // A Latin-1 text font stays a text font: the code page decides.
    QTest::newRow("Latin-1 text font, soft hyphen under 1252")
        << u"Typoscope Test Latin1"_s << 1252 << 0xAD << u"\u00AD"_s << true;
    QTest::newRow("Latin-1 text font, byte E9 under 1252")
        << u"Typoscope Test Latin1"_s << 1252 << 0xE9 << u"\u00E9"_s << true;
    QTest::newRow("Latin-1 text font, byte E9 under 1251 is a letter it lacks")
        << u"Typoscope Test Latin1"_s << 1251 << 0xE9 << u"\u0439"_s << false;
    // The byte-encoded symbol fonts of fonts-urw-base35, and a text font of the same set.
    QTest::newRow("Standard Symbols PS, byte C0 under 1251")
        << u"Standard Symbols PS"_s << 1251 << 0xC0 << u"\u00C0"_s << true;
    QTest::newRow("Standard Symbols PS, byte C5 under 1252")
        << u"Standard Symbols PS"_s << 1252 << 0xC5 << u"\u00C5"_s << true;
    QTest::newRow("D050000L, byte 80 under 1252") << u"D050000L"_s << 1252 << 0x80 << u"\u0080"_s << true;
    QTest::newRow("D050000L, byte 8D under 1252") << u"D050000L"_s << 1252 << 0x8D << u"\u008D"_s << true;
    QTest::newRow("D050000L, byte AD under 1251") << u"D050000L"_s << 1251 << 0xAD << u"\u00AD"_s << true;
    // A text font of the same set as the symbol fonts above, so the decision cannot rest on where
    // a font comes from: C0 is U+0410 here and U+00C0 in Standard Symbols PS.
    QTest::newRow("C059 stays a text font under 1251") << u"C059"_s << 1251 << 0xC0 << u"\u0410"_s << true;
    QTest::newRow("C059, soft hyphen under 1252") << u"C059"_s << 1252 << 0xAD << u"\u00AD"_s << true;
    // Glyphs that would cross their cell's edges at the view's usual place and fit inside it.
    QTest::newRow("C059, g's descender") << u"C059"_s << 1252 << 0x67 << u"g"_s << true;
    QTest::newRow("C059, C cedilla") << u"C059"_s << 1252 << 0xC7 << u"\u00C7"_s << true;
    QTest::newRow("DejaVu Serif, O grave, taller than the readout's line")
        << u"DejaVu Serif"_s << 1252 << 0xD2 << u"\u00D2"_s << true;
    QTest::newRow("DejaVu Sans, low line, deeper than the readout's line")
        << dejaVu << 1252 << 0x5F << u"_"_s << true;
    // Combining marks whose ink DejaVu Sans puts wholly left of the pen.
    QTest::newRow("DejaVu Sans, grave under 1258") << dejaVu << 1258 << 0xCC << u"\u0300"_s << true;
    QTest::newRow("DejaVu Sans, hook above under 1258") << dejaVu << 1258 << 0xD2 << u"\u0309"_s << true;
    QTest::newRow("DejaVu Sans, tilde under 1258") << dejaVu << 1258 << 0xDE << u"\u0303"_s << true;
    QTest::newRow("DejaVu Sans, acute under 1258") << dejaVu << 1258 << 0xEC << u"\u0301"_s << true;
    QTest::newRow("DejaVu Sans, dot below under 1258") << dejaVu << 1258 << 0xF2 << u"\u0323"_s << true;
}

// The grid cell and the readout of a code show the glyph the font maps to the character the code
// stands for in that family, read from their pixels.
void tst_GridPage::cellAndReadoutDrawTheFontsGlyph()
{
    QFETCH(QString, family);
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(QString, shownAs);
    QFETCH(bool, hasGlyph);
    if (!QFontDatabase::hasFamily(family)) QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");
    platform::setAnsiCodePageForTesting(codePage);
    QStringList families = testsupport::fixedFamilyReports();
    // Some rows use families from the fixed list and others do not; adding one twice would break
    // the exact match in chooseFamily.
    if (!families.contains(family)) families << family;
    platform::setFamilyReportsForTesting(families);
    openOnGridPage();
    chooseFamily(family);
    const QFont gridFont = grid()->fontObject().toQFont();
    // The glyph is found without any help from the grid, by asking the font itself. Index 0 is the
    // missing-glyph box, so the check below confirms that the installed font has, or lacks, the
    // character as the row assumes.
    const QList<quint32> glyphs = QRawFont::fromFont(gridFont).glyphIndexesForString(shownAs);
    QCOMPARE(glyphs.size(), 1);
    QCOMPARE(glyphs.first() != 0, hasGlyph);

    auto *readout = m_fixture->control<Label>("CharST");
    testsupport::clickCell(grid(), cellOf(code).x(), cellOf(code).y());
    // The contents rectangle leaves out the label's frame, which would otherwise count as ink.
    const QImage readoutImage = readout->grab(readout->contentsRect()).toImage();
    const QImage readoutInk = inkOf(readoutImage);
    QVERIFY(!readoutInk.isNull());
    // Compared pixel for pixel. The background is read from the label's image and the pen from its
    // palette, so the reference glyph is smoothed against the same colours.
    QCOMPARE(readoutInk,
        glyphInk(readout->font(), glyphs.first(), readoutImage.pixelColor(0, 0),
            readout->palette().color(readout->foregroundRole())));

    // The cell again, not current: in the grid's own colours.
    testsupport::clickCell(grid(), 0, 0);
    const QPalette &gridColours = grid()->viewport()->palette();
    const QRect cell = grid()->cellRect(cellOf(code).x(), cellOf(code).y());
    const QImage cellInk = inkOf(grid()->viewport()->grab(cell).toImage());
    QVERIFY(!cellInk.isNull());
    // A character the family lacks shows its missing-glyph box on the tint of a gap.
    const QColor ground = gridColours.color(hasGlyph ? QPalette::Base : QPalette::Button);
    QCOMPARE(cellInk, glyphInk(gridFont, glyphs.first(), ground, gridColours.color(QPalette::Text)));
}

void tst_GridPage::gapsAreToldApart_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 1.5") << 1.5;
    QTest::newRow("scale 2") << 2.0;
}

// Under 1251 the test's Latin-1 font lacks the letter at E9, and the page leaves 98 undefined: both
// show the font's missing-glyph box, but only a character the family lacks has the tint, on whole
// device pixels up to the grid line, and the name line says which gap it is.
void tst_GridPage::gapsAreToldApart()
{
    QFETCH(qreal, scale);
    const QString family = u"Typoscope Test Latin1"_s;
    platform::setAnsiCodePageForTesting(1251);
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << family);
    openOnGridPage();
    chooseFamily(family);
    QWidget *viewport = grid()->viewport();
    // The image has scale times as many pixels as the viewport. With the device pixel ratio set,
    // the viewport paints as it would on such a screen, and no real one is needed.
    QImage image(viewport->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    viewport->render(&image);
    // Painting is done, so the image is treated from here on as plain device pixels.
    image.setDevicePixelRatio(1);
    const QPalette &colours = viewport->palette();
    // If the theme had one colour for both, the comparisons below could not tell a gap from an
    // ordinary cell.
    QVERIFY(colours.color(QPalette::Button) != colours.color(QPalette::Base));

    // The top device row of each cell, from its first device pixel to the grid line, the last device
    // pixel of its pitch.
    const auto groundOf = [&](int code) {
        const QRect cell = grid()->cellRect(cellOf(code).x(), cellOf(code).y());
        const int top = qRound(cell.top() * scale);
        // right() is the last pixel inside the cell, the next one is the grid line, and right() +
        // 2 starts the next cell. For a 22 pixel cell at 0 and scale 1.5, 23 * 1.5 = 34.5 rounds
        // to 35, so the line's last device pixel is 34.
        const int line = qRound((cell.right() + 2) * scale) - 1;
        // A set keeps each colour once, so an evenly filled row gives a set of one. A half-tinted
        // pixel at a fractional scale would add a second colour.
        QSet<QRgb> seen;
        for (int x = qRound(cell.left() * scale); x < line; ++x)
            seen.insert(image.pixel(x, top));
        return std::pair(seen, image.pixel(line, top));
    };
    const QRgb silver = qRgb(192, 192, 192);
    // The lacking letter has the tint right up to the line. The undefined 98 and the ordinary A
    // have the plain ground, so 98 differs from E9 by its ground alone.
    QCOMPARE(groundOf(0xE9), std::pair(QSet<QRgb> {colours.color(QPalette::Button).rgb()}, silver));
    QCOMPARE(groundOf(0x98), std::pair(QSet<QRgb> {colours.color(QPalette::Base).rgb()}, silver));
    QCOMPARE(groundOf(0x41), std::pair(QSet<QRgb> {colours.color(QPalette::Base).rgb()}, silver));

    auto *name = m_fixture->control<QLabel>("CharNameST");
    // The name line makes the same distinction in words: for E9 it names the family and the
    // character, for 98 the code page.
    testsupport::clickCell(grid(), cellOf(0xE9).x(), cellOf(0xE9).y());
    QCOMPARE(name->text(), u"not in Typoscope Test Latin1: U+0439 CYRILLIC SMALL LETTER SHORT I"_s);
    testsupport::clickCell(grid(), cellOf(0x98).x(), cellOf(0x98).y());
    QCOMPARE(name->text(), u"undefined in 1251"_s);
}

void tst_GridPage::glyphsStayClearOfTheCellEdges_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("code");
    // C059's descenders reach below its cells at their usual place, 2 px under the cell's top plus
    // the font's Windows ascent; j's hook also reaches left of the pen.
    for (const qreal scale : {1.0, 2.0}) {
        for (const QChar c : u"\u0192\u201E\u00B5\u00C7\u00B8gjpqy"_s) {
            // The conversion to uchar keeps codes above 127 positive; as a signed char they could
            // become negative, and cellOf would give a cell outside the grid.
            const int code = uchar(platform::toAnsi(QString(c)).at(0));
            // The scale is part of the row's name, as each character comes up once at each scale.
            QTest::addRow("%s at scale %g", QString(c).toUtf8().constData(), scale) << scale << code;
        }
    }
}

// Every cell's outermost device pixels stay clear of ink for glyphs that fit inside, on a screen at
// either scale: ink there is what a glyph cut by the cell's edge leaves.
void tst_GridPage::glyphsStayClearOfTheCellEdges()
{
    QFETCH(qreal, scale);
    QFETCH(int, code);
    if (!QFontDatabase::hasFamily(u"C059"_s)) QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << u"C059"_s);
    openOnGridPage();
    chooseFamily(u"C059"_s);
    // The claim that the glyphs fit holds for this cell size, so it is pinned here; a different
    // default size would otherwise give misleading failures below.
    QCOMPARE(cellSize(), QSize(22, 22));
    QWidget *viewport = grid()->viewport();
    QImage image(viewport->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    viewport->render(&image);
    image.setDevicePixelRatio(1);

    // The cell's device pixels: all of its pitch but the grid line's one.
    const QRect logical = grid()->cellRect(cellOf(code).x(), cellOf(code).y());
    // The size plus one is the pitch with the grid line, and after scaling one device pixel is
    // taken off for the line. A 22 pixel cell gives 22 at scale 1 and 2 * 23 - 1 = 45 at scale 2.
    const QRect cell(logical.topLeft() * scale, (logical.size() + QSize(1, 1)) * scale - QSize(1, 1));
    // The plain ground is the right reference because the font has glyphs for these characters; a
    // gap would have its tint in all the edge pixels.
    const QRgb base = viewport->palette().color(QPalette::Base).rgb();
    QVERIFY(!inkOf(image.copy(cell), base).isNull());
    // The top and bottom rows first, then the left and right columns below. A single pixel of
    // another colour fails, even a faint one from a smoothed edge.
    for (int x = cell.left(); x <= cell.right(); ++x) {
        QCOMPARE(image.pixel(x, cell.top()), base);
        QCOMPARE(image.pixel(x, cell.bottom()), base);
    }
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        QCOMPARE(image.pixel(cell.left(), y), base);
        QCOMPARE(image.pixel(cell.right(), y), base);
    }
}

// The grid out of sight loads no font for a family chosen meanwhile; once it shows, the name line
// says that the family lacks the readout's character.
void tst_GridPage::gapOfAFamilyChosenOutOfSightIsToldWhenTheGridShows()
{
    const QString family = u"Typoscope Test Latin1"_s;
    platform::setAnsiCodePageForTesting(1251);
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << family);
    openOnGridPage();
    auto *name = m_fixture->control<QLabel>("CharNameST");
    // The family in use at first has this letter, so the name line starts without the "not in" and
    // the later text can only come from the change of family.
    testsupport::clickCell(grid(), cellOf(0xE9).x(), cellOf(0xE9).y());
    QCOMPARE(name->text(), u"U+0439 CYRILLIC SMALL LETTER SHORT I"_s);

    auto *pages = m_fixture->control<PageControl>("MainPC");
    // The grid is hidden before the family is chosen. The order matters: with the grid in view the
    // gap could be told at once, and the test would not reach the case it is for.
    testsupport::clickAt(pages->tabButton(0));
    chooseFamily(family);
    testsupport::clickAt(pages->tabButton(1));
    // Waits for the text, since it may be written shortly after the page has appeared. No cell is
    // clicked, so showing the grid has to be enough.
    QTRY_COMPARE(name->text(), u"not in Typoscope Test Latin1: U+0439 CYRILLIC SMALL LETTER SHORT I"_s);
    QCOMPARE(name->toolTip(), name->text());
}

// The window opens on the Text page and names the grid's character only when the grid shows: the
// name line is there as the page first shows, not one frame later.
void tst_GridPage::nameLineIsWrittenAsTheGridFirstShows()
{
    m_fixture->openWindow();
    auto *pages = m_fixture->control<PageControl>("MainPC");
    // Makes sure that the grid has not been in view yet; if the window opened on the Grid page,
    // the name would have been written already.
    QCOMPARE(pages->activePage(), m_fixture->control<QWidget>("TextTS"));
    auto *name = m_fixture->control<QLabel>("CharNameST");
    testsupport::clickAt(pages->tabButton(1));
    // A plain comparison on purpose: one that waits would also accept a name that arrives with a
    // later frame.
    QCOMPARE(name->text(), u"U+0020 SPACE"_s);
    QCOMPARE(name->toolTip(), name->text());
    // The label must also have got its width in the same step, or the name would be cut off as the
    // page first shows.
    QVERIFY(name->width() >= name->sizeHint().width());
}

void tst_GridPage::copyChangesNothing()
{
    openOnGridPage();
    // With cells of 62 pixels the rows no longer all fit in the view, so there is something to
    // scroll.
    typeSize(QStringLiteral("36"));
    testsupport::clickCell(grid(), 2, 1);
    // Scroll the current cell out of view without moving it.
    for (int step = 0; step < 3; ++step)
        testsupport::keyClick(grid(), Qt::Key_Down, Qt::ControlModifier);
    const int top = grid()->verticalScrollBar()->value();
    // Without this the test could pass in a window tall enough to show all the rows, where copying
    // has nothing to scroll back.
    QVERIFY(top > 1);
    const QString character = charText();
    const QString code = codeText();
    QSignalSpy clicks(grid(), &CharGrid::clicked);

    // Both shortcuts are used while the cell is out of sight. It is at column 2 of row 1, code 32
    // + 16 + 2 = 50, which is the digit 2.
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_Insert})
        testsupport::keyClick(grid(), key, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2"));
    QCOMPARE(current(), QPoint(2, 1));
    // Copying reads the current cell without bringing it into view. A scroll position that changed
    // would mean that the copy had gone through the same path as a move.
    QCOMPARE(grid()->verticalScrollBar()->value(), top);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(charText(), character);
    QCOMPARE(codeText(), code);
    QVERIFY(grid()->hasFocus());
}

void tst_GridPage::copyInTextViewsCopiesTheirSelection_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("copied");
    // The expected text is also the length of the selection: the test selects as many characters
    // from the start of the view as this text has.
    QTest::newRow("the sample text") << "SampleTextM"
                                     << "Sample Text";
    QTest::newRow("the character list") << "AllCharsM"
                                        << "!\"#";
}

void tst_GridPage::copyInTextViewsCopiesTheirSelection()
{
    QFETCH(QString, view);
    QFETCH(QString, copied);

    TTyposcopeF *w = openOnGridPage();
    // The grid's current cell is now A, so if the shortcut still went to the grid, the clipboard
    // would hold "A" and not the selection.
    testsupport::clickCell(grid(), 1, 2);
    testsupport::clickAt(m_fixture->control<PageControl>("MainPC")->tabButton(0));
    QWidget *memo = m_fixture->controlWidget(view.toLatin1());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    testsupport::clickAt(memo);
    QTRY_VERIFY(memo->hasFocus());
    // Keys go to the window and from there to the focused view, as on a real keyboard. Ctrl+Home
    // undoes the cursor position left by the click, so the selection starts at the first
    // character.
    QTest::keyClick(w->windowHandle(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < copied.size(); ++i)
        QTest::keyClick(w->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // The grid has kept its cell although the text view handled Home, Right and the copy.
    QCOMPARE(codeText(), QStringLiteral("65  $41"));
}

TYPOSCOPE_TEST_MAIN(tst_GridPage)
#include "tst_gridpage.moc"
