// The history's database operations at 1,000, 10,000 and 100,000 entries.
// Entries have realistic sizes: three in four of 10-200 bytes, most others
// of 200-1,000 bytes, one in a thousand of 100 KB; one in ten holds
// non-ASCII words.
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseFile.h"
#include "persistence/SharedDatabase.h"
#include "platform/SecretBytes.h"
#include "platform/SqlDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>

namespace {

const QStringList WORDS = {
    QStringLiteral("the"),      QStringLiteral("quick"),   QStringLiteral("Brown"),   QStringLiteral("fox"),
    QStringLiteral("jumps"),    QStringLiteral("over"),    QStringLiteral("lazy"),    QStringLiteral("dog"),
    QStringLiteral("https://example.org/path?q=1"),        QStringLiteral("SELECT"),  QStringLiteral("return"),
    QStringLiteral("meeting"),  QStringLiteral("Invoice"), QStringLiteral("2024-05-17"),
    QStringLiteral("password"), QStringLiteral("clipboard"), QStringLiteral("Lorem"), QStringLiteral("ipsum"),
    QStringLiteral("dolor"),    QStringLiteral("sit"),     QStringLiteral("amet"),    QStringLiteral("{\"id\": 42}"),
};
const QStringList NON_ASCII_WORDS = {
    QStringLiteral("Grüße"), QStringLiteral("café"), QStringLiteral("naïve"), QStringLiteral("日本語"),
    QStringLiteral("Привет"), QStringLiteral("ΟΔΥΣΣΕΥΣ"), QStringLiteral("Straße"), QStringLiteral("😀"),
};

class TextMaker final {
public:
    explicit TextMaker(unsigned seed) : m_random(seed) {}

    QString next(int index)
    {
        int size;
        if (index % 1000 == 500)
            size = 100 * 1024;
        else if (pick(4) < 3)
            size = 10 + pick(190);
        else
            size = 200 + pick(800);
        const bool nonAscii = pick(10) == 0;
        QString text;
        text.reserve(size + 16);
        while (text.size() < size) {
            if (!text.isEmpty())
                text += pick(12) == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
            text += nonAscii && pick(4) == 0 ? NON_ASCII_WORDS[pick(NON_ASCII_WORDS.size())] : WORDS[pick(WORDS.size())];
        }
        // Every entry is different, as the history keeps each text once.
        text += QStringLiteral(" #%1").arg(index);
        return text;
    }

private:
    int pick(qsizetype n) { return int(std::uniform_int_distribution<qsizetype>(0, n - 1)(m_random)); }
    std::mt19937 m_random;
};

SecretBytes benchKey()
{
    const QByteArray text(64, 'B');
    return SecretBytes(text.constData(), text.size());
}

// One filled database per size, made once per run.
struct History {
    QTemporaryDir folder;
    std::shared_ptr<SqlDatabase> connection;
    QStringList sampleTexts; // stored texts to look up
    QDateTime newest;
    int nextIndex = 0;
};

History& history(int entries)
{
    static std::map<int, std::unique_ptr<History>> made;
    std::unique_ptr<History>& slot = made[entries];
    if (!slot) {
        slot = std::make_unique<History>();
        slot->connection = DatabaseFile::open(QDir(slot->folder.path()).filePath(QStringLiteral("Tovaly.db")), benchKey());
        SharedDatabase::install(slot->connection);
        TextMaker maker{unsigned(entries)};
        QDateTime date = QDateTime::currentDateTime().addDays(-400);
        ClipBoardDao& dao = ClipBoardDao::shared();
        for (int done = 0; done < entries;) {
            dao.write([&] {
                for (int i = 0; i < 1000 && done < entries; ++i, ++done) {
                    auto entry = std::make_shared<ClipBoard>();
                    entry->clipData = maker.next(done);
                    date = date.addMSecs(60'000 + done % 997);
                    entry->createDate = date;
                    dao.add(entry);
                    if (done % (entries / 100) == 7)
                        slot->sampleTexts.append(entry->clipData);
                }
            });
        }
        slot->newest = date;
        slot->nextIndex = entries;
    }
    SharedDatabase::install(slot->connection);
    return *slot;
}

std::shared_ptr<ClipBoard> newEntry(History& h, TextMaker& maker)
{
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = maker.next(h.nextIndex++ * 7 + 1); // never one in a thousand: a usual copy
    h.newest = h.newest.addMSecs(1000);
    entry->createDate = h.newest;
    return entry;
}

void BM_AddEntry(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    TextMaker maker(1);
    std::vector<std::shared_ptr<ClipBoard>> added;
    for (auto _ : state) {
        state.PauseTiming();
        auto entry = newEntry(h, maker);
        state.ResumeTiming();
        dao.add(entry);
        state.PauseTiming();
        added.push_back(entry);
        state.ResumeTiming();
    }
    dao.write([&] {
        for (const auto& entry : added)
            dao.deleteInTransaction(entry);
    });
}

void BM_FindByExactText(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& text = h.sampleTexts[i++ % h.sampleTexts.size()];
        auto found = dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).first();
        benchmark::DoNotOptimize(found);
        if (!found)
            state.SkipWithError("a stored text was not found");
    }
}

void BM_FindByExactTextNotStored(benchmark::State& state)
{
    history(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    TextMaker maker(2);
    const QString text = maker.next(3) + QStringLiteral(" (never stored)");
    for (auto _ : state) {
        auto found = dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).first();
        benchmark::DoNotOptimize(found);
    }
}

void BM_Count(benchmark::State& state)
{
    history(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(dao.findAllSorted(u"createDate", false).count());
}

void BM_PageOf20NewestFirst(benchmark::State& state)
{
    history(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state) {
        auto page = dao.findAllSorted(u"createDate", false).slice(0, 20);
        benchmark::DoNotOptimize(page);
    }
}

void BM_PageOf20NewestFirstLastPage(benchmark::State& state)
{
    const int entries = int(state.range(0));
    history(entries);
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state) {
        auto page = dao.findAllSorted(u"createDate", false).slice(entries - 20, 20);
        benchmark::DoNotOptimize(page);
    }
}

template <int Needle>
void BM_SearchFirstPageAndCount(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    // An ASCII word in mixed case, and a non-ASCII one in capitals.
    const QString needle = Needle == 0 ? QStringLiteral("lAzY DoG") : QStringLiteral("GRÜSSE");
    qint64 total = 0;
    for (auto _ : state) {
        auto results = dao.filter(dao.findAllSorted(u"createDate", false),
                                  ClipBoard::Predicate::clipDataContainsIgnoringCase, needle);
        total = results.count();
        auto page = results.slice(0, 20);
        benchmark::DoNotOptimize(page);
    }
    state.counters["matches"] = double(total);
    const QString file = QDir(h.folder.path()).filePath(QStringLiteral("Tovaly.db"));
    state.counters["file_MB"] = double(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size()) / 1e6;
}

// The two halves of a search: the count reads every text, the first page
// stops at its 20th match.
template <int Half>
void BM_SearchPart(benchmark::State& state)
{
    history(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    for (auto _ : state) {
        auto results = dao.filter(dao.findAllSorted(u"createDate", false),
                                  ClipBoard::Predicate::clipDataContainsIgnoringCase, QStringLiteral("lAzY DoG"));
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
    History& h = history(limit);
    ClipBoardDao& dao = ClipBoardDao::shared();
    TextMaker maker(3);
    const int over = 5;
    for (auto _ : state) {
        state.PauseTiming();
        dao.write([&] {
            for (int i = 0; i < over; ++i)
                dao.add(newEntry(h, maker));
        });
        state.ResumeTiming();
        const auto oldestFirst = dao.findAllSorted(u"createDate", true);
        const qint64 count = oldestFirst.count();
        if (count > limit) {
            for (const auto& entry : oldestFirst.slice(0, count - limit))
                dao.write([&] { dao.deleteInTransaction(entry); });
        }
    }
    state.counters["deleted_per_trim"] = over;
}

const std::vector<int64_t> SIZES = {1000, 10000, 100000};

BENCHMARK(BM_AddEntry)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByExactText)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByExactTextNotStored)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Count)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageOf20NewestFirst)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageOf20NewestFirstLastPage)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchFirstPageAndCount<0>)->Name("BM_SearchFirstPageAndCount/ascii")->ArgsProduct({SIZES})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFirstPageAndCount<1>)->Name("BM_SearchFirstPageAndCount/nonascii")->ArgsProduct({SIZES})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPart<0>)->Name("BM_SearchCountOnly")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPart<1>)->Name("BM_SearchFirstPageOnly")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimOldestOverLimit)->ArgsProduct({SIZES})->Unit(benchmark::kMicrosecond);

} // namespace
