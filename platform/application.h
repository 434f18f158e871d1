#pragma once

#include <QApplication>

namespace platform {

// The application object: errors that escape an event handler end that event, are shown in the
// error box once the stack has unwound, and the program runs on.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void report(const QString &message);
    bool m_reportPending = false;
    QString m_lastPaintError;
};

} // namespace platform
