// The program entry: the application, its title, the one main window and the message loop.
#include "app/typoscopef.h"
#include "platform/application.h"

int main(int argc, char *argv[])
{
    platform::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("Typoscope"));
    application.setApplicationDisplayName(QString()); // the window caption stands alone
    TTyposcopeF window;
    window.show();
    return application.exec() == 0 ? 0 : 0;
}
