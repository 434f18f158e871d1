#include "platform/windowsystem.h"

namespace platform {

bool windowPositionsKnown(const QString &platformName)
{
    // "wayland", and the plugins named after it ("wayland-egl", "wayland-generic").
    return !platformName.startsWith(QLatin1String("wayland"));
}

} // namespace platform
