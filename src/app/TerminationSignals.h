#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (a session manager at logout), SIGINT and SIGHUP end the event
// loop the normal way, so that everything after it runs: the database is
// closed and the single-instance lock released. The handler only writes a
// byte to a pipe; the loop reads it. A second signal ends the program at
// once, as without this.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    // Needs the application object. Only one at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts the default actions back.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or the handlers could not be set up; the signals
    // then keep their default actions.
    bool isInstalled() const { return m_notifier != nullptr; }

private:
    void onSignalled();

    QSocketNotifier* m_notifier = nullptr;
};
