// Launch to the tray icon docked, on the test desktop, of a program started
// as a user starts it, as a new process: Tovaly with a history of 0 and of
// 100,000 entries (its key in the test desktop's keyring), the floor (a Qt
// program with one tray icon and nothing else), and CopyQ when it is
// installed. A sample ends when a window of the process is shown inside
// trayer; the process is then ended with SIGTERM.
//
// TOVALY_BENCH_PROGRAM names another build of tovaly to launch (an older
// one, for a before and after); with TOVALY_BENCH_PASSPHRASE_FORM=1 its
// history is left in the older passphrase form, which such a build reads.
#include "persistence/DatabaseKey.h"
#include "persistence/DatabaseSetup.h"
#include "persistence/SharedDatabase.h"
#include "platform/SecretServiceKeychain.h"
#include "platform/SqlDatabase.h"
#include "support/HistoryFill.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Xlib after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr qint64 kDeadlineMs = 10000;

// The windows of trayer, and whether a process has a window shown among
// them (its docked icon).
class TrayWatch final {
public:
    TrayWatch() : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        // Windows come and go while the tree is read: a window gone is no error.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        const Window owner = XGetSelectionOwner(m_display, XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False));
        const long trayer = owner ? pidOf(owner) : 0;
        if (trayer > 0)
            collect(DefaultRootWindow(m_display), trayer);
    }
    ~TrayWatch()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    TrayWatch(const TrayWatch&) = delete;
    TrayWatch& operator=(const TrayWatch&) = delete;

    bool isValid() const { return !m_trayWindows.empty(); }

    bool docked(qint64 pid)
    {
        for (const Window window : m_trayWindows) {
            if (shownWithin(window, pid))
                return true;
        }
        return false;
    }

private:
    long pidOf(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long pid = 0;
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success
            && data && count == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        if (data)
            XFree(data);
        return pid;
    }

    std::vector<Window> children(Window window)
    {
        Window root = 0;
        Window parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(m_display, window, &root, &parent, &list, &count) && list)
            result.assign(list, list + count);
        if (list)
            XFree(list);
        return result;
    }

    // trayer's outermost windows.
    void collect(Window window, long trayer)
    {
        for (const Window child : children(window)) {
            if (pidOf(child) == trayer)
                m_trayWindows.push_back(child);
            else
                collect(child, trayer);
        }
    }

    bool shownWithin(Window window, qint64 pid)
    {
        for (const Window child : children(window)) {
            if (pidOf(child) == pid) {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(m_display, child, &attributes) && attributes.map_state == IsViewable)
                    return true;
            }
            if (shownWithin(child, pid))
                return true;
        }
        return false;
    }

    Display* m_display;
    Atom m_pidAtom = 0;
    std::vector<Window> m_trayWindows;
};

// Runtime, data and settings folders of one user of Tovaly.
struct Home {
    QTemporaryDir root;

    QString path(const char* name) const { return QDir(root.path()).filePath(QLatin1String(name)); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return environment;
    }
};

// A home whose history holds that many entries, made once per size.
Home* tovalyHome(int entries)
{
    static std::map<int, std::unique_ptr<Home>> made;
    std::unique_ptr<Home>& slot = made[entries];
    if (slot)
        return slot.get();
    auto home = std::make_unique<Home>();
    QDir root(home->root.path());
    if (!root.mkpath(QStringLiteral("runtime")) || !root.mkpath(QStringLiteral("config"))
        || !QFile::setPermissions(home->path("runtime"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return nullptr;
    DatabaseSetupOptions options;
    options.folder = QDir(home->path("data")).filePath(QStringLiteral("Morvane/Tovaly"));
    SecretServiceKeychain keychain;
    if (setupDatabase(keychain, options) != DatabaseSetupResult::Opened)
        return nullptr;
    fillHistory(entries);
    if (qEnvironmentVariableIntValue("TOVALY_BENCH_PASSPHRASE_FORM") == 1) {
        std::optional<SecretBytes> key = getDatabaseKey(keychain, options.service, options.account, false);
        if (!key || !SharedDatabase::connection()->rekey(*key, SqlDatabase::KeyForm::Passphrase))
            return nullptr;
    }
    SharedDatabase::reset();
    slot = std::move(home);
    return slot.get();
}

void launchToTray(benchmark::State& state, const QString& program, const QProcessEnvironment& environment)
{
    TrayWatch tray;
    if (!tray.isValid()) {
        state.SkipWithError("needs the test desktop's tray (scripts/bench runs it there)");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        process.start(program, QStringList{});
        if (!process.waitForStarted(int(kDeadlineMs))) {
            state.SkipWithError("the program did not start");
            return;
        }
        while (!tray.docked(process.processId()) && clock.elapsed() < kDeadlineMs
               && process.state() == QProcess::Running)
            QThread::usleep(200);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const bool docked = tray.docked(process.processId());
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(int(kDeadlineMs))) {
            process.kill();
            process.waitForFinished();
        }
        if (!docked) {
            state.SkipWithError("no tray icon was docked");
            return;
        }
    }
}

void BM_LaunchToTrayTovaly(benchmark::State& state)
{
    Home* home = tovalyHome(int(state.range(0)));
    if (!home) {
        state.SkipWithError("the history could not be made (needs the test desktop's keyring)");
        return;
    }
    const QString other = qEnvironmentVariable("TOVALY_BENCH_PROGRAM");
    launchToTray(state, other.isEmpty() ? QStringLiteral(TOVALY_EXECUTABLE) : other, home->environment());
}

void BM_LaunchToTrayFloor(benchmark::State& state)
{
    launchToTray(state, QStringLiteral(MINIMAL_TRAY_EXECUTABLE), QProcessEnvironment::systemEnvironment());
}

void BM_LaunchToTrayCopyQ(benchmark::State& state)
{
    const QString copyq = QStandardPaths::findExecutable(QStringLiteral("copyq"));
    if (copyq.isEmpty()) {
        state.SkipWithError("CopyQ is not installed");
        return;
    }
    static const Home home;
    launchToTray(state, copyq, home.environment());
}

} // namespace

BENCHMARK(BM_LaunchToTrayFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LaunchToTrayTovaly)->Arg(0)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LaunchToTrayCopyQ)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
