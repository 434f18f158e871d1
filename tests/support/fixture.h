#pragma once

#include <QByteArray>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/application.h"

#include <memory>

class QListWidget;
class QWindow;
class CharGrid;
class TTyposcopeF;

namespace testsupport {

// The fonts every window test sees, whatever the machine has installed.
QStringList fixedFamilyReports();

// A test's world: a temporary folder as the program's folder, a fixed font list, and recorders
// for the error box and opened URLs. Hooks are restored when the fixture goes.
class Fixture
{
public:
    Fixture();
    ~Fixture();

    QString programPath() const; // <temp>/typoscope
    QString settingsPath() const; // <temp>/typoscope.ini
    QString configHome() const; // <temp>/config, the user's configuration folder
    QString perUserSettingsPath() const; // <temp>/config/typoscope/typoscope.ini
    void writeSettings(const QByteArray &text) const;
    QByteArray readSettings() const;

    // A new main window (the previous one is deleted), shown and active unless show is false.
    TTyposcopeF *openWindow(bool show = true);
    TTyposcopeF *window() const { return m_window.get(); }
    void closeWindow(); // deletes it without closing

    QWidget *controlWidget(const char *name) const;
    // The named control, or the test run ends with a message naming it.
    template <class T> T *control(const char *name) const
    {
        T *c = qobject_cast<T *>(controlWidget(name));
        // A misnamed control ends the test run here, with its name, rather than in a null pointer.
        if (!c) qFatal("the window has no control %s of the asked kind", name);
        return c;
    }
    void trigger(const char *actionName) const;

    QStringList errors; // error boxes shown, their text as shown
    QStringList urls; // URLs handed to the desktop

private:
    QTemporaryDir m_dir;
    QByteArray m_configHome;
    bool m_hadConfigHome;
    std::unique_ptr<TTyposcopeF> m_window;
};

// True once the window holds the keyboard, as a test that sends input needs: shortcuts of the
// window and keys typed into its controls go to the active window only. Wayland cannot say that a
// window has been activated (QTest::qWaitForWindowActive waits only for it to be shown there), so
// this waits until the application has taken the activation, on every platform.
[[nodiscard]] bool waitUntilActive(QWidget *window);

// Input through the window, as a user gives it (Enter/Leave, grabs and shortcuts included).
void clickAt(QWidget *widget, QPoint pos = QPoint(-1, -1), Qt::KeyboardModifiers modifiers = {});
// The right button, which opens the context menu as the window system asks for it.
void rightClickAt(QWidget *widget, QPoint pos = QPoint(-1, -1));
void moveTo(QWidget *widget, QPoint pos = QPoint(-1, -1));
void keyClick(QWidget *focus, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void keyClicks(QWidget *focus, const QString &text);
// A key pressed and released at a time of the window system's clock, in milliseconds, handed to
// the window as the platform hands it: the time stamp is the key's own, whenever it is handled.
// The character is typed text; Backspace, Enter and Escape are given by their control characters.
void typeKeyAt(QWindow *window, QChar c, ulong timestamp);
void clickRow(QListWidget *list, int row);

// A code page's coverage by a font file's face, counted from its own character map as Qt reads
// it: "1252: all 218 characters", "1251: 66 of 222 missing".
QString coverageFromCharacterMap(const QString &fontFile, int codePage);
// The number of glyphs a font file's maxp table holds.
int maxpGlyphCount(const QString &fontFile);
// The files fontconfig's own tool lists for a family.
QStringList listedFontFiles(const QString &family);
void clickCell(CharGrid *grid, int col, int row);

} // namespace testsupport

// A test main that runs the tests under the program's own application object, so that errors
// escaping an event reach the error box as they do in the program.
#define TYPOSCOPE_TEST_MAIN(TestClass)                                                                       \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");         \
        platform::Application application(argc, argv);                                                       \
        application.setApplicationName(QStringLiteral("Typoscope"));                                         \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
