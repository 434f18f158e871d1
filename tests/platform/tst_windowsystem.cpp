/*
 * Checks for which Qt platform names the position of a window counts as known, with one table row
 * per name.
 */
#include "platform/windowsystem.h"

#include <QTest>

class tst_WindowSystem : public QObject
{
    Q_OBJECT

private slots:
    void windowPositionsKnown_data();
    void windowPositionsKnown();
};

void tst_WindowSystem::windowPositionsKnown_data()
{
    QTest::addColumn<QString>("platformName");
    QTest::addColumn<bool>("known");

    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("headless") << "offscreen" << true;
    // Wayland does not tell a client where its windows stand. The variants with a suffix must give
    // the same answer as the plain name.
    QTest::newRow("Wayland") << "wayland" << false;
    QTest::newRow("Wayland through EGL") << "wayland-egl" << false;
    QTest::newRow("Wayland on shared memory") << "wayland-generic" << false;
}

void tst_WindowSystem::windowPositionsKnown()
{
    QFETCH(QString, platformName);
    QFETCH(bool, known);
    QCOMPARE(platform::windowPositionsKnown(platformName), known);
}

QTEST_APPLESS_MAIN(tst_WindowSystem)
#include "tst_windowsystem.moc"
