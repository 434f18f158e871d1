/*
 * Drives a CharGrid inside a real top-level window with mouse, key and wheel events, then checks
 * its current cell, scroll position, clicked signals and painted pixels. init() gives each test or
 * data row a new window with the grid between two line edits, fixed colours and a 600 x 400
 * viewport in which the starting 16 x 14 cells fit without scrolling. Tests that need scrolling
 * shrink the viewport first, then place the current cell with selectCell(), and start their signal
 * spy after that because the placing click raises clicked itself. Mouse and key events enter
 * through the window, so Qt's own focus and shortcut dispatch is part of what is tested. Painting
 * is checked on an image grabbed from the viewport.
 */
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// The colours are fixed and all different, so a single pixel tells a cell's background, text,
// highlight and grid line apart, whatever the platform's own palette is.
const QColor kBase(255, 255, 255);
const QColor kText(0, 0, 0);
const QColor kHighlight(0, 0, 160);
const QColor kHighlightedText(255, 255, 0);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

// The top-level window around the grid; it records the keys the grid passes on (bare modifier
// presses aside).
class Window : public QWidget
{
public:
    // Holds presses that reached the window because the grid left them unhandled. An empty list
    // after a key press therefore means that the grid, or another widget or shortcut, consumed it.
    QList<QKeyCombination> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // QTest presses the modifier keys one by one before the main key. Without this filter
        // Ctrl+Tab would be recorded as two entries, Control first, and the comparison with a
        // single expected key would fail.
        if (!QList<int> {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}.contains(event->key()))
            keys.append(event->keyCombination());
    }
};

} // namespace

class tst_CharGrid : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        // Qt Test calls initMain() before it creates the application object, which is when the
        // platform plugin is chosen. A platform already set in the environment is kept, so the
        // same tests can run on a real display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    // Qt Test runs the slots in the order of declaration, so this test runs before any other test
    // here has given a grid a font.
    void drawsTheSameAfterFontsAreLetGo();
    void init();
    void cleanup();
    void cellGeometry_data();
    void cellGeometry();
    void scrollRange_data();
    void scrollRange();
    void pressDragRelease();
    void clickingTheCurrentCellRaisesAgain();
    void pressBeyondTheGrid_data();
    void pressBeyondTheGrid();
    void doubleClickRaisesOnce();
    void clickShowsPartlyVisibleCellWhole();
    void zeroSizedCells();
    void keyboard_data();
    void keyboard();
    void otherKeysGoToTheWindow_data();
    void otherKeysGoToTheWindow();
    void copyKeysBelongToTheGrid_data();
    void copyKeysBelongToTheGrid();
    void tabMovesFocusOn();
    void wheel_data();
    void wheel();
    void wheelOverScrollBarMovesRow();
    void nothingElseRaisesClicked();
    void everyRowHeightSettingLaysOutAgain();
    void countsKeepCurrentCellInside();
    void paintsCellsLinesAndBackground_data();
    void paintsCellsLinesAndBackground();
    void focusRectangleOnlyWithFocus();
    void textIsInsetAndClipped_data();
    void textIsInsetAndClipped();
    void hugeFontPaints_data();
    void hugeFontPaints();

private:
    // Events sent to this handle take the normal route: a mouse event goes to the widget under the
    // position, a key to the widget with focus. Positions must be in window coordinates, which is
    // what windowPos() supplies.
    QWindow *window() const { return m_window->windowHandle(); }
    QPoint windowPos(QPoint viewportPos) const
    {
        return m_grid->viewport()->mapTo(m_window.get(), viewportPos);
    }
    QPoint cellCentre(int col, int row) const;
    bool setViewportSize(QSize size);
    bool selectCell(int col, int row, int left = 0, int top = 0);
    void sendWheel(int delta);
    QImage grabViewport() const;
    void fillWithCodes();
    int left() const { return m_grid->horizontalScrollBar()->value(); }
    int top() const { return m_grid->verticalScrollBar()->value(); }

    std::unique_ptr<Window> m_window;
    // The window owns these three widgets as their parent. The pointers are valid from init()
    // until cleanup() deletes the window and must not be deleted separately.
    CharGrid *m_grid = nullptr;
    QLineEdit *m_before = nullptr;
    QLineEdit *m_after = nullptr;
};

void tst_CharGrid::init()
{
    m_window = std::make_unique<Window>();
    m_window->resize(900, 760);
    // Creation order sets the tab order: m_before, the grid, m_after. tabMovesFocusOn() depends on
    // it, so a widget added in between would change where Tab leads.
    m_before = new QLineEdit(m_window.get());
    m_before->setGeometry(0, 0, 100, 20);
    m_grid = new CharGrid(m_window.get());
    m_grid->move(0, 30);
    m_after = new QLineEdit(m_window.get());
    m_after->setGeometry(0, 700, 100, 20);
    QPalette colours = m_grid->palette();
    colours.setColor(QPalette::Base, kBase);
    colours.setColor(QPalette::Text, kText);
    colours.setColor(QPalette::Highlight, kHighlight);
    colours.setColor(QPalette::HighlightedText, kHighlightedText);
    m_grid->setPalette(colours);
    m_window->show();
    m_window->activateWindow(); // without a window manager (Xvfb) nothing else activates it
    QVERIFY(testsupport::waitUntilActive(m_window.get()));
    // Cells of 30 x 24 px with their lines take 496 x 350 px, so this size shows the whole grid
    // and leaves a margin on the right and below for tests of the empty background.
    QVERIFY(setViewportSize(QSize(600, 400)));
    // Focus starts outside the grid so that a test can see a mouse press bring it there, and so
    // that no focus rectangle is painted unless a test asks for one.
    m_before->setFocus();
    QTRY_VERIFY(m_before->hasFocus());
}

void tst_CharGrid::cleanup()
{
    m_window.reset();
}

QPoint tst_CharGrid::cellCentre(int col, int row) const
{
    // cellRect() depends on the scroll position, so the result holds only until the grid scrolls
    // or its cells change size. For a 30 x 24 cell the point lies 15 px right of and 12 px below
    // its corner.
    const QRect cell = m_grid->cellRect(col, row);
    return windowPos(cell.topLeft() + QPoint(cell.width() / 2, cell.height() / 2));
}

bool tst_CharGrid::setViewportSize(QSize size)
{
    // Scroll bars come and go with the size (through a posted layout request), so a few rounds
    // may be needed.
    for (int round = 0; round < 4; ++round) {
        // Adds the amount by which the viewport misses the wanted size to the size of the whole
        // widget, which leaves room for the frame and scroll bars. If a bar appears after one
        // round, the viewport is too small by its thickness and the next round adds that.
        m_grid->resize(m_grid->size() + size - m_grid->viewport()->size());
        QCoreApplication::sendPostedEvents();
    }
    // False means the size did not settle within the rounds. Callers wrap the call in QVERIFY,
    // because the scroll positions they expect hold for the exact size only.
    return m_grid->viewport()->size() == size;
}

// Clicks a cell that is fully visible at the given scroll position, then starts counting afresh.
bool tst_CharGrid::selectCell(int col, int row, int left, int top)
{
    // Scrolling comes before cellCentre(), which would otherwise give the place the cell had
    // before. A scroll bar clamps values outside its range, so the cell size and the viewport size
    // must be set earlier still.
    m_grid->horizontalScrollBar()->setValue(left);
    m_grid->verticalScrollBar()->setValue(top);
    QTest::mouseClick(window(), Qt::LeftButton, {}, cellCentre(col, row));
    // The scroll position is compared as well, because a click on a partly visible cell scrolls it
    // into view and the test would then start from another position than it asked for. The
    // parameters hide left() and top(), hence this->.
    return m_grid->col() == col && m_grid->row() == row && this->left() == left && this->top() == top;
}

void tst_CharGrid::sendWheel(int delta)
{
    // In a scrolled grid this cell can lie above the viewport: with top row 9 its y is negative.
    // The event still arrives because it is sent straight to the viewport and not looked up by
    // position.
    const QPoint pos = m_grid->cellRect(1, 1).center();
    // The pixel delta is left null and the movement is in the angle delta, as with an ordinary
    // mouse wheel, where 120 is one notch.
    QWheelEvent event(pos, m_grid->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_grid->viewport(), &event);
}

QImage tst_CharGrid::grabViewport() const
{
    // RGB32 has no transparency and is also the format of the image that textIsInsetAndClipped()
    // draws for comparison, so the two can be compared directly.
    return m_grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void tst_CharGrid::fillWithCodes()
{
    // Gives each cell of the 16 x 14 grid one byte of its own, from 32 in the first cell to 32 +
    // 16 * 13 + 15 = 255 in the last. Tests rely on the formula: column 1, row 2 holds 65, "A",
    // and column 4, row 3 holds 84, "T".
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 16; ++col)
            m_grid->setCell(col, row, QByteArray(1, char(32 + 16 * row + col)));
    }
}

void tst_CharGrid::cellGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scrolledRows");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("first cell at the corner") << 30 << 24 << 0 << 0 << 0 << QRect(0, 0, 30, 24);
    // A cell starts at its index times the cell size plus one for the line: x = 2 * (30 + 1) = 62,
    // y = 1 * (24 + 1) = 25. The line itself is not part of the rectangle.
    QTest::newRow("each cell followed by a one pixel line")
        << 30 << 24 << 0 << 2 << 1 << QRect(62, 25, 30, 24);
    QTest::newRow("last cell") << 30 << 24 << 0 << 15 << 13 << QRect(465, 325, 30, 24);
    QTest::newRow("square cells") << 22 << 22 << 0 << 3 << 4 << QRect(69, 92, 22, 22);
    QTest::newRow("0 px cells leave only their lines") << 0 << 0 << 0 << 5 << 3 << QRect(5, 3, 0, 0);
    // If the sizes were used as they are, the step would be -6 px across and 0 px down. Taken as
    // 0, they leave a step of 1 px, so column 2, row 6 starts at (2, 6).
    QTest::newRow("negative sizes lay out as 0") << -7 << -1 << 0 << 2 << 6 << QRect(2, 6, 0, 0);
    QTest::newRow("scrolled view starts at the top visible row")
        << 100 << 100 << 3 << 1 << 4 << QRect(101, 101, 100, 100);
    // The row offset counts from the top visible row and may be negative: (1 - 3) * 101 = -202.
    QTest::newRow("rows above the view lie above it")
        << 100 << 100 << 3 << 0 << 1 << QRect(0, -202, 100, 100);
}

void tst_CharGrid::cellGeometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, scrolledRows);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QRect, rect);

    m_grid->setDefaultColWidth(width);
    m_grid->setDefaultRowHeight(height);
    // The scroll range follows from the cell size, so this has to come after the height is set.
    // With 24 px rows everything fits and the value would be clamped to 0; the check below catches
    // that.
    m_grid->verticalScrollBar()->setValue(scrolledRows);
    QCOMPARE(top(), scrolledRows);
    QCOMPARE(m_grid->cellRect(col, row), rect);
}

void tst_CharGrid::scrollRange_data()
{
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<int>("maxLeft");
    QTest::addColumn<int>("maxTop");
    // 30 x 24 cells: 16 columns need 16 * 31 - 1 = 495 px, 14 rows 14 * 25 - 1 = 349 px.
    QTest::newRow("all cells fit: no scrolling") << -1 << QSize(600, 400) << 0 << 0;
    QTest::newRow("the last grid lines may be cut") << -1 << QSize(495, 349) << 0 << 0;
    QTest::newRow("one pixel short: one cell to scroll") << -1 << QSize(494, 348) << 1 << 1;
    // Six columns need 6 * 31 - 1 = 185 px and seven need 216, so 190 px shows 6 whole ones and 16
    // - 6 = 10 remain to scroll. Five rows need 124 px and six need 149, so 135 px leaves 14 - 5 =
    // 9.
    QTest::newRow("6 by 5 fully visible cells") << -1 << QSize(190, 135) << 10 << 9;
    QTest::newRow("0 px cells fit in a small view") << 0 << QSize(20, 20) << 0 << 0;
    // No cell fits whole, yet the view counts as showing one, which gives 16 - 1 = 15 and 14 - 1 =
    // 13. The size is the largest 32-bit int, so adding the line's pixel to it needs wider
    // arithmetic in the layout.
    QTest::newRow("cells larger than the view scroll to the last cell")
        << 2147483647 << QSize(200, 150) << 15 << 13;
}

void tst_CharGrid::scrollRange()
{
    QFETCH(int, cellSize);
    QFETCH(QSize, viewport);
    QFETCH(int, maxLeft);
    QFETCH(int, maxTop);

    if (cellSize >= 0) {
        m_grid->setDefaultColWidth(cellSize);
        m_grid->setDefaultRowHeight(cellSize);
    }
    QVERIFY(setViewportSize(viewport));
    QCOMPARE(m_grid->horizontalScrollBar()->maximum(), maxLeft);
    QCOMPARE(m_grid->verticalScrollBar()->maximum(), maxTop);
    // A bar shows exactly when there is something to scroll. The viewport sizes in the table are
    // what is left once the bars have taken their space.
    QCOMPARE(m_grid->horizontalScrollBar()->isVisible(), maxLeft > 0);
    QCOMPARE(m_grid->verticalScrollBar()->isVisible(), maxTop > 0);

    // Scrolled to the end, the last cell is in view.
    m_grid->horizontalScrollBar()->setValue(maxLeft);
    m_grid->verticalScrollBar()->setValue(maxTop);
    // The top-left corner is enough to check, since the largest cells never fit into the view as a
    // whole.
    QVERIFY(m_grid->viewport()->rect().contains(m_grid->cellRect(15, 13).topLeft()));
}

void tst_CharGrid::pressDragRelease()
{
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    // Pressing makes the cell current and takes the focus at once, but clicked waits for the
    // release. A listener therefore hears of the final cell and not of those passed on the way.
    QTest::mousePress(window(), Qt::LeftButton, {}, cellCentre(1, 1));
    QVERIFY(m_grid->hasFocus());
    QCOMPARE(m_grid->col(), 1);
    QCOMPARE(m_grid->row(), 1);
    QCOMPARE(clicks.count(), 0);

    QTest::mouseMove(window(), cellCentre(3, 2));
    QCOMPARE(m_grid->col(), 3);
    QCOMPARE(m_grid->row(), 2);
    QTest::mouseMove(window(), cellCentre(4, 5));
    QCOMPARE(m_grid->col(), 4);
    QCOMPARE(m_grid->row(), 5);
    QCOMPARE(clicks.count(), 0);

    // The release comes over another cell than the last move did, which shows that the release
    // position itself is used to set the current cell before clicked is raised.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, cellCentre(6, 7));
    QCOMPARE(m_grid->col(), 6);
    QCOMPARE(m_grid->row(), 7);
    QCOMPARE(clicks.count(), 1);

    // Moving afterwards, with the button up, changes nothing.
    QTest::mouseMove(window(), cellCentre(9, 9));
    QCOMPARE(m_grid->col(), 6);
    QCOMPARE(m_grid->row(), 7);
}

void tst_CharGrid::clickingTheCurrentCellRaisesAgain()
{
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    QTest::mouseClick(window(), Qt::LeftButton, {}, cellCentre(0, 0));
    QCOMPARE(clicks.count(), 1);
    QTest::mouseClick(window(), Qt::LeftButton, {}, cellCentre(0, 0));
    QCOMPARE(clicks.count(), 2);
    // Shift does not extend or alter anything: the click selects and raises clicked like a plain
    // one.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(7, 3));
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(m_grid->col(), 7);
    QCOMPARE(m_grid->row(), 3);
}

void tst_CharGrid::pressBeyondTheGrid_data()
{
    QTest::addColumn<QPoint>("pos");
    // Cells span 495 x 349 px of the 600 x 400 view.
    QTest::newRow("right of the last column") << QPoint(560, 40);
    QTest::newRow("below the last row") << QPoint(40, 380);
    QTest::newRow("beyond both") << QPoint(560, 380);
}

void tst_CharGrid::pressBeyondTheGrid()
{
    QFETCH(QPoint, pos);
    // The starting cell is neither the first nor the last, so a position wrongly clamped to an
    // edge of the grid would show up as a changed column or row.
    QVERIFY(selectCell(2, 3));
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    // Moving by 3 px stays outside the cells, so the press, the move and the release all miss
    // them. None of the three may fall back to the nearest cell.
    QTest::mousePress(window(), Qt::LeftButton, {}, windowPos(pos));
    QTest::mouseMove(window(), windowPos(pos + QPoint(-3, -3)));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, windowPos(pos + QPoint(-3, -3)));
    QCOMPARE(m_grid->col(), 2);
    QCOMPARE(m_grid->row(), 3);
    QCOMPARE(clicks.count(), 0);
}

void tst_CharGrid::doubleClickRaisesOnce()
{
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    // A double click consists of two presses and two releases. Raising clicked at both releases
    // would give 2 here.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, cellCentre(5, 6));
    QCOMPARE(m_grid->col(), 5);
    QCOMPARE(m_grid->row(), 6);
    QCOMPARE(clicks.count(), 1);
}

void tst_CharGrid::clickShowsPartlyVisibleCellWhole()
{
    // 5 rows fit whole in 135 px; the sixth shows its top 10 px.
    QVERIFY(setViewportSize(QSize(190, 135)));
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    // The point (40, 130) lies in column 1, which covers x from 31 to 60, and in row 5, which
    // starts at y = 125. Scrolling by one row is enough to show that row whole, so the top becomes
    // 1 and the column position stays.
    QTest::mouseClick(window(), Qt::LeftButton, {}, windowPos(QPoint(40, 130)));
    QCOMPARE(m_grid->col(), 1);
    QCOMPARE(m_grid->row(), 5);
    QCOMPARE(top(), 1);
    QCOMPARE(left(), 0);
    QCOMPARE(clicks.count(), 1);
}

void tst_CharGrid::zeroSizedCells()
{
    m_grid->setDefaultColWidth(0);
    m_grid->setDefaultRowHeight(0);
    QVERIFY(setViewportSize(QSize(100, 100)));

    // Only the 16 x 14 px of grid lines remain, silver on the background.
    const QImage image = grabViewport();
    QCOMPARE(image.pixelColor(0, 0), kSilver);
    QCOMPARE(image.pixelColor(15, 13), kSilver);
    QCOMPARE(image.pixelColor(16, 5), kBase);
    QCOMPARE(image.pixelColor(5, 14), kBase);

    QSignalSpy clicks(m_grid, &CharGrid::clicked);
    QTest::mouseClick(window(), Qt::LeftButton, {}, windowPos(QPoint(50, 50)));
    QCOMPARE(clicks.count(), 0);
    // Focus was in m_before until the click above. That click hit no cell, but it must still have
    // moved the focus to the grid for this key to arrive.
    QTest::keyClick(window(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_grid->col(), 15);
    QCOMPARE(m_grid->row(), 13);
    QCOMPARE(clicks.count(), 1);
}

void tst_CharGrid::keyboard_data()
{
    // Points hold a column in x and a row in y, not pixels. Rows that start near the end of the
    // grid also need a scrolled start view, because selectCell() accepts only a cell that is
    // already fully visible there.
    QTest::addColumn<QPoint>("start"); // column, row
    QTest::addColumn<QPoint>("startView"); // left column, top row
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QPoint>("endView");
    QTest::addColumn<int>("clicks");

    // The view shows 6 x 5 whole cells: a page is 5 columns or 4 rows; it scrolls to column 10, row 9.
    const Qt::KeyboardModifier ctrl = Qt::ControlModifier;
    QTest::newRow("Down moves one row")
        << QPoint(2, 1) << QPoint(0, 0) << QKeyCombination(Qt::Key_Down) << QPoint(2, 2) << QPoint(0, 0) << 1;
    QTest::newRow("Up moves one row")
        << QPoint(2, 1) << QPoint(0, 0) << QKeyCombination(Qt::Key_Up) << QPoint(2, 0) << QPoint(0, 0) << 1;
    QTest::newRow("Right moves one column") << QPoint(2, 1) << QPoint(0, 0) << QKeyCombination(Qt::Key_Right)
                                            << QPoint(3, 1) << QPoint(0, 0) << 1;
    QTest::newRow("Left moves one column")
        << QPoint(2, 1) << QPoint(0, 0) << QKeyCombination(Qt::Key_Left) << QPoint(1, 1) << QPoint(0, 0) << 1;
    QTest::newRow("Shift+Down moves like Down")
        << QPoint(2, 1) << QPoint(0, 0) << QKeyCombination(Qt::ShiftModifier, Qt::Key_Down) << QPoint(2, 2)
        << QPoint(0, 0) << 1;
    QTest::newRow("Up on row 0 stays and raises nothing")
        << QPoint(2, 0) << QPoint(0, 0) << QKeyCombination(Qt::Key_Up) << QPoint(2, 0) << QPoint(0, 0) << 0;
    QTest::newRow("Left on column 0 stays and raises nothing")
        << QPoint(0, 3) << QPoint(0, 0) << QKeyCombination(Qt::Key_Left) << QPoint(0, 3) << QPoint(0, 0) << 0;
    QTest::newRow("Down on row 13 stays and raises nothing")
        << QPoint(2, 13) << QPoint(0, 9) << QKeyCombination(Qt::Key_Down) << QPoint(2, 13) << QPoint(0, 9)
        << 0;
    QTest::newRow("Right on column 15 stays and raises nothing")
        << QPoint(15, 2) << QPoint(10, 0) << QKeyCombination(Qt::Key_Right) << QPoint(15, 2) << QPoint(10, 0)
        << 0;
    // Rows 0 to 4 are whole at the top position 0. Row 5 becomes whole with the top at 1, and the
    // view goes no further than that.
    QTest::newRow("Down past the last whole row scrolls just one row")
        << QPoint(2, 4) << QPoint(0, 0) << QKeyCombination(Qt::Key_Down) << QPoint(2, 5) << QPoint(0, 1) << 1;
    QTest::newRow("Left past the first visible column scrolls just one column")
        << QPoint(4, 1) << QPoint(4, 0) << QKeyCombination(Qt::Key_Left) << QPoint(3, 1) << QPoint(3, 0) << 1;
    // A page is one row less than the 5 whole ones, so that one row stays in view as context. The
    // cell and the view both move by 4: row 1 to 5, top 0 to 4.
    QTest::newRow("Page Down moves and scrolls a page of rows")
        << QPoint(2, 1) << QPoint(0, 0) << QKeyCombination(Qt::Key_PageDown) << QPoint(2, 5) << QPoint(0, 4)
        << 1;
    // Row 11 plus a page would be 15, so the move is cut to row 13. It still counts as a move and
    // raises clicked once, unlike the next case where nothing changes.
    QTest::newRow("Page Down near the end stops at row 13")
        << QPoint(2, 11) << QPoint(0, 9) << QKeyCombination(Qt::Key_PageDown) << QPoint(2, 13) << QPoint(0, 9)
        << 1;
    QTest::newRow("Page Down on row 13 raises nothing")
        << QPoint(2, 13) << QPoint(0, 9) << QKeyCombination(Qt::Key_PageDown) << QPoint(2, 13) << QPoint(0, 9)
        << 0;
    QTest::newRow("Page Up moves and scrolls a page of rows")
        << QPoint(2, 13) << QPoint(0, 9) << QKeyCombination(Qt::Key_PageUp) << QPoint(2, 9) << QPoint(0, 5)
        << 1;
    QTest::newRow("Page Up near the top stops at row 0")
        << QPoint(2, 2) << QPoint(0, 0) << QKeyCombination(Qt::Key_PageUp) << QPoint(2, 0) << QPoint(0, 0)
        << 1;
    QTest::newRow("Page Up on row 0 raises nothing")
        << QPoint(2, 0) << QPoint(0, 0) << QKeyCombination(Qt::Key_PageUp) << QPoint(2, 0) << QPoint(0, 0)
        << 0;
    // Columns page like rows, by 6 - 1 = 5: column 1 to 6, left column 0 to 5.
    QTest::newRow("Ctrl+Right moves and scrolls a page of columns")
        << QPoint(1, 2) << QPoint(0, 0) << QKeyCombination(ctrl, Qt::Key_Right) << QPoint(6, 2)
        << QPoint(5, 0) << 1;
    QTest::newRow("Ctrl+Left moves and scrolls a page of columns")
        << QPoint(15, 2) << QPoint(10, 0) << QKeyCombination(ctrl, Qt::Key_Left) << QPoint(10, 2)
        << QPoint(5, 0) << 1;
    QTest::newRow("Ctrl+Right near the end stops at column 15")
        << QPoint(12, 2) << QPoint(10, 0) << QKeyCombination(ctrl, Qt::Key_Right) << QPoint(15, 2)
        << QPoint(10, 0) << 1;
    QTest::newRow("Ctrl+Left on column 0 raises nothing")
        << QPoint(0, 2) << QPoint(0, 0) << QKeyCombination(ctrl, Qt::Key_Left) << QPoint(0, 2) << QPoint(0, 0)
        << 0;
    QTest::newRow("Home goes to the first column of the row")
        << QPoint(13, 3) << QPoint(10, 0) << QKeyCombination(Qt::Key_Home) << QPoint(0, 3) << QPoint(0, 0)
        << 1;
    QTest::newRow("Home on column 0 raises nothing")
        << QPoint(0, 3) << QPoint(0, 0) << QKeyCombination(Qt::Key_Home) << QPoint(0, 3) << QPoint(0, 0) << 0;
    QTest::newRow("End goes to the last column of the row")
        << QPoint(2, 3) << QPoint(0, 0) << QKeyCombination(Qt::Key_End) << QPoint(15, 3) << QPoint(10, 0)
        << 1;
    QTest::newRow("Ctrl+Home goes to the first cell")
        << QPoint(12, 11) << QPoint(8, 7) << QKeyCombination(ctrl, Qt::Key_Home) << QPoint(0, 0)
        << QPoint(0, 0) << 1;
    QTest::newRow("Ctrl+End goes to the last cell")
        << QPoint(1, 1) << QPoint(0, 0) << QKeyCombination(ctrl, Qt::Key_End) << QPoint(15, 13)
        << QPoint(10, 9) << 1;
    QTest::newRow("Ctrl+End on the last cell raises nothing")
        << QPoint(15, 13) << QPoint(10, 9) << QKeyCombination(ctrl, Qt::Key_End) << QPoint(15, 13)
        << QPoint(10, 9) << 0;
    QTest::newRow("Ctrl+Page Up goes to the top visible row")
        << QPoint(3, 7) << QPoint(0, 5) << QKeyCombination(ctrl, Qt::Key_PageUp) << QPoint(3, 5)
        << QPoint(0, 5) << 1;
    // The bottom whole row is the top row plus 5 - 1, here 5 + 4 = 9. The row cut off below it
    // does not count, so the view need not scroll.
    QTest::newRow("Ctrl+Page Down goes to the bottom whole row")
        << QPoint(3, 5) << QPoint(0, 5) << QKeyCombination(ctrl, Qt::Key_PageDown) << QPoint(3, 9)
        << QPoint(0, 5) << 1;
    QTest::newRow("Ctrl+Page Down on the bottom whole row raises nothing")
        << QPoint(3, 9) << QPoint(0, 5) << QKeyCombination(ctrl, Qt::Key_PageDown) << QPoint(3, 9)
        << QPoint(0, 5) << 0;
    // Ctrl with Up or Down moves the view alone. The current cell does not change, so clicked is
    // not raised.
    QTest::newRow("Ctrl+Up scrolls a row and keeps the cell")
        << QPoint(3, 7) << QPoint(0, 5) << QKeyCombination(ctrl, Qt::Key_Up) << QPoint(3, 7) << QPoint(0, 4)
        << 0;
    QTest::newRow("Ctrl+Down scrolls a row and keeps the cell")
        << QPoint(3, 5) << QPoint(0, 5) << QKeyCombination(ctrl, Qt::Key_Down) << QPoint(3, 5) << QPoint(0, 6)
        << 0;
    QTest::newRow("Ctrl+Down may scroll the cell out of view")
        << QPoint(3, 0) << QPoint(0, 0) << QKeyCombination(ctrl, Qt::Key_Down) << QPoint(3, 0) << QPoint(0, 1)
        << 0;
    QTest::newRow("Ctrl+Up at the top does nothing")
        << QPoint(3, 2) << QPoint(0, 0) << QKeyCombination(ctrl, Qt::Key_Up) << QPoint(3, 2) << QPoint(0, 0)
        << 0;
    QTest::newRow("Ctrl+Down at the end of the range does nothing")
        << QPoint(3, 12) << QPoint(0, 9) << QKeyCombination(ctrl, Qt::Key_Down) << QPoint(3, 12)
        << QPoint(0, 9) << 0;
}

void tst_CharGrid::keyboard()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, startView);
    QFETCH(QKeyCombination, key);
    QFETCH(QPoint, end);
    QFETCH(QPoint, endView);
    QFETCH(int, clicks);

    // The viewport must have its final size before selectCell() scrolls: in the full-size view
    // both scroll ranges are 0 and the start view could not be reached.
    QVERIFY(setViewportSize(QSize(190, 135)));
    QVERIFY(selectCell(start.x(), start.y(), startView.x(), startView.y()));
    QSignalSpy spy(m_grid, &CharGrid::clicked);

    QTest::keyClick(window(), key.key(), key.keyboardModifiers());
    QCOMPARE(QPoint(m_grid->col(), m_grid->row()), end);
    QCOMPARE(QPoint(left(), top()), endView);
    QCOMPARE(spy.count(), clicks);
    // The grid has to consume its navigation keys even when they change nothing, such as Up on row
    // 0. Otherwise the window would receive them at the edges of the grid and not elsewhere.
    QVERIFY(m_window->keys.isEmpty());
}

void tst_CharGrid::otherKeysGoToTheWindow_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("a letter") << QKeyCombination(Qt::Key_A);
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Return") << QKeyCombination(Qt::Key_Return);
    // Down belongs to the grid alone, with Shift or with Ctrl, but not with Alt.
    QTest::newRow("Alt+Down") << QKeyCombination(Qt::AltModifier, Qt::Key_Down);
    QTest::newRow("Ctrl+Tab") << QKeyCombination(Qt::ControlModifier, Qt::Key_Tab);
}

void tst_CharGrid::otherKeysGoToTheWindow()
{
    QFETCH(QKeyCombination, key);
    QVERIFY(selectCell(4, 4));
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    QTest::keyClick(window(), key.key(), key.keyboardModifiers());
    // Comparing the whole list checks that the key arrived exactly once and with its modifiers
    // intact.
    QCOMPARE(m_window->keys, QList<QKeyCombination> {key});
    QCOMPARE(m_grid->col(), 4);
    QCOMPARE(m_grid->row(), 4);
    QCOMPARE(clicks.count(), 0);
}

void tst_CharGrid::copyKeysBelongToTheGrid_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+C") << QKeyCombination(Qt::ControlModifier, Qt::Key_C);
    QTest::newRow("Ctrl+Insert") << QKeyCombination(Qt::ControlModifier, Qt::Key_Insert);
}

void tst_CharGrid::copyKeysBelongToTheGrid()
{
    QFETCH(QKeyCombination, key);
    fillWithCodes();
    // A shortcut of the window on the same key does not take it from the grid.
    auto *windowAction = new QAction(m_window.get());
    windowAction->setShortcut(QKeySequence(key));
    m_window->addAction(windowAction);
    QSignalSpy triggered(windowAction, &QAction::triggered);
    // Column 1, row 2 holds the "A" that the clipboard is expected to contain.
    QVERIFY(selectCell(1, 2));
    QSignalSpy clicks(m_grid, &CharGrid::clicked);
    // Both data rows copy the same letter, so without this text a result left over from the first
    // would let the second pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::keyClick(window(), key.key(), key.keyboardModifiers());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("A"));
    QCOMPARE(triggered.count(), 0);
    QVERIFY(m_window->keys.isEmpty());
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(m_grid->col(), 1);
    QCOMPARE(m_grid->row(), 2);
}

void tst_CharGrid::tabMovesFocusOn()
{
    QVERIFY(selectCell(4, 4));
    QVERIFY(m_grid->hasFocus());
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    QTest::keyClick(window(), Qt::Key_Tab);
    QVERIFY(m_after->hasFocus());
    // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so both are given here.
    // Leaving the grid and coming back must keep the current cell and raise nothing.
    QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(m_grid->hasFocus());
    QCOMPARE(m_grid->col(), 4);
    QCOMPARE(m_grid->row(), 4);
    QCOMPARE(clicks.count(), 0);
}

void tst_CharGrid::wheel_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startTop");
    QTest::addColumn<QList<int>>("deltas"); // 120 is one notch up, -120 one notch down
    QTest::addColumn<int>("endRow");
    QTest::addColumn<int>("endTop");
    QTest::addColumn<int>("clicks");

    // The view shows 5 whole rows.
    QTest::newRow("a notch down makes the next row current") << 2 << 0 << QList<int> {-120} << 3 << 0 << 1;
    QTest::newRow("a notch up makes the previous row current") << 2 << 0 << QList<int> {120} << 1 << 0 << 1;
    QTest::newRow("a notch up on row 0 does nothing") << 0 << 0 << QList<int> {120} << 0 << 0 << 0;
    QTest::newRow("a notch down on row 13 does nothing") << 13 << 9 << QList<int> {-120} << 13 << 9 << 0;
    // Less than a notch is remembered until it adds up: -60 and -60 make -120, one step down.
    // Dropping the remainder would leave high-resolution wheels without effect.
    QTest::newRow("two half notches make one step") << 2 << 0 << QList<int> {-60, -60} << 3 << 0 << 1;
    QTest::newRow("half a notch does nothing yet") << 2 << 0 << QList<int> {-60} << 2 << 0 << 0;
    // One event of -240 holds two notches. They are taken as two separate steps, and each raises
    // clicked.
    QTest::newRow("a double notch moves two rows, one event each")
        << 2 << 0 << QList<int> {-240} << 4 << 0 << 2;
    QTest::newRow("moving past the last whole row scrolls") << 4 << 0 << QList<int> {-120} << 5 << 1 << 1;
    // Three notches from row 12: the first reaches row 13 and raises clicked, the other two find
    // no further row and raise nothing, so the count is 1.
    QTest::newRow("stepping down past row 13 stops there") << 12 << 9 << QList<int> {-360} << 13 << 9 << 1;
}

void tst_CharGrid::wheel()
{
    QFETCH(int, startRow);
    QFETCH(int, startTop);
    QFETCH(QList<int>, deltas);
    QFETCH(int, endRow);
    QFETCH(int, endTop);
    QFETCH(int, clicks);

    QVERIFY(setViewportSize(QSize(190, 135)));
    QVERIFY(selectCell(3, startRow, 0, startTop));
    QSignalSpy spy(m_grid, &CharGrid::clicked);

    // Each delta is an event of its own, so the grid has to carry partial notches over from one to
    // the next.
    for (int delta : deltas)
        sendWheel(delta);
    QCOMPARE(m_grid->col(), 3);
    QCOMPARE(m_grid->row(), endRow);
    QCOMPARE(top(), endTop);
    QCOMPARE(spy.count(), clicks);
}

void tst_CharGrid::wheelOverScrollBarMovesRow()
{
    QVERIFY(setViewportSize(QSize(190, 135)));
    QVERIFY(selectCell(3, 2));
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    QScrollBar *bar = m_grid->verticalScrollBar();
    const QPoint pos = bar->rect().center();
    QWheelEvent event(pos, bar->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // A scroll bar would normally answer the wheel by scrolling the view. Sent to the bar itself,
    // the event must change the current row from 2 to 3 as it does over the cells, and the top row
    // must stay 0.
    QApplication::sendEvent(bar, &event);
    QCOMPARE(m_grid->row(), 3);
    QCOMPARE(top(), 0);
    QCOMPARE(clicks.count(), 1);
}

void tst_CharGrid::everyRowHeightSettingLaysOutAgain()
{
    QSignalSpy layouts(m_grid, &CharGrid::rowsLaidOut);
    // The grid starts with rows 24 px high, so neither of the first two calls changes anything,
    // yet both must raise rowsLaidOut. The column width below has no part in this signal.
    m_grid->setDefaultRowHeight(24);
    m_grid->setDefaultRowHeight(24);
    m_grid->setDefaultRowHeight(0);
    QCOMPARE(layouts.count(), 3);
    m_grid->setDefaultColWidth(40);
    QCOMPARE(layouts.count(), 3);
}

void tst_CharGrid::nothingElseRaisesClicked()
{
    // The cell at column 3, row 3 falls outside when the grid shrinks to 2 x 2 below. The current
    // cell is then forced to move, and even that must not raise clicked, which is reserved for
    // user input.
    QVERIFY(selectCell(3, 3));
    QSignalSpy clicks(m_grid, &CharGrid::clicked);

    fillWithCodes();
    m_grid->setFontObject(platform::FontObject(QStringLiteral("DejaVu Sans"), -20));
    m_grid->setDefaultRowHeight(26);
    m_grid->setDefaultColWidth(26);
    m_grid->setDefaultColWidth(26);
    m_grid->setColCount(2);
    m_grid->setRowCount(2);
    QCOMPARE(clicks.count(), 0);
}

void tst_CharGrid::countsKeepCurrentCellInside()
{
    fillWithCodes();
    QVERIFY(selectCell(9, 12));

    // Column 9 and row 12 no longer exist, so the current cell moves to the last column and row
    // left: 5 - 1 = 4 and 4 - 1 = 3.
    m_grid->setColCount(5);
    m_grid->setRowCount(4);
    QCOMPARE(m_grid->col(), 4);
    QCOMPARE(m_grid->row(), 3);

    // Cells that stay in the grid keep their text when it grows again.
    m_grid->setColCount(16);
    m_grid->setRowCount(14);
    QCOMPARE(m_grid->cell(4, 3), QByteArray("T"));
    QCOMPARE(m_grid->cell(0, 1), QByteArray("0"));
    // This cell was cut off by the smaller counts, and its text went with it: it comes back empty
    // when the grid grows again.
    QCOMPARE(m_grid->cell(9, 12), QByteArray());
}

void tst_CharGrid::paintsCellsLinesAndBackground_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("line");
    QTest::newRow("silver lines on white") << kBase << kSilver;
    // Silver lines would vanish on a silver background, so grey is expected for that one. The
    // other two rows keep silver, on a light and on a dark background.
    QTest::newRow("grey lines on a silver background") << kSilver << kGrey;
    QTest::newRow("silver lines on a dark background") << QColor(20, 20, 20) << kSilver;
}

void tst_CharGrid::paintsCellsLinesAndBackground()
{
    QFETCH(QColor, base);
    QFETCH(QColor, line);
    QPalette colours = m_grid->palette();
    colours.setColor(QPalette::Base, base);
    m_grid->setPalette(colours);
    QVERIFY(selectCell(2, 1));
    // With the focus elsewhere no focus rectangle is drawn, while the current cell keeps its
    // highlight.
    m_before->setFocus();

    const QImage image = grabViewport();
    QCOMPARE(image.pixelColor(m_grid->cellRect(2, 1).center()), kHighlight);
    QCOMPARE(image.pixelColor(m_grid->cellRect(5, 5).center()), base);
    // Each 30 x 24 cell is followed by its line: columns at x = 30, 61, ..., rows at y = 24, 49, ...
    QCOMPARE(image.pixelColor(30, 10), line);
    QCOMPARE(image.pixelColor(61, 100), line);
    QCOMPARE(image.pixelColor(100, 24), line);
    // The last row and column have their line too: 14 * 25 - 1 = 349 and 16 * 31 - 1 = 495. The
    // background starts one pixel further on.
    QCOMPARE(image.pixelColor(100, 349), line);
    QCOMPARE(image.pixelColor(495, 100), line);
    // Beyond the last column and below the last row: the background.
    QCOMPARE(image.pixelColor(496, 100), base);
    QCOMPARE(image.pixelColor(599, 10), base);
    QCOMPARE(image.pixelColor(100, 350), base);
    QCOMPARE(image.pixelColor(599, 399), base);
}

void tst_CharGrid::focusRectangleOnlyWithFocus()
{
    QVERIFY(selectCell(2, 1));
    const QRect cell = m_grid->cellRect(2, 1);

    QVERIFY(m_grid->hasFocus());
    QImage image = grabViewport();
    int dotted = 0;
    // Counts the pixels of the focus rectangle along the top edge. A 30 px wide cell needs at
    // least 10 but fewer than 30 of them: a missing rectangle fails the lower limit and a solid
    // line the upper, while the exact dot pattern is left open.
    for (int x = cell.left(); x <= cell.right(); ++x)
        dotted += image.pixelColor(x, cell.top()) == kHighlightedText;
    QVERIFY2(dotted >= cell.width() / 3 && dotted < cell.width(), "the top edge is dotted");
    QCOMPARE(image.pixelColor(cell.center()), kHighlight);

    m_before->setFocus();
    QTRY_VERIFY(m_before->hasFocus());
    image = grabViewport();
    // Without focus the edge pixels must be plain highlight again, so a rectangle that was not
    // erased by a repaint is caught.
    for (int x = cell.left(); x <= cell.right(); ++x)
        QCOMPARE(image.pixelColor(x, cell.top()), kHighlight);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        QCOMPARE(image.pixelColor(cell.left(), y), kHighlight);
}

void tst_CharGrid::textIsInsetAndClipped_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("em");
    // The ascent is scaled to the font size and rounded: 60 * 1901 / 2048 = 55.7 gives 56, 13 *
    // 1901 / 2048 = 12.07 gives 12, and 8 * 2408 / 1000 = 19.3 gives 19.
    QTest::addColumn<int>("baseline"); // in the cell: the 2 px inset and the font's Windows ascent

    // A 60 px 'M' is far larger than its 30 x 24 cell. Windows ascent 1901 per 2048 em.
    QTest::newRow("DejaVu Sans, 60 px") << QStringLiteral("DejaVu Sans") << 60 << 2 + 56;
    // A glyph inside its cell keeps its place: nothing is moved that is not cut.
    QTest::newRow("DejaVu Sans, 13 px") << QStringLiteral("DejaVu Sans") << 13 << 2 + 12;
    // usWinAscent 2408 per 1000 em; Qt's own ascent follows the typographic 792 (USE_TYPO_METRICS),
    // which would put the baseline at 2 + 6.
    QTest::newRow("DejaVu Math TeX Gyre, 8 px") << QStringLiteral("DejaVu Math TeX Gyre") << 8 << 2 + 19;
}

void tst_CharGrid::textIsInsetAndClipped()
{
    QFETCH(QString, family);
    QFETCH(int, em);
    QFETCH(int, baseline);
    const platform::FontObject font(family, -em);
    m_grid->setFontObject(font);
    // Two neighbours hold the same letter. If the left one ran over into the right one, the right
    // cell would no longer match the expected picture, which the search for ink outside the cells
    // could not notice.
    m_grid->setCell(2, 2, "M");
    m_grid->setCell(3, 2, "M");
    m_before->setFocus();

    const QImage image = grabViewport();
    const QRect cell = m_grid->cellRect(2, 2);
    const QRect next = m_grid->cellRect(3, 2);
    int ink = 0;
    // The search covers the cells and the lines between them, 495 x 349 px. The highlight is
    // skipped because the current cell is still the first one; any other colour counts as ink and
    // must lie in one of the two cells, including the blended edge pixels of smoothed glyphs.
    for (int y = 0; y < 349; ++y) {
        for (int x = 0; x < 495; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour == kBase || colour == kSilver || colour == kHighlight) continue;
            QVERIFY2(cell.contains(x, y) || next.contains(x, y),
                qPrintable(QStringLiteral("ink outside the cells at %1, %2").arg(x).arg(y)));
            ++ink;
        }
    }
    // Guards against passing with nothing drawn at all, in which case the loop above would have
    // had no ink to object to.
    QVERIFY(ink > 0);

    // The cell shows the text drawn with its top-left 2 px in from the cell's corner, its top the
    // font's Windows ascent above the baseline.
    QImage expected(cell.size(), QImage::Format_RGB32);
    expected.fill(kBase);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&expected);
        const QFont qfont = font.toQFont();
        painter.setFont(qfont);
        painter.setPen(kText);
        // The image is exactly as large as a cell, so its border cuts the letter just where the
        // grid must clip it. At 60 px the baseline is 58 px down, well below the 24 px cell, and
        // only an upper part of the letter is visible.
        painter.drawText(QPointF(2, baseline), platform::displayText("M", font));
    }
    QCOMPARE(image.copy(cell), expected);
    QCOMPARE(image.copy(next), expected);
}

void tst_CharGrid::hugeFontPaints_data()
{
    QTest::addColumn<int>("cellSize");
    QTest::newRow("in small cells") << 30;
    QTest::newRow("in cells larger than the view") << 2147483647;
}

void tst_CharGrid::hugeFontPaints()
{
    QFETCH(int, cellSize);
    // Every cell gets a byte, so the grid has text to lay out and clip in this size instead of
    // skipping empty cells.
    fillWithCodes();
    m_grid->setDefaultColWidth(cellSize);
    m_grid->setDefaultRowHeight(cellSize);
    m_grid->setFontObject(platform::FontObject(QStringLiteral("DejaVu Sans"), -100000));

    const QImage image = grabViewport();
    QCOMPARE(image.size(), QSize(600, 400));
    // The first cell is current and holds code 32, a space, so its highlight must show through.
    // Together with the image size this tells that painting ran to the end and was not given up
    // because of the extreme sizes.
    QCOMPARE(image.pixelColor(m_grid->cellRect(0, 0).topLeft() + QPoint(1, 1)), kHighlight);
}

// The fonts let go while the grid shows a large font, and another view's font of the same family
// loaded again: the grid's glyphs come out as before.
void tst_CharGrid::drawsTheSameAfterFontsAreLetGo()
{
    const QString family = QStringLiteral("DejaVu Sans");
    // The picture is thrown away; drawing it is what makes Qt load the family at a second size, as
    // another view would.
    const auto drawOtherView = [&] {
        QImage other(200, 50, QImage::Format_RGB32);
        QPainter painter(&other);
        painter.setFont(platform::FontObject(family, -13).toQFont());
        painter.drawText(10, 30, QStringLiteral("0123"));
    };
    // Cells of 120 px give the 96 px digits room, and the four used columns end at 3 * 121 + 120 =
    // 483 px, inside the 600 px view. All four digits thus take part in the comparison.
    m_grid->setDefaultColWidth(120);
    m_grid->setDefaultRowHeight(120);
    m_grid->setFontObject(platform::FontObject(family, -96));
    for (int col = 0; col < 4; ++col)
        m_grid->setCell(col, 0, QByteArray(1, char('0' + col)));
    drawOtherView();
    const QImage before = grabViewport();
    // The grid goes on using its font across this call and is not given a new one, so its next
    // painting must work with whatever has been let go. Loading the family again before the second
    // grab is part of the check, as the grid then paints after a reload.
    platform::releaseUnusedFonts();
    drawOtherView();
    QCOMPARE(grabViewport(), before);
}

QTEST_MAIN(tst_CharGrid)
#include "tst_chargrid.moc"
