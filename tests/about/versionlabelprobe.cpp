// Opens the main window in this very program and prints its version label exactly, with no line end.
#include "platform/application.h"
#include "tests/support/fixture.h"
#include "widgets/label.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    testsupport::Fixture fixture;
    fixture.openWindow(false);
    const auto *label = fixture.control<Label>("VersionST");
    if (!label) return 1;
    std::fputs(label->caption().toUtf8().constData(), stdout);
    return 0;
}
