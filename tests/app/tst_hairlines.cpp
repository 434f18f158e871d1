// The window on a scaled screen: every line it draws one logical pixel wide is one sharp device
// pixel of one colour, and the grid's cells keep their logical size. CTest runs this program once
// per scale (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2, and 1.5 once more under X); the checks read the
// pixels of the window itself. Run by hand under an X server whose Xft.dpi is 144 or 192, it tests
// the ratio that gives.
#include "app/typoscopef.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"

#include <QtTest>

using testsupport::Fixture;

namespace {

const QColor kSilver(192, 192, 192);

// A stretch of pixels of one colour along a scan line.
struct Run
{
    QRgb colour;
    int start; // device pixels from the scan's start
    int length;
};

QList<Run> runsAlong(const QImage &image, QPoint from, Qt::Orientation orientation, int length)
{
    QList<Run> runs;
    for (int i = 0; i < length; ++i) {
        const QPoint at = orientation == Qt::Horizontal ? from + QPoint(i, 0) : from + QPoint(0, i);
        const QRgb colour = image.pixel(at);
        if (runs.isEmpty() || runs.last().colour != colour)
            runs.append({colour, i, 1});
        else
            ++runs.last().length;
    }
    return runs;
}

QString describe(const QList<Run> &runs)
{
    QStringList parts;
    for (const Run &run : runs)
        parts << QStringLiteral("%1x%2").arg(QColor(run.colour).name()).arg(run.length);
    return parts.join(QLatin1Char(' '));
}

enum class Edge { Top, Left };

} // namespace

Q_DECLARE_METATYPE(Edge)

class tst_Hairlines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void framesAreOneDevicePixel_data();
    void framesAreOneDevicePixel();
    void gridLinesAreOneDevicePixelAtTheCellPitch_data();
    void gridLinesAreOneDevicePixelAtTheCellPitch();
    void panelCornersBelongToTheBottomAndRightEdges();
    void focusFrameIsDottedInDevicePixels();
    void dragLineIsHatchedInDevicePixels();

private:
    QImage shotOfPage(const char *tab);
    QPoint toDevice(QPointF logical) const;

    qreal m_scale = 1;
    std::unique_ptr<Fixture> m_fixture;
};

void tst_Hairlines::initTestCase()
{
    // The scale this run was started with must be the one the window is drawn at; a lost
    // environment would otherwise test 1 four times. Without one, the screen's own ratio is
    // tested (an X server's Xft.dpi of 144 or 192 gives 1.5 or 2).
    m_scale = qApp->devicePixelRatio();
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    if (!asked.isEmpty()) QCOMPARE(m_scale, asked.toDouble());
}

QPoint tst_Hairlines::toDevice(QPointF logical) const
{
    return QPoint(qRound(logical.x() * m_scale), qRound(logical.y() * m_scale));
}

// The window on the page of the given tab, as the screen shows it.
QImage tst_Hairlines::shotOfPage(const char *tab)
{
    TTyposcopeF *w = m_fixture->window();
    if (!testsupport::waitUntilActive(w))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    testsupport::clickAt(m_fixture->controlWidget(tab));
    const QImage shot = w->grab().toImage();
    if (shot.size() != w->size() * m_scale) qWarning("the window's picture is not at the screen's scale");
    return shot;
}

void tst_Hairlines::framesAreOneDevicePixel_data()
{
    QTest::addColumn<QByteArray>("tab");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<int>("along"); // logical pixels from the control's corner along its edge
    QTest::addColumn<int>("outside"); // where the scan starts, in logical pixels before the edge
    QTest::addColumn<int>("lines"); // one-pixel lines crossed between outside and inside

    QTest::newRow("the text tool bar's top line: shadow and highlight")
        << QByteArray("TextTSTab") << QByteArray("ToolBar1") << Edge::Top << 400 << 3 << 2;
    QTest::newRow("a tool bar separator: shadow and highlight")
        << QByteArray("TextTSTab") << QByteArray("ToolButton6") << Edge::Left << 10 << 3 << 2;
    QTest::newRow("the character list's caption bar: highlight over the splitter's shadow")
        << QByteArray("TextTSTab") << QByteArray("Panel6") << Edge::Top << 2 << 3 << 2;
    QTest::newRow("the sample text's outline")
        << QByteArray("TextTSTab") << QByteArray("SampleTextM") << Edge::Top << 60 << 3 << 1;
    // The splitter bar's highlight is the list's own white beside the list's outline.
    QTest::newRow("the font list's outline beside the splitter bar")
        << QByteArray("TextTSTab") << QByteArray("Splitter1") << Edge::Left << 60 << 3 << 1;
    QTest::newRow("a status bar panel's lowered edge")
        << QByteArray("TextTSTab") << QByteArray("StatusPanel1") << Edge::Left << 8 << 2 << 1;
    QTest::newRow("the grid tool bar's top line")
        << QByteArray("GridTSTab") << QByteArray("ToolBar2") << Edge::Top << 400 << 3 << 2;
    QTest::newRow("the readout's box")
        << QByteArray("GridTSTab") << QByteArray("CharST") << Edge::Left << 8 << 3 << 1;
    QTest::newRow("the grid's outline")
        << QByteArray("GridTSTab") << QByteArray("CharSG") << Edge::Top << 47 << 3 << 1;
    QTest::newRow("the About page's lowered bevel")
        << QByteArray("AboutTSTab") << QByteArray("Bevel1") << Edge::Top << 60 << 3 << 2;
    QTest::newRow("the About page's raised bevel")
        << QByteArray("AboutTSTab") << QByteArray("Bevel2") << Edge::Top << 60 << 3 << 2;
}

// Across the control's edge, from a few logical pixels outside to three inside: whatever lies
// between the outside's colour and the inside's is lines of exactly one device pixel each.
void tst_Hairlines::framesAreOneDevicePixel()
{
    QFETCH(QByteArray, tab);
    QFETCH(QByteArray, control);
    QFETCH(Edge, edge);
    QFETCH(int, along);
    QFETCH(int, outside);
    QFETCH(int, lines);
    m_fixture->openWindow();
    const QImage shot = shotOfPage(tab.constData());
    const QWidget *widget = m_fixture->controlWidget(control.constData());
    QVERIFY(widget->isVisible());
    const QPoint corner = widget->mapTo(m_fixture->window(), QPoint(0, 0));
    const bool top = edge == Edge::Top;
    const QPoint start = toDevice(top ? corner + QPoint(along, -outside) : corner + QPoint(-outside, along));
    const int length = qRound((outside + 3) * m_scale);
    QVERIFY(shot.rect().contains(start) && shot.rect().contains(start + QPoint(length, length)));
    const QList<Run> runs = runsAlong(shot, start, top ? Qt::Vertical : Qt::Horizontal, length);
    const QRgb before = runs.first().colour;
    const QRgb inside = runs.last().colour;
    int crossed = 0;
    for (const Run &run : runs) {
        if (run.colour == before || run.colour == inside) continue;
        ++crossed;
        QVERIFY2(run.length == 1, qPrintable(describe(runs)));
    }
    QVERIFY2(crossed == lines, qPrintable(describe(runs)));
}

void tst_Hairlines::gridLinesAreOneDevicePixelAtTheCellPitch_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::newRow("the grid's first cells, 30 x 24") << QSize(30, 24);
    QTest::newRow("auto-fit cells of 13 points, 22 x 22") << QSize(22, 22);
    QTest::newRow("small cells, 7 x 7") << QSize(7, 7);
}

// Along the second row and down the second column, one logical pixel inside the cells, above and
// left of their text: every grid line is one device pixel of the lines' colour, and line k lies k
// cell pitches (cell and line, in logical pixels, times the scale) after the first, give or take
// the pixel the scale rounds to.
void tst_Hairlines::gridLinesAreOneDevicePixelAtTheCellPitch()
{
    QFETCH(QSize, cell);
    m_fixture->openWindow();
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    grid->setDefaultColWidth(cell.width());
    grid->setDefaultRowHeight(cell.height());
    const QImage shot = shotOfPage("GridTSTab");
    const QWidget *view = grid->viewport();
    const QPoint origin = view->mapTo(m_fixture->window(), QPoint(0, 0));
    const QRect second = grid->cellRect(1, 1);

    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool across = orientation == Qt::Horizontal;
        const QPoint start
            = toDevice(origin + (across ? QPoint(0, second.top() + 1) : QPoint(second.left() + 1, 0)));
        const int extent = across ? view->width() : view->height();
        const QList<Run> runs = runsAlong(shot, start, orientation, int(extent * m_scale) - 1);
        const qreal pitch = ((across ? cell.width() : cell.height()) + 1) * m_scale;
        QList<int> lines;
        for (const Run &run : runs) {
            if (run.colour != kSilver.rgb()) continue;
            QVERIFY2(run.length == 1, qPrintable(describe(runs)));
            lines << run.start;
        }
        QVERIFY2(lines.size() >= 3, qPrintable(describe(runs)));
        for (qsizetype k = 0; k < lines.size(); ++k) {
            // The first line is the last device pixel of the first pitch.
            const qreal expected = (k + 1) * pitch - 1;
            QVERIFY2(qAbs(lines[k] - expected) <= 1,
                qPrintable(QStringLiteral("line %1 at %2, expected %3").arg(k).arg(lines[k]).arg(expected)));
        }
    }
}

// A lowered panel's edges meet as the desktop's three-dimensional edges do at any scale: the top
// and left shadow stop one device pixel short of the far corners, which the bottom and right
// highlight take (the status bar's panel: its top right and bottom left pixel are highlight).
void tst_Hairlines::panelCornersBelongToTheBottomAndRightEdges()
{
    m_fixture->openWindow();
    const QImage shot = shotOfPage("TextTSTab");
    const QWidget *panel = m_fixture->controlWidget("StatusPanel1");
    QVERIFY(panel->isVisible());
    const QRgb shadow = panel->palette().color(QPalette::Dark).rgb();
    const QRgb highlight = panel->palette().color(QPalette::Light).rgb();
    // Its device pixels, and one more around it for a scale that rounds its edges outwards.
    const QRectF logical(panel->mapTo(m_fixture->window(), QPoint(0, 0)), panel->size());
    const QRect bounds = QRectF(logical.topLeft() * m_scale, logical.size() * m_scale)
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1)
                             .intersected(shot.rect());
    // The device rows and columns of the four edges: the first shadow and the last highlight
    // pixel across the panel's middle.
    const auto edges = [&](Qt::Orientation orientation) {
        const bool across = orientation == Qt::Horizontal;
        const QPoint start
            = across ? QPoint(bounds.left(), bounds.center().y()) : QPoint(bounds.center().x(), bounds.top());
        const QList<Run> runs
            = runsAlong(shot, start, orientation, across ? bounds.width() : bounds.height());
        int first = -1;
        int last = -1;
        for (const Run &run : runs) {
            if (run.colour == shadow && first < 0) first = run.start;
            if (run.colour == highlight) last = run.start + run.length - 1;
        }
        return std::pair {first, last};
    };
    const auto [left, right] = edges(Qt::Horizontal);
    const auto [top, bottom] = edges(Qt::Vertical);
    QVERIFY(left >= 0 && right > left && top >= 0 && bottom > top);
    const QPoint origin = bounds.topLeft();
    QCOMPARE(QColor(shot.pixel(origin + QPoint(left, top))), QColor(shadow));
    QCOMPARE(QColor(shot.pixel(origin + QPoint(right, top))), QColor(highlight));
    QCOMPARE(QColor(shot.pixel(origin + QPoint(left, bottom))), QColor(highlight));
    QCOMPARE(QColor(shot.pixel(origin + QPoint(right, bottom))), QColor(highlight));
}

// The focused grid's current cell has a dotted frame: along its top, dots and gaps of one device
// pixel each, in the highlight's text colour on the highlight.
void tst_Hairlines::focusFrameIsDottedInDevicePixels()
{
    m_fixture->openWindow();
    shotOfPage("GridTSTab");
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    testsupport::clickCell(grid, 2, 1);
    QVERIFY(grid->hasFocus());
    const QImage shot = m_fixture->window()->grab().toImage();
    const QRect cell
        = grid->cellRect(2, 1).translated(grid->viewport()->mapTo(m_fixture->window(), QPoint(0, 0)));
    const QPoint start = toDevice(cell.topLeft() + QPoint(2, 0));
    const QList<Run> runs = runsAlong(shot, start, Qt::Horizontal, qRound((cell.width() - 4) * m_scale));
    const QPalette &colours = grid->viewport()->palette();
    const QList<QRgb> dotAndGap
        = {colours.color(QPalette::HighlightedText).rgb(), colours.color(QPalette::Highlight).rgb()};
    for (const Run &run : runs) {
        QVERIFY2(run.length == 1 && dotAndGap.contains(run.colour), qPrintable(describe(runs)));
    }
    QVERIFY2(runs.size() >= 10, qPrintable(describe(runs)));
}

// While the splitter bar is dragged, the line that shows where it will go is a hatch of single
// device pixels: along it, ink and the ground beneath take turns pixel by pixel.
void tst_Hairlines::dragLineIsHatchedInDevicePixels()
{
    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    QWidget *bar = m_fixture->controlWidget("Splitter1");
    QWindow *window = w->windowHandle();
    const QPoint grip = bar->mapTo(w, bar->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, grip);
    QTest::mouseMove(window, grip + QPoint(40, 0));
    const QImage shot = w->grab().toImage();
    QTest::mouseRelease(window, Qt::LeftButton, {}, grip + QPoint(40, 0));

    const QPoint middle = toDevice(grip + QPoint(40, 0));
    const QList<Run> runs = runsAlong(shot, middle - QPoint(0, 20), Qt::Vertical, 40);
    const QRgb ink = w->palette().color(QPalette::WindowText).rgb();
    int inkRuns = 0;
    for (const Run &run : runs) {
        QVERIFY2(run.length == 1, qPrintable(describe(runs)));
        inkRuns += run.colour == ink;
    }
    QCOMPARE(inkRuns, 20);
}

TYPOSCOPE_TEST_MAIN(tst_Hairlines)
#include "tst_hairlines.moc"
