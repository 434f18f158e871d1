#pragma once

#include <QString>
#include <functional>

namespace platform {

// The message as the error box shows it: a full stop added when the last character sorts after ".".
QString errorBoxText(const QString &message);
// Shows the error box: message, caption "Typoscope", error icon. Modal.
void showErrorBox(const QString &message);
// Tests only: record messages instead of opening a modal box; pass {} to restore.
void setErrorBoxRecorder(std::function<void(const QString &)> recorder);

} // namespace platform

namespace platform {

// Runs a handler the way the platform runs an event: an error it raises ends the handler and
// shows the error box, and the caller goes on.
void runReportingErrors(const std::function<void()> &handler);
// Runs a handler where nobody is left to answer a box: the message of an error it raises, as the
// box would show it, is returned; empty when it raised none.
QString runCatchingErrors(const std::function<void()> &handler);

} // namespace platform
