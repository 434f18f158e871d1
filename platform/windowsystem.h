#pragma once

#include <QGuiApplication>
#include <QString>

namespace platform {

// Whether windows on this window system (a Qt platform name) can read and choose their place on
// the screen. A Wayland compositor places every window itself and tells it nothing: Qt then
// reports 0,0 or whatever position was last asked for.
bool windowPositionsKnown(const QString &platformName = QGuiApplication::platformName());

} // namespace platform
