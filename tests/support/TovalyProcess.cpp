/*
 * Runs the real executable as a child process inside redirected XDG folders, so that its lock file
 * and database stay away from the user's own. Folders prepares the directories and the
 * environment, which the constructor hands to the process before start() launches it. The waiting
 * functions then poll the child while Qt's event loop runs, and the destructor ends a child that
 * is still running.
 */
#include "support/TovalyProcess.h"

#include "support/DesktopInput.h"

#include <QDir>
#include <QFile>
#include <QTest>

TovalyProcess::Folders::Folders()
{
    QDir root(m_root.path());
    // The chain stops at the first failure, and the permissions come last because the runtime
    // folder must exist by then.
    m_valid = m_root.isValid() && root.mkpath(QStringLiteral("runtime")) && root.mkpath(QStringLiteral("data"))
        && root.mkpath(QStringLiteral("config"))
        // The runtime folder is the user's alone, as the session makes it.
        && QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString TovalyProcess::Folders::runtime() const
{
    return QDir(m_root.path()).filePath(QStringLiteral("runtime"));
}

QString TovalyProcess::Folders::lockFile() const
{
    return QDir(runtime()).filePath(QStringLiteral("com.morvane.Tovaly.lock"));
}

QString TovalyProcess::Folders::databaseFile() const
{
    return QDir(m_root.path()).filePath(QStringLiteral("data/Morvane/Tovaly/Tovaly.db"));
}

QProcessEnvironment TovalyProcess::Folders::environment() const
{
    // Starts from the test's own environment, so that DISPLAY and PATH, for instance, still reach
    // the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir root(m_root.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    // The program picks its platform itself.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

TovalyProcess::TovalyProcess(const Folders& folders)
{
    m_process.setProcessEnvironment(folders.environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

TovalyProcess::~TovalyProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A child that ignores the polite request for five seconds is killed, then waited for again so
    // that it is gone before QProcess is destroyed.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void TovalyProcess::start()
{
    m_process.start(QStringLiteral(TOVALY_EXECUTABLE), QStringList{});
}

bool TovalyProcess::waitForWindow(int timeoutMs)
{
    // Starting and showing a window each get the full timeout, so the call may take twice as long
    // as asked.
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    const QString pid = QString::number(m_process.processId());
    return QTest::qWaitFor(
        [&] {
            QString windows;
            return isRunning()
                && desktop::runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), pid},
                                    &windows)
                && !windows.trimmed().isEmpty();
        },
        timeoutMs);
}

int TovalyProcess::waitForExit(int timeoutMs)
{
    if (!QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs))
        return -1;
    // A crash gives -1 just as a missed deadline does; isRunning() tells the two apart.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QByteArray TovalyProcess::output()
{
    // readAll() drains the process's buffer, so the text is gathered here and each call returns
    // everything since the start.
    m_output += m_process.readAll();
    return m_output;
}
