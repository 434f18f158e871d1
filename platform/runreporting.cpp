/*
 * Runs a handler and turns a std::exception leaving it into error text, shown at once or returned;
 * a null string means nothing was thrown, and exceptions of other types pass through.
 */
#include "platform/error.h"
#include "platform/errorbox.h"

namespace platform {

void runReportingErrors(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    }
}

QString runCatchingErrors(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        return errorBoxText(QString::fromUtf8(error.what()));
    }
    return {};
}

} // namespace platform
