/*
 * Puts a line edit and an action with a shortcut in one window, presses a key combination and
 * checks which of the two received it. init() builds a fresh window for each data row and
 * cleanup() destroys it together with the action and editor it owns. Keys go to the focused editor
 * through the window, so the window must be active and the editor focused before typing starts.
 */
#include "tests/support/fixture.h"
#include "widgets/actionsfirst.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

class tst_ActionsFirst : public QObject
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
    void actionsFirst_data();
    void actionsFirst();

private:
    void typeText(const QString &text) const;

    std::unique_ptr<QMainWindow> m_window;
};

void tst_ActionsFirst::init()
{
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(400, 300);
    m_window->layout()->setSizeConstraint(QLayout::SetNoConstraint); // no size hints for offscreen to refuse
    m_window->setCentralWidget(new QWidget);
    m_window->show();
    QVERIFY(testsupport::waitUntilActive(m_window.get()));
}

void tst_ActionsFirst::cleanup()
{
    m_window.reset();
}

void tst_ActionsFirst::typeText(const QString &text) const
{
    // Keys are sent to the QWindow rather than to the line edit, so they pass through Qt's
    // shortcut handling before they reach the focused widget. Sent straight to the editor, they
    // would not put the filter to the test.
    for (QChar c : text)
        QTest::keyClick(m_window->windowHandle(), c.toLatin1());
}

void tst_ActionsFirst::actionsFirst_data()
{
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("triggered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    const QKeyCombination ctrlU(Qt::ControlModifier, Qt::Key_U);
    const QKeyCombination ctrlZ(Qt::ControlModifier, Qt::Key_Z);
    const QKeyCombination ctrlA(Qt::ControlModifier, Qt::Key_A);
    QTest::newRow("Ctrl+U reaches the action and leaves the text")
        << QKeySequence(ctrlU) << true << ctrlU << 1 << "Sample12"
        << "";
    QTest::newRow("a key the editor claims for itself goes to the action")
        << QKeySequence(ctrlZ) << true << ctrlZ << 1 << "Sample12"
        << "";
    // With the action disabled, Ctrl+Z is the editor's undo. It takes back the typed "Sample12" in
    // one step, hence the empty text and a count of 0.
    QTest::newRow("a disabled action leaves the key to the editor")
        << QKeySequence(ctrlZ) << false << ctrlZ << 0 << ""
        << "";
    QTest::newRow("a key no action has still works in the editor")
        << QKeySequence(ctrlU) << true << ctrlA << 0 << "Sample12"
        << "Sample12";
}

// Offscreen binds no Ctrl+U in line edits (X11 does), so the Ctrl+Z rows show that the filter
// works; the X11 binding is covered by running this test under xcb too.
void tst_ActionsFirst::actionsFirst()
{
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    QFETCH(QKeyCombination, key);
    QFETCH(int, triggered);
    QFETCH(QString, text);
    QFETCH(QString, selected);

    // Nothing ties the filter to the window or the action: constructing it is the whole setup. It
    // has to stay alive until the key has been pressed below.
    ActionsFirst filter;
    auto *action = new QAction(QStringLiteral("Underline"), m_window.get());
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    m_window->addAction(action);
    int count = 0;
    connect(action, &QAction::triggered, this, [&] { ++count; });
    auto *edit = new QLineEdit(m_window->centralWidget());
    edit->show();
    m_window->activateWindow();
    QVERIFY(testsupport::waitUntilActive(m_window.get()));
    edit->setFocus();
    typeText(QStringLiteral("Sample12"));

    QTest::keyClick(m_window->windowHandle(), key.key(), key.keyboardModifiers());
    QCOMPARE(count, triggered);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), selected);
}

QTEST_MAIN(tst_ActionsFirst)
#include "tst_actionsfirst.moc"
