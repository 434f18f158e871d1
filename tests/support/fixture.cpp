/*
 * Gives a window test a private world and the means to act on it as a user would. The constructor
 * redirects the configuration folder and installs test values and recorders in the platform layer;
 * the destructor deletes the window and then takes them out again. These hooks and the environment
 * are shared by the whole process, so two fixtures must not overlap. The input helpers turn a
 * widget's position into its window's coordinates and send the event to the QWindow, so the window
 * has to be shown before they are used.
 */
#include "tests/support/fixture.h"

#include "app/typoscopef.h"
#include "platform/errorbox.h"
#include "platform/fontfamilies.h"
#include "platform/modulepath.h"
#include "platform/shell.h"
#include "widgets/chargrid.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>

namespace testsupport {

QStringList fixedFamilyReports()
{
    return {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Liberation Mono")};
}

// The old value is saved by the initializers, before the body overwrites it. qgetenv returns an
// empty array both for an unset and for an empty variable, so the flag is needed to tell which of
// the two to restore.
Fixture::Fixture()
    : m_configHome(qgetenv("XDG_CONFIG_HOME"))
    , m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    // A program that cannot save beside itself saves in the user's configuration folder: the
    // test's own, never the machine's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    platform::setModulePathForTesting(programPath());
    platform::setFamilyReportsForTesting(fixedFamilyReports());
    // Both recorders capture this fixture, so they must not outlive it; the destructor replaces
    // them with empty ones.
    platform::setErrorBoxRecorder([this](const QString &text) { errors.append(text); });
    platform::setUrlRecorder([this](const QString &url) { urls.append(url); });
}

Fixture::~Fixture()
{
    // The window goes first, so that whatever its destruction calls still meets the test's folder
    // and recorders.
    m_window.reset();
    platform::setModulePathForTesting(QString());
    platform::setFamilyReportsForTesting(std::nullopt);
    platform::setErrorBoxRecorder({});
    platform::setUrlRecorder({});
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_configHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString Fixture::configHome() const
{
    return m_dir.filePath(QStringLiteral("config"));
}

QString Fixture::perUserSettingsPath() const
{
    return configHome() + QStringLiteral("/typoscope/typoscope.ini");
}

QString Fixture::programPath() const
{
    return m_dir.filePath(QStringLiteral("typoscope"));
}

QString Fixture::settingsPath() const
{
    return m_dir.filePath(QStringLiteral("typoscope.ini"));
}

// A failed check marks the test as failed but returns from this helper only; the calling test runs
// on.
void Fixture::writeSettings(const QByteArray &text) const
{
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray Fixture::readSettings() const
{
    QFile file(settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TTyposcopeF *Fixture::openWindow(bool show)
{
    // Without this reset the assignment below would build the new window while the old one still
    // existed.
    m_window.reset();
    m_window = std::make_unique<TTyposcopeF>();
    if (show) {
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowExposed(m_window.get())) qWarning("the main window was not exposed");
    }
    return m_window.get();
}

void Fixture::closeWindow()
{
    m_window.reset();
}

QWidget *Fixture::controlWidget(const char *name) const
{
    // findChild looks at descendants only, so the window's own name is compared separately.
    if (!m_window) return nullptr;
    if (m_window->objectName() == QLatin1String(name)) return m_window.get();
    return m_window->findChild<QWidget *>(QLatin1String(name));
}

void Fixture::trigger(const char *actionName) const
{
    auto *action = m_window ? m_window->findChild<QAction *>(QLatin1String(actionName)) : nullptr;
    if (!action) qFatal("the window has no action %s", actionName);
    action->trigger();
}

namespace {

QPoint windowPoint(QWidget *widget, QPoint pos)
{
    // (-1, -1) is the default argument of the helpers and means the widget's centre.
    if (pos == QPoint(-1, -1)) pos = widget->rect().center();
    return widget->mapTo(widget->window(), pos);
}

} // namespace

void clickAt(QWidget *widget, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = windowPoint(widget, pos);
    // The pointer moves there first, so the widget is entered before it is pressed.
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, modifiers, at);
}

void rightClickAt(QWidget *widget, QPoint pos)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = windowPoint(widget, pos);
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::RightButton, {}, at);
}

void moveTo(QWidget *widget, QPoint pos)
{
    QTest::mouseMove(widget->window()->windowHandle(), windowPoint(widget, pos));
}

void keyClick(QWidget *focus, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    focus->setFocus();
    QTest::keyClick(focus->window()->windowHandle(), key, modifiers);
}

void keyClicks(QWidget *focus, const QString &text)
{
    focus->setFocus();
    for (const QChar c : text)
        QTest::keyClick(focus->window()->windowHandle(), c.toLatin1());
}

void typeKeyAt(QWindow *window, QChar c, ulong timestamp)
{
    int key = 0;
    QString text(c);
    switch (c.unicode()) {
    case u'\b':
        key = Qt::Key_Backspace;
        break;
    case u'\r':
        key = Qt::Key_Return;
        break;
    case u'\x1b':
        key = Qt::Key_Escape;
        break;
    default:
        // The key comes from the upper-case letter while the text keeps its case: 'a' gives
        // Qt::Key_A with the text "a".
        key = QKeySequence(QString(c.toUpper()))[0].key();
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(timestamp);
        QCoreApplication::sendEvent(window, &event);
    }
}

void clickRow(QListWidget *list, int row)
{
    // Scrolling comes first because the item's rectangle is in viewport coordinates and changes
    // with the scroll position.
    list->scrollToItem(list->item(row));
    clickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
}

void clickCell(CharGrid *grid, int col, int row)
{
    clickAt(grid->viewport(), grid->cellRect(col, row).center());
}

} // namespace testsupport
