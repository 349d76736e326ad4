// The history's database operations at 1,000, 10,000 and 100,000 entries
// of realistic sizes (TextMaker).
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "support/BenchHistory.h"
#include "support/TextMaker.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Only dao.add runs on the clock: making the entry and remembering it both happen while the timer
// is paused. The remembered entries are what the cleanup after the loop deletes.
void BM_AddEntry(benchmark::State& state)
{
    BenchHistory& h = benchHistory(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    TextMaker maker(1);
    std::vector<std::shared_ptr<ClipBoard>> added;
    for (auto _ : state) {
        state.PauseTiming();
        auto entry = h.newEntry(maker);
        state.ResumeTiming();
        dao.add(entry);
        state.PauseTiming();
        added.push_back(entry);
        state.ResumeTiming();
    }
    // Timing ends with the loop, so this cleanup is not measured. Without it the added entries
    // would stay in the database behind the shared dao, and later runs would work on more entries
    // than their argument says. One write covers all the deletes.
    dao.write([&] {
        for (const auto& entry : added)
            dao.deleteInTransaction(entry);
    });
}

void BM_FindByExactText(benchmark::State& state)
{
    BenchHistory& h = benchHistory(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    qsizetype i = 0;
    for (auto _ : state) {
        // The index wraps round, so any number of iterations can run: with 100 samples, iteration
        // 100 reads sample 0 again. sampleTexts must not be empty, or the modulo would divide by
        // zero.
        const QString& text = h.sampleTexts[i++ % h.sampleTexts.size()];
        auto found = dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).first();
        benchmark::DoNotOptimize(found);
        if (!found)
            state.SkipWithError("a stored text was not found");
    }
}

void BM_FindByExactTextNotStored(benchmark::State& state)
{
    benchHistory(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    TextMaker maker(2);
    // The suffix sets the text apart from what the maker returns, so the lookup is meant to run to
    // its end without a match. An empty result is the expected one here and is not reported as an
    // error.
    const QString text = maker.next(3) + QStringLiteral(" (never stored)");
    for (auto _ : state) {
        auto found = dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).first();
        benchmark::DoNotOptimize(found);
    }
}

void BM_Count(benchmark::State& state)
{
    benchHistory(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(dao.findAllSorted(u"createDate", false).count());
}

void BM_PageOf20NewestFirst(benchmark::State& state)
{
    benchHistory(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state) {
        auto page = dao.findAllSorted(u"createDate", false).slice(0, 20);
        benchmark::DoNotOptimize(page);
    }
}

void BM_PageOf20NewestFirstLastPage(benchmark::State& state)
{
    const int entries = int(state.range(0));
    benchHistory(entries);
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state) {
        // The offset counts from the newest entry: with 1,000 entries it is 980, which leaves the
        // 20 oldest. The history must hold exactly `entries` rows for this to be the last page.
        auto page = dao.findAllSorted(u"createDate", false).slice(entries - 20, 20);
        benchmark::DoNotOptimize(page);
    }
}

template <int Needle>
void BM_SearchFirstPageAndCount(benchmark::State& state)
{
    BenchHistory& h = benchHistory(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    // An ASCII word in mixed case, and a non-ASCII one in capitals.
    const QString needle = Needle == 0 ? QStringLiteral("lAzY DoG") : QStringLiteral("GRÜSSE");
    qint64 total = 0;
    for (auto _ : state) {
        auto results = dao.filter(dao.findAllSorted(u"createDate", false),
                                  ClipBoard::Predicate::clipDataContainsIgnoringCase, needle);
        // Both the count and the page are timed, on the same filtered query. The total is
        // overwritten each time round, so the counter below shows the last count, not a sum.
        total = results.count();
        auto page = results.slice(0, 20);
        benchmark::DoNotOptimize(page);
    }
    state.counters["matches"] = double(total);
    const QString file = QDir(h.folder.path()).filePath(QStringLiteral("Tovaly.db"));
    // In SQLite's write-ahead mode, recent pages can still be in the -wal file, so both sizes are
    // added. QFileInfo gives 0 for a file that does not exist. The unit is 1,000,000 bytes.
    state.counters["file_MB"] = double(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size()) / 1e6;
}

// The two halves of a search: the count reads every text, the first page
// stops at its 20th match.
template <int Half>
void BM_SearchPart(benchmark::State& state)
{
    benchHistory(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state) {
        auto results = dao.filter(dao.findAllSorted(u"createDate", false),
                                  ClipBoard::Predicate::clipDataContainsIgnoringCase, QStringLiteral("lAzY DoG"));
        // Half 0 takes the count and any other value takes the page. The query is built anew in
        // each iteration, so both halves include that cost.
        if (Half == 0)
            benchmark::DoNotOptimize(results.count());
        else
            benchmark::DoNotOptimize(results.slice(0, 20));
    }
}

// The history upkeep after a capture: delete the oldest entries over the
// limit, one write each, as ClipBoardService.deleteOverHistory does.
void BM_TrimOldestOverLimit(benchmark::State& state)
{
    const int limit = int(state.range(0));
    BenchHistory& h = benchHistory(limit);
    ClipBoardDao& dao = ClipBoardDao::shared();
    TextMaker maker(3);
    const int over = 5;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the history over the limit again before each timed trim, off the clock and in one
        // write. From 1,000 entries it goes to 1,005, and the trim then takes 1,005 - 1,000 = 5
        // from the oldest end.
        dao.write([&] {
            for (int i = 0; i < over; ++i)
                dao.add(h.newEntry(maker));
        });
        state.ResumeTiming();
        const auto oldestFirst = dao.findAllSorted(u"createDate", true);
        const qint64 count = oldestFirst.count();
        // Keeps the slice length above zero when there is nothing to trim.
        if (count > limit) {
            for (const auto& entry : oldestFirst.slice(0, count - limit))
                dao.write([&] { dao.deleteInTransaction(entry); });
        }
    }
    // This is the fixed number added per iteration, not a tally of the deletes.
    state.counters["deleted_per_trim"] = over;
}

// Must stay above the registrations: they are initialised in the order written and copy these
// values at start-up.
const std::vector<int64_t> SIZES = {1000, 10000, 100000};

BENCHMARK(BM_AddEntry)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByExactText)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByExactTextNotStored)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Count)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageOf20NewestFirst)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageOf20NewestFirstLastPage)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
// Name replaces the template's spelling in the report, and the size is appended to it, as in
// BM_SearchFirstPageAndCount/ascii/1000.
BENCHMARK(BM_SearchFirstPageAndCount<0>)->Name("BM_SearchFirstPageAndCount/ascii")->ArgsProduct({SIZES})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFirstPageAndCount<1>)->Name("BM_SearchFirstPageAndCount/nonascii")->ArgsProduct({SIZES})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPart<0>)->Name("BM_SearchCountOnly")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPart<1>)->Name("BM_SearchFirstPageOnly")->Arg(100000)->Unit(benchmark::kMillisecond);
// The argument serves as both the size of the history and the limit it is trimmed to.
BENCHMARK(BM_TrimOldestOverLimit)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);

} // namespace
