/*
 * Drags the bar of a PaneSplitter in a shown window and checks where pane, bar and neighbour end
 * up, for a pane at the left and one at the bottom. Each test calls open first, which builds the
 * form and sets m_edge; room, extentOf and barPoint read m_edge to measure along the axis of the
 * drag. While the button is down a rubber band marks the coming place of the bar, and the release
 * applies it. Limits hold for drags, whereas an extent set from code is kept as given.
 */
#include "tests/support/fixture.h"
#include "widgets/panesplitter.h"

#include <QApplication>
#include <QLineEdit>
#include <QRubberBand>
#include <QShortcut>
#include <QTest>

using Edge = PaneSplitter::Edge;

// Lets an Edge be stored in a QVariant, which the test data columns rely on. The macro has to
// stand outside all namespaces.
Q_DECLARE_METATYPE(PaneSplitter::Edge)

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 300;
} // namespace

class tst_PaneSplitter : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void cleanup();
    void drag_data();
    void drag();
    void escCancels_data();
    void escCancels();
    void extentFromCodeIsKept_data();
    void extentFromCodeIsKept();

private:
    void open(Edge edge, int extent);
    int room() const { return m_edge == Edge::Left ? kWidth : kHeight; }
    int extentOf(const QWidget *w) const { return m_edge == Edge::Left ? w->width() : w->height(); }
    // Where the middle of the bar lies, in window coordinates, when the pane has this extent.
    QPoint barPoint(int extent) const;
    QWindow *window() const { return m_form->windowHandle(); }

    std::unique_ptr<QWidget> m_form;
    Edge m_edge = Edge::Left;
    PaneSplitter *m_splitter = nullptr;
    QWidget *m_pane = nullptr;
    QWidget *m_filler = nullptr;
    QLineEdit *m_edit = nullptr;
};

void tst_PaneSplitter::open(Edge edge, int extent)
{
    m_edge = edge;
    m_form = std::make_unique<QWidget>();
    m_form->resize(kWidth, kHeight);
    m_pane = new QWidget;
    m_filler = new QWidget;
    m_edit = new QLineEdit(m_filler);
    m_splitter = new PaneSplitter(edge, m_pane, m_filler, m_form.get());
    m_splitter->setGeometry(0, 0, kWidth, kHeight);
    m_splitter->setPaneExtent(extent);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(testsupport::waitUntilActive(m_form.get()));
    // Gives the focus a known place, so the tests can check that a drag does not take it away.
    m_edit->setFocus();
}

void tst_PaneSplitter::cleanup()
{
    m_form.reset();
}

// The left pane starts at x 0, so the bar begins at its extent; the bottom pane ends at the
// window's lower edge, so its bar is measured upwards. With a 7 pixel bar and extent 100 this
// gives (103, 150) and (200, 196).
QPoint tst_PaneSplitter::barPoint(int extent) const
{
    const int middle = PaneSplitter::kBarThickness / 2;
    if (m_edge == Edge::Left) return QPoint(extent + middle, kHeight / 2);
    return QPoint(kWidth / 2, kHeight - extent - PaneSplitter::kBarThickness + middle);
}

void tst_PaneSplitter::drag_data()
{
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("expected");
    for (Edge edge : {Edge::Left, Edge::Bottom}) {
        const char *name = edge == Edge::Left ? "left" : "bottom";
        // The 37 is the bar's 7 pixels plus the 30 the neighbour must keep: 363 for the left pane,
        // 263 for the bottom one.
        const int largest = (edge == Edge::Left ? kWidth : kHeight) - 37;
        auto row = [name](const char *what) -> QTestData & { return QTest::addRow("%s: %s", name, what); };
        // 31 is the smallest extent a drag can leave open, as 30 itself already collapses the
        // pane.
        row("a drag to 31 gives 31") << edge << 100 << 31 << 31;
        row("a drag to 30 collapses") << edge << 100 << 30 << 0;
        row("a drag to 29 collapses") << edge << 100 << 29 << 0;
        row("a drag to 10 collapses") << edge << 100 << 10 << 0;
        row("a drag to 0 collapses") << edge << 100 << 0 << 0;
        // The pointer still lies inside the window here: with the left pane, -3 puts it at x 0.
        row("a drag out beyond the edge collapses") << edge << 100 << -3 << 0;
        row("a drag leaving 30 to the neighbour is taken") << edge << 100 << largest << largest;
        row("a drag leaving 29 to the neighbour stops at 30") << edge << 100 << largest + 1 << largest;
        row("a drag far past the limit stops 30 from the far side") << edge << 100 << largest + 20 << largest;
        row("from collapsed, 31 out opens") << edge << 0 << 31 << 31;
        row("from collapsed, 30 out stays collapsed") << edge << 0 << 30 << 0;
        row("from collapsed, 120 out opens to 120") << edge << 0 << 120 << 120;
    }
}

void tst_PaneSplitter::drag()
{
    QFETCH(Edge, edge);
    QFETCH(int, start);
    QFETCH(int, target);
    QFETCH(int, expected);
    open(edge, start);
    auto *line = m_splitter->findChild<QRubberBand *>();
    QVERIFY(line);

    // Pressing at the middle of the bar and moving to its middle for the target makes the pointer
    // travel exactly target - start.
    QTest::mousePress(window(), Qt::LeftButton, {}, barPoint(start));
    QTest::mouseMove(window(), barPoint(target));
    // The line shows where the bar will go; the pane waits for the release.
    QVERIFY(line->isVisible());
    // The line follows expected, not target, so collapse and limit already show during the drag.
    // From 100 to 30 the left line moves by -100 to x 0; at the bottom a smaller pane means a move
    // down.
    QCOMPARE(line->geometry(),
        m_splitter->bar()->geometry().translated(
            m_edge == Edge::Left ? QPoint(expected - start, 0) : QPoint(0, start - expected)));
    QCOMPARE(m_splitter->paneExtent(), start);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, barPoint(target));

    QVERIFY(!line->isVisible());
    QCOMPARE(m_splitter->paneExtent(), expected);
    QCOMPARE(extentOf(m_pane), expected);
    QCOMPARE(extentOf(m_filler), room() - PaneSplitter::kBarThickness - expected);
    QCOMPARE(m_splitter->bar()->geometry(),
        m_edge == Edge::Left ? QRect(expected, 0, PaneSplitter::kBarThickness, kHeight)
                             : QRect(0, kHeight - expected - PaneSplitter::kBarThickness, kWidth,
                                 PaneSplitter::kBarThickness));
    QVERIFY(m_edit->hasFocus());
}

void tst_PaneSplitter::escCancels_data()
{
    QTest::addColumn<Edge>("edge");
    QTest::newRow("left pane") << Edge::Left;
    QTest::newRow("bottom pane") << Edge::Bottom;
}

void tst_PaneSplitter::escCancels()
{
    QFETCH(Edge, edge);
    open(edge, 100);
    int escShortcuts = 0;
    // A competing Esc shortcut on the window, which must stay quiet while a drag is on.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), m_form.get());
    connect(shortcut, &QShortcut::activated, this, [&] { ++escShortcuts; });
    auto *line = m_splitter->findChild<QRubberBand *>();

    QTest::mousePress(window(), Qt::LeftButton, {}, barPoint(100));
    QTest::mouseMove(window(), barPoint(150));
    QVERIFY(line->isVisible());
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(!line->isVisible());
    // The button is still down after Esc, so further moves and the release must change nothing.
    QTest::mouseMove(window(), barPoint(180));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, barPoint(180));
    QCOMPARE(m_splitter->paneExtent(), 100);
    QCOMPARE(extentOf(m_pane), 100);
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(escShortcuts, 0);

    // The drag is over: Esc is the window's again, and the next drag applies.
    QTest::keyClick(window(), Qt::Key_Escape);
    QCOMPARE(escShortcuts, 1);
    QTest::mousePress(window(), Qt::LeftButton, {}, barPoint(100));
    QTest::mouseMove(window(), barPoint(150));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, barPoint(150));
    QCOMPARE(m_splitter->paneExtent(), 150);
}

void tst_PaneSplitter::extentFromCodeIsKept_data()
{
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("paneShown");
    QTest::addColumn<int>("fillerShown");
    // The neighbour gets the room less the bar and the shown pane, but not less than 0: 400 - 7 -
    // 12 gives 381, and 400 - 7 - 500 gives 0.
    QTest::newRow("left: a pane wider than the room pushes the neighbour to nothing")
        << Edge::Left << 500 << 500 << 0;
    QTest::newRow("bottom: a pane higher than the room pushes the neighbour to nothing")
        << Edge::Bottom << 1000 << 1000 << 0;
    QTest::newRow("left: a pane narrower than the minimum keeps its width") << Edge::Left << 12 << 12 << 381;
    QTest::newRow("bottom: a collapsed pane leaves the rest to the neighbour")
        << Edge::Bottom << 0 << 0 << 293;
    QTest::newRow("left: a negative width is kept but shows as nothing") << Edge::Left << -5 << 0 << 393;
}

void tst_PaneSplitter::extentFromCodeIsKept()
{
    QFETCH(Edge, edge);
    QFETCH(int, extent);
    QFETCH(int, paneShown);
    QFETCH(int, fillerShown);
    open(edge, extent);
    QCOMPARE(m_splitter->paneExtent(), extent);
    QCOMPARE(extentOf(m_pane), paneShown);
    QCOMPARE(extentOf(m_filler), fillerShown);

    // Resizing the room keeps the pane's extent as it was given.
    m_splitter->resize(m_splitter->size() / 2);
    // The splitter is now 200 by 150, and even a pane of 500 or 1000 is not cut down to fit.
    QCOMPARE(m_splitter->paneExtent(), extent);
    QCOMPARE(extentOf(m_pane), paneShown);
}

QTEST_MAIN(tst_PaneSplitter)
#include "tst_panesplitter.moc"
