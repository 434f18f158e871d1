/*
 * Moves the pointer over a small window and checks that the label handed to HintTracker shows the
 * status tip of the widget below, or of its nearest ancestor that has one. init() builds the
 * window anew for each test and parks the pointer on a spot without a hint. The tests then find
 * widgets by object name, move to their centres and poll the label until the expected text
 * arrives.
 */
#include "tests/support/fixture.h"
#include "widgets/hinttracker.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

class tst_HintTracker : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void init();
    void cleanup();
    void pointerMoves_data();
    void pointerMoves();
    void otherWindowsLeaveThePanel();

private:
    QWidget *add(QWidget *parent, const char *name, QRect geometry, const QString &statusTip = {},
        const QString &toolTip = {});
    QPoint centreOf(const QString &name) const;

    std::unique_ptr<QMainWindow> m_window;
    QLabel *m_panel = nullptr;
    HintTracker *m_tracker = nullptr;
};

// The geometry is relative to the parent, which also owns the new widget. With a null parent the
// caller has to hand the widget on, as init() does with setCentralWidget().
QWidget *tst_HintTracker::add(
    QWidget *parent, const char *name, QRect geometry, const QString &statusTip, const QString &toolTip)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    w->setStatusTip(statusTip);
    w->setToolTip(toolTip);
    return w;
}

// A window with a container that has a hint, children with and without hints of their own, and a
// status bar whose first panel shows the hints.
void tst_HintTracker::init()
{
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(400, 300);
    m_window->layout()->setSizeConstraint(QLayout::SetNoConstraint); // no size hints for offscreen to refuse
    auto *central = add(nullptr, "central", {});
    m_window->setCentralWidget(central);
    QWidget *container = add(central, "container", {0, 0, 300, 150}, "Container hint", "Container tooltip");
    add(container, "withHint", {10, 10, 80, 40}, "Own hint", "Own tooltip");
    QWidget *plain = add(container, "plain", {100, 10, 80, 40});
    add(plain, "deep", {10, 10, 30, 20});
    add(central, "tooltipOnly", {10, 160, 80, 40}, {}, "Tooltip only");
    add(central, "noHint", {100, 160, 80, 40});
    m_panel = new QLabel;
    m_panel->setObjectName(QStringLiteral("panel"));
    // The status bar takes ownership of the panel. The stretch factor gives it the spare width, so
    // there is an area to point at even while its text is empty.
    m_window->statusBar()->addWidget(m_panel, 1);
    m_tracker = new HintTracker(m_panel);
    m_window->show();
    QVERIFY(testsupport::waitUntilActive(m_window.get()));
    // Start from a spot without hints. A move to where the pointer already is (the last test may
    // have left it there) sends nothing, so go through a neighbouring point.
    QTest::mouseMove(m_window->windowHandle(), QPoint(390, 6));
    // x = 390 is right of the container, which ends at 299, and y = 5 is above the widgets that
    // start at 160, so the pointer is on the central widget, which has no hint.
    QTest::mouseMove(m_window->windowHandle(), QPoint(390, 5));
    QTRY_COMPARE(m_panel->text(), QString());
}

void tst_HintTracker::cleanup()
{
    // Deleted while the label it was given still exists; resetting the window destroys the label,
    // and m_panel is not valid again until the next init().
    delete m_tracker;
    m_tracker = nullptr;
    m_window.reset();
}

// The search is recursive, so nested widgets and the panel are found too; the name has to be one
// given in init(). For "deep" the centre (14, 9) becomes (100 + 10 + 14, 10 + 10 + 9) = (124, 29)
// within the central widget.
QPoint tst_HintTracker::centreOf(const QString &name) const
{
    auto *w = m_window->findChild<QWidget *>(name);
    return w->mapTo(m_window.get(), w->rect().center());
}

void tst_HintTracker::pointerMoves_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("own hint") << QStringList {"withHint"} << QStringList {"Own hint"};
    QTest::newRow("no hint of its own: the container's")
        << QStringList {"plain"} << QStringList {"Container hint"};
    QTest::newRow("deeper without hints: the nearest enclosing hint")
        << QStringList {"deep"} << QStringList {"Container hint"};
    QTest::newRow("a container's own area") << QStringList {"container"} << QStringList {"Container hint"};
    QTest::newRow("a tooltip is not a hint") << QStringList {"tooltipOnly"} << QStringList {""};
    QTest::newRow("no hint anywhere") << QStringList {"noHint"} << QStringList {""};
    QTest::newRow("the panel itself has none")
        << QStringList {"withHint", "panel"} << QStringList {"Own hint", ""};
    QTest::newRow("from a hint to none")
        << QStringList {"withHint", "noHint"} << QStringList {"Own hint", ""};
    // The container's centre is (149, 74), below its children, which end at y = 49, so the pointer
    // is on the container itself.
    QTest::newRow("from a child back to its container")
        << QStringList {"withHint", "container"} << QStringList {"Own hint", "Container hint"};
    QTest::newRow("between siblings and out of a deep child")
        << QStringList {"deep", "withHint", "plain", "tooltipOnly", "withHint"}
        << QStringList {"Container hint", "Own hint", "Container hint", "", "Own hint"};
}

// texts holds the label text expected after the step of the same index in path, so both lists need
// the same length. Each step starts from the text the previous one left, which is how a row tests
// a transition.
void tst_HintTracker::pointerMoves()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, texts);
    for (qsizetype i = 0; i < path.size(); ++i) {
        QTest::mouseMove(m_window->windowHandle(), centreOf(path.at(i)));
        QTRY_COMPARE(m_panel->text(), texts.at(i));
        // The status bar's temporary message would cover the panels.
        QCOMPARE(m_window->statusBar()->currentMessage(), QString());
    }
}

void tst_HintTracker::otherWindowsLeaveThePanel()
{
    QTest::mouseMove(m_window->windowHandle(), centreOf(QStringLiteral("withHint")));
    QTRY_COMPARE(m_panel->text(), QStringLiteral("Own hint"));

    QWidget other;
    other.setAttribute(Qt::WA_ShowWithoutActivating);
    other.resize(100, 100);
    other.setStatusTip(QStringLiteral("Other window"));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::mouseMove(other.windowHandle(), QPoint(50, 50));
    // Waits until the move has arrived in the other window; checked sooner, the panel could pass
    // before anything had happened.
    QTRY_VERIFY(other.underMouse());
    // Leaving the window may clear the panel (X11 reports it, offscreen does not); the other
    // window's hint never shows.
    QVERIFY2(m_panel->text().isEmpty() || m_panel->text() == QLatin1String("Own hint"),
        qPrintable(m_panel->text()));
}

QTEST_MAIN(tst_HintTracker)
#include "tst_hinttracker.moc"
