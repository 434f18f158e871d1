// A window put back where its stored bounds say, and the bounds it says to store, on a bare widget.
#include "widgets/windowplacement.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

class tst_WindowPlacement : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void restore_data();
    void restore();
    void storedUntilChanged_data();
    void storedUntilChanged();
    void positionsUnknown_data();
    void positionsUnknown();
};

namespace {

// The window system's far limit of a position: X11's are 16-bit, others keep position plus size
// within 32 bits.
int farthest()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? 32767 : 1 << 30;
}

} // namespace

void tst_WindowPlacement::restore_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("outerSize");
    QTest::addColumn<QPoint>("shownAt");
    QTest::addColumn<QSize>("shownSize"); // -1: the screens' extent on that side
    // clang-format off
    QTest::newRow("on the screen")           << QPoint(200, 100)  << QSize(600, 450)       << QPoint(200, 100)  << QSize(600, 450);
    QTest::newRow("partly off the screen")   << QPoint(-50, -20)  << QSize(300, 200)       << QPoint(-50, -20)  << QSize(300, 200);
    QTest::newRow("larger than the screens") << QPoint(0, 0)      << QSize(999999, 999999) << QPoint(0, 0)      << QSize(-1, -1);
    QTest::newRow("one side too large")      << QPoint(0, 0)      << QSize(400, 999999)    << QPoint(0, 0)      << QSize(400, -1);
    QTest::newRow("far beyond the screens")  << QPoint(2000000000, -2000000000) << QSize(300, 200)
                                             << QPoint(farthest(), -farthest() - (farthest() == 32767)) << QSize(300, 200);
    // clang-format on
}

// The outer frame goes where it was stored, within the screens' extent and the window system's range.
void tst_WindowPlacement::restore()
{
    QFETCH(QPoint, position);
    QFETCH(QSize, outerSize);
    QFETCH(QPoint, shownAt);
    QFETCH(QSize, shownSize);
    QWidget window;
    const QSize largest = window.screen()->virtualSize();
    if (shownSize.width() < 0) shownSize.setWidth(largest.width());
    if (shownSize.height() < 0) shownSize.setHeight(largest.height());
    auto *placement = new WindowPlacement(&window, true);
    placement->restore(position, outerSize);
    window.show();
    QTRY_VERIFY(window.windowHandle() && window.windowHandle()->isVisible());
    QCOMPARE(window.frameGeometry().size(), shownSize);
    QCOMPARE(window.frameGeometry().topLeft(), shownAt);
}

void tst_WindowPlacement::storedUntilChanged_data()
{
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<QSize>("resizeBy");
    QTest::newRow("left as it was") << QPoint() << QSize();
    QTest::newRow("moved") << QPoint(30, 20) << QSize();
    QTest::newRow("resized") << QPoint() << QSize(40, -10);
    QTest::newRow("moved and resized") << QPoint(-5, 7) << QSize(1, 1);
}

// Bounds that the window system could not take are stored back as they were read, until the
// window is moved or resized; then the frame as it stands is stored.
void tst_WindowPlacement::storedUntilChanged()
{
    QFETCH(QPoint, moveBy);
    QFETCH(QSize, resizeBy);
    QWidget window;
    auto *placement = new WindowPlacement(&window, true);
    const QPoint stored(2000000000, 100);
    placement->restore(stored, QSize(300, 200));
    window.show();
    QTRY_VERIFY(window.windowHandle() && window.windowHandle()->isVisible());
    const QRect before = window.frameGeometry();
    if (!moveBy.isNull()) window.move(window.pos() + moveBy);
    if (!resizeBy.isNull()) window.resize(window.size() + resizeBy);
    QTRY_COMPARE(window.frameGeometry().topLeft(), before.topLeft() + moveBy);

    QCOMPARE(placement->positionToStore(), moveBy.isNull() ? stored : before.topLeft() + moveBy);
    QCOMPARE(placement->outerSizeToStore(), before.size() + resizeBy);
}

void tst_WindowPlacement::positionsUnknown_data()
{
    QTest::addColumn<QSize>("resizeBy");
    QTest::addColumn<bool>("storedKept");
    QTest::newRow("left as it was") << QSize() << true;
    QTest::newRow("a pixel either way") << QSize(1, -1) << true;
    QTest::newRow("two pixels wider") << QSize(2, 0) << false;
    QTest::newRow("much smaller") << QSize(-50, -40) << false;
}

// Where the window system places windows itself, the stored position is never applied and always
// stored back; the stored size is kept until the window is resized by more than a pixel, which its
// own frame's rounding may take.
void tst_WindowPlacement::positionsUnknown()
{
    QFETCH(QSize, resizeBy);
    QFETCH(bool, storedKept);
    QWidget window;
    window.move(10, 10);
    auto *placement = new WindowPlacement(&window, false);
    placement->restore(QPoint(500, 400), QSize(300, 200));
    window.show();
    QTRY_VERIFY(window.windowHandle() && window.windowHandle()->isVisible());
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(10, 10));
    QCOMPARE(window.frameGeometry().size(), QSize(300, 200));
    window.move(60, 70);
    if (!resizeBy.isNull()) window.resize(window.size() + resizeBy);
    QCOMPARE(placement->positionToStore(), QPoint(500, 400));
    QCOMPARE(placement->outerSizeToStore(), storedKept ? QSize(300, 200) : window.frameGeometry().size());
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
