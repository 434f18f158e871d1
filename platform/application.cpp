#include "platform/application.h"

#include "platform/error.h"
#include "platform/errorbox.h"
#include "platform/fontobject.h"

#include <exception>

namespace platform {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    nameInstalledFamiliesInApplicationFonts();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error &error) {
        message = error.message();
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    // A paint that fails fails again at every repaint, and every error box uncovers the widget
    // once more: show such an error once, not box after box.
    if (event->type() == QEvent::Paint) {
        if (message == m_lastPaintError) return false;
        m_lastPaintError = message;
    }
    report(message);
    return false;
}

void Application::report(const QString &message)
{
    // The box waits until the stack has unwound: a modal loop inside a paint, a mouse grab or a
    // half-done state change would run on broken state. Errors raised meanwhile add no boxes.
    if (m_reportPending) return;
    m_reportPending = true;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            struct Done
            {
                bool &pending;
                ~Done() { pending = false; }
            } done {m_reportPending};
            showErrorBox(message);
        },
        Qt::QueuedConnection);
}

} // namespace platform
