// The preferences window on Qt's offscreen platform, over the container with
// its real layers (never started: the database is installed directly):
// - the history-size commit of 10 over a history of 10,000 short entries:
//   the setting stored, then the 9,990 oldest entries deleted;
// - the window built and shown, until Qt has exposed it.
#include "engine/AppServices.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseFile.h"
#include "persistence/Settings.h"
#include "persistence/SharedDatabase.h"
#include "platform/SecretBytes.h"
#include "preferences/PreferencesViewLogic.h"
#include "preferences/TabGeneralView.h"
#include "support/OfflineServices.h"
#include "widgets/FormNumberInputText.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Bench {
    Bench()
    {
        Settings::useFileForTesting(QDir(folder.path()).filePath(QStringLiteral("Tovaly.ini")));
        const QByteArray key(64, 'P');
        connection = DatabaseFile::open(QDir(folder.path()).filePath(QStringLiteral("Tovaly.db")),
                                        SecretBytes(key.constData(), key.size()));
        SharedDatabase::install(connection);
    }

    ~Bench()
    {
        SharedDatabase::reset();
        Settings::useFileForTesting({});
    }

    // Adds entries, newer than every one stored, until the history holds
    // `size`.
    void fillHistory(int size)
    {
        ClipBoardDao& dao = ClipBoardDao::shared();
        for (qint64 count = dao.findAll().count(); count < size;) {
            dao.write([&] {
                for (int i = 0; i < 1000 && count < size; ++i, ++count) {
                    auto entry = std::make_shared<ClipBoard>();
                    entry->clipData = QStringLiteral("entry %1: a few copied words").arg(++added);
                    date = date.addSecs(1);
                    entry->createDate = date;
                    dao.add(entry);
                }
            });
        }
    }

    QTemporaryDir folder;
    std::shared_ptr<SqlDatabase> connection;
    AppServices services{offlineServices()};
    PPWindow popup{services.windowActivation()};
    QDateTime date = QDateTime::currentDateTime().addDays(-30);
    int added = 0;
};

void BM_HistorySizeCommitOfTen(benchmark::State& state)
{
    // Made afresh for each run: its widgets must go before the application.
    Bench b;
    TabGeneralView tab(b.services.clipBoardService);
    FormNumberInputText* row = tab.historySizeRow();
    for (auto _ : state) {
        state.PauseTiming();
        Settings::store()->setValue(Settings::NUMBER_OF_CLIPBOARD_HISTORY.key, 10'000);
        b.fillHistory(int(state.range(0)));
        row->field()->setText(QStringLiteral("10"));
        state.ResumeTiming();
        row->commitInput();
    }
    if (ClipBoardDao::shared().findAll().count() != 10)
        state.SkipWithError("the history was not cut to 10");
}
BENCHMARK(BM_HistorySizeCommitOfTen)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WindowBuiltAndShown(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        auto logic = std::make_unique<PreferencesViewLogic>(b.services, &b.popup);
        logic->showWindow();
        ModalWindow* window = logic->window();
        window->show();
        QElapsedTimer clock;
        clock.start();
        while (!window->windowHandle()->isExposed() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!window->windowHandle()->isExposed()) {
            state.SkipWithError("the window was not exposed");
            break;
        }
        state.PauseTiming();
        window->close();
        logic.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowBuiltAndShown)->Unit(benchmark::kMillisecond);

} // namespace
