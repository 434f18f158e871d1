#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// SIGTERM, SIGHUP and SIGINT, the ways a desktop session, a service manager or Ctrl+C in a
// terminal end a program, as a Qt signal on the GUI thread. The signal handler itself only writes
// a byte to a pipe.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // The one instance of the process; its handlers are installed when it is first asked for.
    static TerminationSignals &instance();

signals:
    void received();

private:
    TerminationSignals();
    void drain();
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
