#include "tests/support/fixture.h"

#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/errorbox.h"
#include "platform/fontfamilies.h"
#include "platform/modulepath.h"
#include "platform/shell.h"
#include "widgets/chargrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QProcess>
#include <QRawFont>

namespace testsupport {

QStringList fixedFamilyReports()
{
    return {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Liberation Mono")};
}

Fixture::Fixture()
    : m_configHome(qgetenv("XDG_CONFIG_HOME"))
    , m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    // A program that cannot save beside itself saves in the user's configuration folder: the
    // test's own, never the machine's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    platform::setModulePathForTesting(programPath());
    platform::setFamilyReportsForTesting(fixedFamilyReports());
    platform::setErrorBoxRecorder([this](const QString &text) { errors.append(text); });
    platform::setUrlRecorder([this](const QString &url) { urls.append(url); });
}

Fixture::~Fixture()
{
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

void Fixture::writeSettings(const QByteArray &text) const
{
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

QByteArray Fixture::readSettings() const
{
    QFile file(settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TTyposcopeF *Fixture::openWindow(bool show)
{
    m_window.reset();
    m_window = std::make_unique<TTyposcopeF>();
    if (show) {
        m_window->show();
        if (!waitUntilActive(m_window.get()))
            QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    }
    return m_window.get();
}

void Fixture::closeWindow()
{
    m_window.reset();
}

QWidget *Fixture::controlWidget(const char *name) const
{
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

bool waitUntilActive(QWidget *window)
{
    window->activateWindow();
    // The application's own record, which shortcuts and key delivery go by: Wayland's platform
    // window reports itself active before the application has handled its focus change.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, 10000);
}

namespace {

QPoint windowPoint(QWidget *widget, QPoint pos)
{
    if (pos == QPoint(-1, -1)) pos = widget->rect().center();
    return widget->mapTo(widget->window(), pos);
}

} // namespace

void clickAt(QWidget *widget, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = windowPoint(widget, pos);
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
    list->scrollToItem(list->item(row));
    clickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
}

QString coverageFromCharacterMap(const QString &fontFile, int codePage)
{
    const QRawFont font(fontFile, 12);
    int characters = 0, missing = 0;
    for (int code = 32; code <= 255; ++code) {
        if (code == 127 || platform::isUndefinedByte(codePage, uchar(code))) continue;
        ++characters;
        missing += !font.supportsCharacter(QChar(platform::codePageTable(codePage)[code]));
    }
    return missing == 0 ? QStringLiteral("%1: all %2 characters").arg(codePage).arg(characters)
                        : QStringLiteral("%1: %2 of %3 missing").arg(codePage).arg(missing).arg(characters);
}

int maxpGlyphCount(const QString &fontFile)
{
    const QByteArray maxp = QRawFont(fontFile, 12).fontTable("maxp");
    return maxp.size() >= 6 ? (uchar(maxp[4]) << 8) | uchar(maxp[5]) : -1;
}

QStringList listedFontFiles(const QString &family)
{
    QProcess list;
    list.start(QStringLiteral("fc-list"), {family, QStringLiteral("file")});
    if (!list.waitForFinished()) return {};
    QStringList files;
    for (const QString &line :
        QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        files << line.section(u':', 0, 0).trimmed();
    files.sort();
    return files;
}

void clickCell(CharGrid *grid, int col, int row)
{
    clickAt(grid->viewport(), grid->cellRect(col, row).center());
}

} // namespace testsupport
