#pragma once

#include <QString>

namespace platform {

// The full path of the running program file.
QString modulePath();
// Tests only: pretend the program lives at this path; an empty path restores the real one.
void setModulePathForTesting(const QString &path);

} // namespace platform
