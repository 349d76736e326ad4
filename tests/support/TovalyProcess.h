#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The tovaly program, started as the user starts it, with runtime, data
// and settings folders of its own. Several share one set of folders when
// made from the same TovalyProcess::Folders, as runs of one user do.
class TovalyProcess final {
public:
    class Folders final {
    public:
        Folders();
        bool isValid() const { return m_valid; }
        QString runtime() const;
        QString lockFile() const;
        // Where the program keeps its history database.
        QString databaseFile() const;
        QProcessEnvironment environment() const;

    private:
        QTemporaryDir m_root;
        bool m_valid = false;
    };

    explicit TovalyProcess(const Folders& folders);
    // The environment as given, for the cases the folders do not cover.
    void setEnvironment(const QProcessEnvironment& environment) { m_process.setProcessEnvironment(environment); }
    ~TovalyProcess(); // ends it when still running

    void start();
    QProcess& process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Once the program shows a window (its tray icon); false when it ended
    // or the deadline passed.
    bool waitForWindow(int timeoutMs = 10000);
    // Its exit status once it has ended by itself; -1 after the deadline.
    int waitForExit(int timeoutMs = 10000);
    // What it wrote to standard output and error.
    QByteArray output();

private:
    QProcess m_process;
    QByteArray m_output;
};
