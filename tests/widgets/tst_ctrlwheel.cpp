/*
 * Sends hand-made wheel events to two scroll areas watched by one CtrlWheel and checks which turns
 * become step signals and which still arrive at the area. Each data row gives the turns, the
 * expected signals in order and the expected event count per view. steps() builds fresh widgets
 * for its row and replays the turns, so leftover movement can carry from turn to turn but not from
 * row to row.
 */
#include "widgets/ctrlwheel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// A view that counts the wheel events that reach it.
class View : public QAbstractScrollArea
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++wheels;
        event->accept();
    }
};

struct Turn
{
    int view; // 0 or 1
    bool onScrollBar;
    // The angle delta: 120 is one notch, a positive y means away from the user, and x is the
    // sideways wheel.
    QPoint delta;
    Qt::KeyboardModifiers modifiers;
};

} // namespace

// addColumn and QFETCH pass the list through the meta-type system; the macro has to stand at
// global scope, ahead of both.
Q_DECLARE_METATYPE(QList<Turn>)

class tst_CtrlWheel : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        // The platform plugin is loaded when QApplication is constructed, so the variable is set
        // in this hook, which QTEST_MAIN runs before that.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void steps_data();
    void steps();
};

void tst_CtrlWheel::steps_data()
{
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<QStringList>("steps"); // "<view>:<direction>"
    QTest::addColumn<QList<int>>("wheels"); // the wheel events each view received
    const auto ctrl = Qt::ControlModifier;
    QTest::newRow("a notch away is one step up")
        << QList<Turn> {{0, false, {0, 120}, ctrl}} << QStringList {"0:1"} << QList<int> {0, 0};
    QTest::newRow("three notches towards in one event are three steps down") << QList<Turn> {
        {1, false, {0, -360}, ctrl}} << QStringList {"1:-1", "1:-1", "1:-1"} << QList<int> {0, 0};
    // 60 + 60 would make a full notch if both views shared one remainder.
    QTest::newRow("halves over different views do not add up") << QList<Turn> {{0, false, {0, 60}, ctrl},
        {1, false, {0, 60}, ctrl}} << QStringList {} << QList<int> {0, 0};
    // 90 gives no step; 90 + 90 = 180 gives one and leaves 60; 60 + 60 = 120 gives the second.
    QTest::newRow("halves over one view add up, the rest is kept")
        << QList<Turn> {{0, false, {0, 90}, ctrl}, {0, false, {0, 90}, ctrl}, {0, false, {0, 60}, ctrl}}
        << QStringList {"0:1", "0:1"} << QList<int> {0, 0};
    QTest::newRow("a notch over a view's scroll bar steps that view")
        << QList<Turn> {{1, true, {0, 120}, ctrl}} << QStringList {"1:1"} << QList<int> {0, 0};
    QTest::newRow("a sideways wheel steps too")
        << QList<Turn> {{0, false, {-120, 0}, ctrl}} << QStringList {"0:-1"} << QList<int> {0, 0};
    QTest::newRow("Ctrl with Shift still steps")
        << QList<Turn> {{0, false, {0, 120}, ctrl | Qt::ShiftModifier}} << QStringList {"0:1"}
        << QList<int> {0, 0};
    QTest::newRow("the plain wheel reaches the view")
        << QList<Turn> {{0, false, {0, 120}, {}}} << QStringList {} << QList<int> {1, 0};
}

void tst_CtrlWheel::steps()
{
    QFETCH(QList<Turn>, turns);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, wheels);

    QWidget form;
    // Declared after form, so the views are destroyed first and leave its child list; otherwise
    // form would delete objects that live on the stack.
    View views[2];
    CtrlWheel ctrlWheel;
    for (View &view : views) {
        view.setParent(&form);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ctrlWheel.watch(&view);
    }
    views[1].move(0, 120);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList seen;
    connect(&ctrlWheel, &CtrlWheel::stepped, this, [&](QAbstractScrollArea *view, int direction) {
        seen << QStringLiteral("%1:%2").arg(view == &views[0] ? 0 : 1).arg(direction);
    });

    for (const Turn &turn : turns) {
        View &view = views[turn.view];
        QWidget *part = turn.onScrollBar ? static_cast<QWidget *>(view.verticalScrollBar()) : view.viewport();
        const QPoint pos = part->rect().center();
        QWheelEvent event(pos, part->mapToGlobal(pos), QPoint(), turn.delta, Qt::NoButton, turn.modifiers,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(part, &event);
    }
    QCOMPARE(seen, steps);
    QCOMPARE(QList<int>({views[0].wheels, views[1].wheels}), wheels);
}

QTEST_MAIN(tst_CtrlWheel)
#include "tst_ctrlwheel.moc"
