/*
 * Answers where the running program lies; a non-empty path held in a function-local static takes
 * precedence over the one Qt reports.
 */
#include "platform/modulepath.h"

#include <QCoreApplication>

namespace platform {

namespace {

QString &pathForTesting()
{
    static QString path;
    return path;
}

} // namespace

QString modulePath()
{
    if (!pathForTesting().isEmpty()) return pathForTesting();
    return QCoreApplication::applicationFilePath();
}

void setModulePathForTesting(const QString &path)
{
    pathForTesting() = path;
}

} // namespace platform
