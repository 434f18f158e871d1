/*
 * Hands URLs and text to the desktop through Qt; a recorder held in a function-local static, when
 * set, receives the URLs instead.
 */
#include "platform/shell.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

std::function<void(const QString &)> &urlRecorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

} // namespace

void openUrl(const QString &url)
{
    // An empty std::function tests false, so setting {} sends URLs to the desktop again.
    if (urlRecorder()) {
        urlRecorder()(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

void setUrlRecorder(std::function<void(const QString &)> recorder)
{
    urlRecorder() = std::move(recorder);
}

void copyText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}

} // namespace platform
