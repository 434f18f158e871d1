/*
 * Follows an exception from the event handler that throws it to the text the user is shown. The
 * application object built in main() catches it, and the report comes later, from the event loop.
 * For most tests init() installs a recorder that collects the texts in m_errors instead of opening
 * a box; one test removes it to examine a real modal box. Because reports are delayed, the tests
 * wait for them with QTRY_COMPARE rather than checking straight after the failure.
 */
#include "platform/application.h"
#include "platform/error.h"
#include "platform/errorbox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

namespace {

// A widget whose painting fails while failing is set.
class FailingPainter : public QWidget
{
public:
    bool failing = true;
    // Counted before the throw, so failed attempts are included; failingPaintReportsOnce uses this
    // to prove that painting went on.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        if (failing) throw platform::Error(QStringLiteral("Cannot paint"));
    }
};

// An object whose handling of user events fails.
class FailingReceiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // The number in the text tells which of several failures was reported. It is raised before
        // use, so the first is "Failure 1".
        if (event->type() == QEvent::User)
            throw platform::Error(QStringLiteral("Failure %1").arg(++failures));
        return QObject::event(event);
    }
    int failures = 0;
};

} // namespace

class tst_ErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addsFullStop_data();
    void addsFullStop();
    void boxShowsCaptionIconAndText();
    void slotErrorIsReportedAndProgramRunsOn_data();
    void slotErrorIsReportedAndProgramRunsOn();
    void errorsWhileOneIsPendingAreCoalesced();
    void failingPaintReportsOnce();

private:
    QStringList m_errors;
};

void tst_ErrorBox::init()
{
    m_errors.clear();
    // The recorder captures this test object, so cleanup() takes it out again after each row.
    platform::setErrorBoxRecorder([this](const QString &text) { m_errors.append(text); });
}

void tst_ErrorBox::cleanup()
{
    // Goes before the posted events are delivered: a recorder may refer to locals of a test that
    // has already returned, as the one in failingPaintReportsOnce refers to its widget.
    platform::setErrorBoxRecorder({});
    QCoreApplication::sendPostedEvents();
}

void tst_ErrorBox::addsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a message ending in a letter gets a full stop") << "Unable to write to /x/typoscope.ini"
                                                                   << "Unable to write to /x/typoscope.ini.";
    QTest::newRow("a message ending in a digit gets a full stop") << "Error 5"
                                                                  << "Error 5.";
    // A boundary case: '/' is 0x2F, one above '.' at 0x2E. The endings left alone in the rows
    // below, '!', '-', ')' and the blank, all have codes lower than the full stop.
    QTest::newRow("a message ending in a slash, just after the full stop, gets one") << "/x/"
                                                                                     << "/x/.";
    QTest::newRow("a message ending in a non-ASCII letter gets a full stop")
        << QStringLiteral("Ошибка") << QStringLiteral("Ошибка.");
    QTest::newRow("a message ending in a full stop keeps just that") << "Disk full."
                                                                     << "Disk full.";
    QTest::newRow("a message ending in an exclamation mark stays as it is") << "Stop!"
                                                                            << "Stop!";
    QTest::newRow("a message ending in a hyphen stays as it is") << "x -"
                                                                 << "x -";
    QTest::newRow("a message ending in a closing parenthesis stays as it is") << "(x)"
                                                                              << "(x)";
    QTest::newRow("a message ending in a blank stays as it is") << "x "
                                                                << "x ";
    // There is no last character to look at here, and no lone full stop may appear.
    QTest::newRow("an empty message stays empty") << ""
                                                  << "";
}

void tst_ErrorBox::addsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::errorBoxText(message), shown);
}

void tst_ErrorBox::boxShowsCaptionIconAndText()
{
    // An empty recorder makes showErrorBox() open a real box instead of handing over the text.
    platform::setErrorBoxRecorder({});
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The box is modal: read it and press its button from inside its own event loop.
    QTimer closer;
    // The timer repeats, so a tick that comes before the box is up simply finds no modal widget
    // and leaves the work to the next one.
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before the click so that no further tick handles the box a second time.
        closer.stop();
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(ok);
        ok->click();
    });
    closer.start();
    // Returns only after the timer has pressed the button, so the captured values are filled in by
    // the time they are compared.
    platform::showErrorBox(QStringLiteral("Unable to write to /x/typoscope.ini"));
    QCOMPARE(caption, QStringLiteral("Typoscope"));
    QCOMPARE(text, QStringLiteral("Unable to write to /x/typoscope.ini."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

void tst_ErrorBox::slotErrorIsReportedAndProgramRunsOn_data()
{
    // Each row carries the code that throws, one for each kind: the program's own error, a
    // standard exception, and a value that is neither and so has no text to show.
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the program's own error shows its message") << std::function<void()>([] {
        throw platform::Error(QStringLiteral("Unable to write to /x/typoscope.ini"));
    }) << "Unable to write to /x/typoscope.ini.";
    QTest::newRow("a standard exception shows its text")
        << std::function<void()>([] { throw std::runtime_error("disk full"); }) << "disk full.";
    QTest::newRow("anything else thrown shows a general message")
        << std::function<void()>([] { throw 42; }) << "Unknown error.";
}

void tst_ErrorBox::slotErrorIsReportedAndProgramRunsOn()
{
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, shown);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Save"), &window);
    auto *other = new QPushButton(QStringLiteral("Other"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(other);
    int otherClicks = 0;
    connect(button, &QPushButton::clicked, this, [&] { fail(); });
    connect(other, &QPushButton::clicked, this, [&] { ++otherClicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto click = [&](QPushButton *target) {
        // Sent to the window rather than the button, so the click takes the path of real mouse
        // input through the application. The position must therefore be in window coordinates.
        QTest::mouseClick(
            window.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window, target->rect().center()));
    };
    click(button);
    QTRY_COMPARE(m_errors, QStringList {shown});
    // The exception leaves through the button's own mouse handling, so this and the click on the
    // other button check that neither the pressed state nor the mouse stays stuck.
    QVERIFY(!button->isDown());
    click(other);
    QCOMPARE(otherClicks, 1);
    // The same failure a second time must be reported again; only errors arriving while a report
    // is pending are merged.
    click(button);
    QTRY_COMPARE(m_errors, (QStringList {shown, shown}));
}

void tst_ErrorBox::errorsWhileOneIsPendingAreCoalesced()
{
    FailingReceiver receiver;
    for (int i = 0; i < 3; ++i) {
        QEvent event(QEvent::User);
        // sendEvent() calls the handler directly, so all three failures happen before the event
        // loop can show anything.
        QCoreApplication::sendEvent(&receiver, &event);
    }
    QCOMPARE(receiver.failures, 3);
    QVERIFY(m_errors.isEmpty()); // shown only once the stack has unwound
    QTRY_COMPARE(m_errors, QStringList {"Failure 1."});
    // Gives a late second report the chance to appear before the list is checked again.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_errors, QStringList {"Failure 1."});

    // With the first report delivered, a new one is accepted. It reads "Failure 4." because the
    // receiver also counted the two that were dropped.
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
    QTRY_COMPARE(m_errors, (QStringList {"Failure 1.", "Failure 4."}));
}

void tst_ErrorBox::failingPaintReportsOnce()
{
    FailingPainter widget;
    widget.resize(100, 100);
    // As a real box uncovers the widget when it closes, every report repaints it.
    platform::setErrorBoxRecorder([&](const QString &text) {
        m_errors.append(text);
        widget.update();
    });
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_COMPARE(m_errors, QStringList {"Cannot paint."});
    // The starting point for proving that the repaints below really reach paintEvent().
    const int paints = widget.paints;
    for (int i = 0; i < 3; ++i) {
        // repaint() paints at once, and processEvents() then lets any resulting report come out.
        widget.repaint();
        QCoreApplication::processEvents();
    }
    // At least three more, since the event loop may add paints of its own. Without this check, an
    // unchanged error list could simply mean that nothing was painted.
    QVERIFY(widget.paints >= paints + 3);
    QCOMPARE(m_errors, QStringList {"Cannot paint."});

    // Painting recovers, and other errors are still shown.
    widget.failing = false;
    widget.repaint();
    // A new receiver counts from one again, hence "Failure 1." in the expected list.
    FailingReceiver receiver;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
    QTRY_COMPARE(m_errors, (QStringList {"Cannot paint.", "Failure 1."}));
}

int main(int argc, char *argv[])
{
    // Has to be set before the application object is built, as that is when Qt picks its platform
    // plugin. A value given from outside wins, so the tests can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object: it is what catches errors escaping event handlers.
    platform::Application application(argc, argv);
    tst_ErrorBox test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbox.moc"
