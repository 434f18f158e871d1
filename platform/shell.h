#pragma once

#include <QString>
#include <functional>

namespace platform {

// Opens a URL with the desktop's default handler for its scheme; failures are ignored.
void openUrl(const QString &url);
// Puts a text on the clipboard and, where the desktop has one (X11), in the primary selection
// for a middle-click paste.
void copyText(const QString &text);
// Tests only: record URLs instead of opening them; pass {} to restore.
void setUrlRecorder(std::function<void(const QString &)> recorder);

} // namespace platform
