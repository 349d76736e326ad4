// The multiple selection of the history on Qt's offscreen platform, over a
// history of 10,000 entries of 16 KiB whose 40 newest and 40 oldest are of
// 1 MiB (about 0.24 GB in a temporary folder), through the container with
// its real layers (never started: the database is installed directly):
// - the first screen: the dialog built (every key and date read), shown and
//   painted; with the growth of the peak resident size (VmHWM, reset first
//   through clear_refs) that it costs;
// - the end of the list: scrolled to its last row and painted;
// - a join of the 20 newest entries (20 MiB) onto the clipboard;
// - a delete of 100 selected entries.
#include "editors/ClipDataMultiSelectLogic.h"
#include "editors/ClipDataMultiSelectView.h"
#include "editors/ClipDataMultiSelectViewObsModel.h"
#include "engine/AppServices.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseFile.h"
#include "persistence/SharedDatabase.h"
#include "platform/SecretBytes.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int ENTRIES = 10'000;
constexpr int LARGE_AT_EACH_END = 40;
// Counted in UTF-16 units; text() writes ASCII only, so an entry has as many bytes in UTF-8.
constexpr qsizetype SMALL_SIZE = 16 * 1024;
constexpr qsizetype LARGE_SIZE = 1024 * 1024;

// Repeats a numbered line as long as a whole one fits, then pads with dots to exactly the size
// asked for. Index 0 at 16,384 gives 309 lines of 53 characters (16,377) and 7 dots. The index in
// the line makes every entry's text different.
QString text(int index, qsizetype size)
{
    QString line = QStringLiteral("entry %1: a line of words copied from a long document\n").arg(index);
    QString result;
    result.reserve(size);
    while (result.size() + line.size() <= size)
        result += line;
    result += QString(size - result.size(), QLatin1Char('.'));
    return result;
}

// The filled history, made once per run.
struct History {
    History()
    {
        const QByteArray key(64, 'M');
        connection = DatabaseFile::open(QDir(folder.path()).filePath(QStringLiteral("Tovaly.db")),
                                        SecretBytes(key.constData(), key.size()));
        SharedDatabase::install(connection);
        ClipBoardDao& dao = ClipBoardDao::shared();
        // Oldest first.
        for (int done = 0; done < ENTRIES;) {
            // One write per 100 entries, so the filling takes 100 writes instead of 10,000. The
            // first and the last batch each hold 40 large texts.
            dao.write([&] {
                for (int i = 0; i < 100 && done < ENTRIES; ++i, ++done) {
                    // True for 0-39 and 9,960-9,999. The dates rise with the index, so these are
                    // the oldest and the newest entries.
                    const bool large = done < LARGE_AT_EACH_END || done >= ENTRIES - LARGE_AT_EACH_END;
                    add(text(done, large ? LARGE_SIZE : SMALL_SIZE));
                }
            });
        }
        AppServices::installShared(std::make_unique<AppServices>(configuration()));
        // The join's notice is answered at once.
        alerts::setSheetRunnerForTesting([](QWidget*, const AlertSpec&, const std::function<void(int)>& answer) {
            // An alert may come without a callback, and calling an empty std::function throws.
            if (answer)
                answer(0);
        });
    }

    void add(const QString& clipData)
    {
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = clipData;
        // Each entry is a second younger than the one before, so no two dates tie when sorted. The
        // date carries on after the filling: entries added later by a benchmark are the newest.
        date = date.addSecs(1);
        entry->createDate = date;
        ClipBoardDao::shared().add(entry);
    }

    static AppServices::Configuration configuration()
    {
        AppServices::Configuration configuration;
        AppService::Options update = AppService::Options::standard();
        update.baseAddress.clear();
        configuration.appService = std::move(update);
        return configuration;
    }

    // Declared before the connection and so destroyed after it: the folder is removed once this
    // reference to the database is gone.
    QTemporaryDir folder;
    std::shared_ptr<SqlDatabase> connection;
    QDateTime date = QDateTime::currentDateTime().addDays(-30);
};

std::unique_ptr<History>& made()
{
    static std::unique_ptr<History> history;
    return history;
}

// Taken down while the application still exists, the temporary folder with
// it.
void takeDown()
{
    alerts::setSheetRunnerForTesting({});
    AppServices::resetShared();
    SharedDatabase::reset();
    made().reset();
}

// Filled on the first call. Each benchmark calls this ahead of its loop, which keeps the filling
// out of the measured time.
History& history()
{
    if (!made()) {
        made() = std::make_unique<History>();
        // Qt runs post routines in the destructor of the application object, which is earlier than
        // the destruction of function statics.
        qAddPostRoutine(&takeDown);
    }
    return *made();
}

// The dialog built, shown and painted once.
std::unique_ptr<ClipDataMultiSelectLogic> openAndPaint()
{
    auto logic = std::make_unique<ClipDataMultiSelectLogic>();
    logic->showWindow();
    logic->window()->show();
    // grab() renders the window before it returns, so the painting falls into the caller's timing
    // without waiting for a paint event.
    const QPixmap painted = logic->window()->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    return logic;
}

// Leaves the caller's pointer empty. Events still pending from the dialog are handled here, so
// that they do not run in the next measurement.
void close(std::unique_ptr<ClipDataMultiSelectLogic>& logic)
{
    logic->window()->close();
    logic.reset();
    QCoreApplication::processEvents();
}

// Kibibytes of a line of /proc/self/status ("VmHWM", "VmRSS").
qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(QLatin1StringView(field)),
                                  QRegularExpression::MultilineOption);
    // "VmRSS:   204800 kB" gives 204800. Without a matching line the capture is empty and the
    // result is 0; -1 means that the file did not open.
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets VmHWM back to the current resident size. The file is closed on return, so the
    // byte is written out before the caller reads VmRSS.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

void BM_FirstScreen(benchmark::State& state)
{
    history();
    double growthMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        const bool reset = resetPeak();
        // Right after the reset the peak equals the resident size, which makes this the base of
        // the growth.
        const qint64 before = statusKiB("VmRSS");
        state.ResumeTiming();
        auto logic = openAndPaint();
        state.PauseTiming();
        if (logic->obsModel()->listData().size() != size_t(ENTRIES))
            state.SkipWithError("not every entry is listed");
        // Read before the dialog is closed. The largest growth of all iterations is kept: from
        // 102,400 to 153,600 KiB is 50 MiB. If the reset failed, the counter stays 0, as an older
        // peak would be counted.
        if (reset)
            growthMiB = std::max(growthMiB, double(statusKiB("VmHWM") - before) / 1024);
        close(logic);
        state.ResumeTiming();
    }
    state.counters["peak_growth_MiB"] = growthMiB;
    const QString file = QDir(history().folder.path()).filePath(QStringLiteral("Tovaly.db"));
    // SQLite keeps committed pages in the -wal file until a checkpoint, so both count; a missing
    // file has size 0.
    state.counters["file_MB"] = double(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size()) / 1e6;
}
BENCHMARK(BM_FirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EndOfTheList(benchmark::State& state)
{
    history();
    for (auto _ : state) {
        state.PauseTiming();
        auto logic = openAndPaint();
        state.ResumeTiming();
        // The rows run from newest to oldest, so this brings the large old entries into view.
        logic->contentView()->table()->scrollToBottom();
        const QPixmap painted = logic->window()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        close(logic);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EndOfTheList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_JoinOfTheTwentyNewest(benchmark::State& state)
{
    history();
    auto logic = openAndPaint();
    ClipDataMultiSelectViewObsModel& model = *logic->obsModel();
    QSet<QString> newest;
    // The first 20 rows are all within the 40 large newest entries.
    for (int i = 0; i < 20; ++i)
        newest.insert(model.listData()[size_t(i)].key);
    model.setSelectedDatas(newest);
    for (auto _ : state)
        logic->copySelection();
    close(logic);
}
BENCHMARK(BM_JoinOfTheTwentyNewest)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DeleteOfAHundred(benchmark::State& state)
{
    History& h = history();
    for (auto _ : state) {
        state.PauseTiming();
        // Adds what the iteration will delete, so the filled history stays whole for the next one.
        // This comes before the dialog is opened, because the dialog reads its list when built.
        ClipBoardDao::shared().write([&] {
            for (int i = 0; i < 100; ++i)
                h.add(text(ENTRIES + i, SMALL_SIZE));
        });
        auto logic = openAndPaint();
        ClipDataMultiSelectViewObsModel& model = *logic->obsModel();
        QSet<QString> added;
        // The entries just added have the latest dates and so take the first 100 rows.
        for (int i = 0; i < 100; ++i)
            added.insert(model.listData()[size_t(i)].key);
        model.setSelectedDatas(added);
        state.ResumeTiming();
        logic->deleteSelectedEntries(model.selectedDatas(), model.listData());
        state.PauseTiming();
        if (model.listData().size() != size_t(ENTRIES))
            state.SkipWithError("the rows were not deleted");
        close(logic);
        state.ResumeTiming();
    }
}
// The count is fixed because paused time does not count towards the library's minimum time; left
// to itself it could repeat the costly preparation many times.
BENCHMARK(BM_DeleteOfAHundred)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
