// Start-up to the tray icon shown: the container with the real X11 layers,
// the start step on an encrypted database holding no entries or 100,000
// entries, and the controllers, until trayer shows the docked icon. The key
// comes from a keychain in memory, so the Secret Service's answer time is
// not counted.
#include "app/AppDelegate.h"
#include "engine/AppServices.h"
#include "persistence/DatabaseSetup.h"
#include "persistence/Settings.h"
#include "persistence/SharedDatabase.h"
#include "support/HistoryFill.h"
#include "support/MemoryKeychain.h"
#include "support/X11Platform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

const bool onX11 = useX11WhenThereIsADisplay();

// A database with the entries, made once per size.
struct Store {
    QTemporaryDir folder;
    MemoryKeychain keychain;
};

Store& store(int entries)
{
    static std::map<int, std::unique_ptr<Store>> made;
    std::unique_ptr<Store>& slot = made[entries];
    if (slot)
        return *slot;
    slot = std::make_unique<Store>();
    DatabaseSetupOptions options;
    options.folder = slot->folder.path();
    if (setupDatabase(slot->keychain, options) != DatabaseSetupResult::Opened)
        qFatal("StartupBench: the database did not open");
    fillHistory(entries);
    SharedDatabase::reset();
    return *slot;
}

// The window Qt docks into the tray, once it is shown there.
bool trayIconShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 && widget->windowHandle()
            && widget->windowHandle()->isExposed())
            return true;
    }
    return false;
}

void BM_StartupToTrayIcon(benchmark::State& state)
{
    if (!onX11) {
        state.SkipWithError("needs an X display with a tray (scripts/bench runs it in the test desktop)");
        return;
    }
    Store& s = store(int(state.range(0)));
    QTemporaryDir settingsFolder;
    Settings::useFileForTesting(QDir(settingsFolder.path()).filePath(QStringLiteral("Tovaly.ini")));
    Settings::store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, false);

    double startStepSeconds = 0;
    for (auto _ : state) {
        AppServices::Configuration configuration;
        configuration.platform.keychain = &s.keychain;
        configuration.database.folder = s.folder.path();
        AppService::Options update = AppService::Options::standard();
        update.baseAddress.clear();
        configuration.appService = std::move(update);

        QElapsedTimer clock;
        clock.start();
        auto delegate = std::make_unique<AppDelegate>(std::move(configuration));
        if (!delegate->applicationDidFinishLaunching()) {
            state.SkipWithError("the start step failed");
            break;
        }
        startStepSeconds += double(clock.nsecsElapsed()) / 1e9;
        while (!trayIconShown() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!trayIconShown()) {
            state.SkipWithError("the tray icon was not shown");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        delegate.reset();
        SharedDatabase::reset();
        QCoreApplication::processEvents();
    }
    // Up to the end of the start step and the controllers, without waiting
    // for the tray.
    state.counters["start_step_ms"] = benchmark::Counter(startStepSeconds * 1000, benchmark::Counter::kAvgIterations);
    Settings::useFileForTesting({});
}

// The first start step alone: the key, and the encrypted file opened with
// it, which is most of the start.
void BM_SetupDatabase(benchmark::State& state)
{
    Store& s = store(int(state.range(0)));
    DatabaseSetupOptions options;
    options.folder = s.folder.path();
    for (auto _ : state) {
        if (setupDatabase(s.keychain, options) != DatabaseSetupResult::Opened) {
            state.SkipWithError("the database did not open");
            break;
        }
        state.PauseTiming();
        SharedDatabase::reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SetupDatabase)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_StartupToTrayIcon)->Arg(0)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
