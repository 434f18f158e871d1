// The program entry: the application, its title, the one main window and the message loop.
#include "app/typoscopef.h"
#include "platform/application.h"

#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

// With TYPOSCOPE_REPORT_FIRST_PAINT set, the program writes "first_paint_epoch_us=<microseconds
// since the epoch>" to stderr once the window's first paint has been drawn and flushed, so that
// start-up can be timed from outside up to the picture on the screen.
class FirstPaintReport : public QObject
{
public:
    explicit FirstPaintReport(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The window paints first; its controls and the flush follow in the same pass.
            QTimer::singleShot(0, this, [] {
                using namespace std::chrono;
                const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch());
                std::fprintf(stderr, "first_paint_epoch_us=%lld\n", static_cast<long long>(now.count()));
                std::fflush(stderr);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // The program reads no arguments. Qt sees only the program's name, so that none of its own
    // options (-platform, -style, -reverse, ...) can be given on the command line either.
    static char fallbackName[] = "typoscope";
    int qtArgc = 1;
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    platform::Application application(qtArgc, qtArgv);
    application.setApplicationName(QStringLiteral("Typoscope"));
    application.setApplicationDisplayName(QString()); // the window caption stands alone
    // The desktop's entry for the program (org.example.typoscope.desktop, named after its AppStream
    // id): the window's application id on Wayland, through which the desktop finds its name and
    // icon.
    application.setDesktopFileName(QStringLiteral("org.example.typoscope"));
    TTyposcopeF window;
    if (qEnvironmentVariableIsSet("TYPOSCOPE_REPORT_FIRST_PAINT")) new FirstPaintReport(&window);
    // A signal during a start-up box saved and ended only that box's loop.
    if (window.terminated()) return 0;
    window.show();
    application.exec();
    return 0; // the program always ends with exit code 0
}
