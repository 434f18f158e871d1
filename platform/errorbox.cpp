/*
 * Gives an error message its final punctuation, then either shows it in a modal critical box or,
 * when a recorder is set, hands it the same text and opens nothing.
 */
#include "platform/errorbox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

std::function<void(const QString &)> &errorBoxRecorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

} // namespace

QString errorBoxText(const QString &message)
{
    // Code order decides: letters and digits gain the stop, while "!" (33) and ")" (41) lie below
    // "." (46) and stay bare.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString &message)
{
    const QString text = errorBoxText(message);
    if (errorBoxRecorder()) {
        errorBoxRecorder()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Typoscope"), text, QMessageBox::Ok,
        QApplication::activeWindow());
    box.exec();
}

void setErrorBoxRecorder(std::function<void(const QString &)> recorder)
{
    errorBoxRecorder() = std::move(recorder);
}

} // namespace platform
