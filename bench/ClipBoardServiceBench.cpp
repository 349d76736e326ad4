// The capture's poll step, with fakes of the platform and a real encrypted
// database:
// - the idle tick (no change on the clipboard);
// - the whole capture of a new 1 MB text into a full history of 1,000 and
//   10,000 entries (the history stays at its size: the capture adds one
//   entry and the trim deletes the oldest), and of the same text again;
// - the capture's own steps (exclusion test, look-ups, write) against
//   10,000 and 100,000 stored entries, and apart from them the trim of one
//   entry over the limit. A history of 100,000 entries cannot be kept: the
//   settings clamp numberOfClipboardHistory to 10-10,000, so a capture into
//   it would first trim 90,000 entries. The steps are therefore the calls
//   of ClipBoardService::store made here (keep them in step with it), and
//   the trim at 100,000 entries makes the calls of deleteOverHistory with a
//   limit of 100,000 (at 10,000 it is deleteOverHistory itself);
// - the exclusion test alone, of a 1 MB text and of one past the grapheme
//   limit in units.
#include "engine/CaptureExclusion.h"
#include "engine/ClipBoardService.h"
#include "engine/ExcludeAppService.h"
#include "engine/ExcludeTextService.h"
#include "engine/FIFOService.h"
#include "engine/PasteService.h"
#include "engine/TextFormattingService.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseFile.h"
#include "persistence/Settings.h"
#include "persistence/SharedDatabase.h"
#include "platform/FrontApplication.h"
#include "platform/KeyStroker.h"
#include "platform/Pasteboard.h"
#include "platform/SecretBytes.h"
#include "platform/SqlDatabase.h"
#include "platform/WindowActivation.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

class BenchPasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return m_count; }
    std::optional<QString> string() const override { return m_text; }
    qint64 writeString(const QString& text) override
    {
        m_text = text;
        return ++m_count;
    }
    void copy(const QString& text)
    {
        m_text = text;
        ++m_count;
    }

private:
    QString m_text;
    qint64 m_count = 0;
};

class BenchFrontApplication final : public FrontApplication {
public:
    ApplicationIdentity identity() const override
    {
        return {QStringLiteral("Gedit"), QStringLiteral("org.gnome.gedit")};
    }
};

class BenchKeyStroker final : public KeyStroker {
public:
    bool isTrusted() const override { return true; }
    void postPasteKeyStroke() override {}
};

class BenchWindowActivation final : public WindowActivation {
public:
    void rememberActiveWindow() override {}
    void activate(QWidget*) override {}
    void restoreRememberedWindow() override {}
};

SecretBytes benchKey()
{
    const QByteArray text(64, 'C');
    return SecretBytes(text.constData(), text.size());
}

// About 1 MB of UTF-8 in fewer than 1,048,576 UTF-16 units, different for
// every n.
QString oneMegabyteText(int n)
{
    static const QString body = [] {
        const QString line =
            QStringLiteral("The quick brown fox jumps over the lazy dog; Grüße, café, 日本語.\n");
        const qsizetype lineBytes = line.toUtf8().size();
        return line.repeated(1'000'000 / lineBytes + 1);
    }();
    return QStringLiteral("#%1 ").arg(n) + body;
}

// Everything one run needs: settings and database in a temporary folder,
// the history filled once per size, and the services over fakes.
struct Bench {
    explicit Bench(int entries)
    {
        Settings::useFileForTesting(QDir(folder.path()).filePath(QStringLiteral("Tovaly.ini")));
        // The largest limit the settings allow.
        Settings::store()->setValue(QStringLiteral("numberOfClipboardHistory"), std::min(entries, 10'000));
        connection = DatabaseFile::open(QDir(folder.path()).filePath(QStringLiteral("Tovaly.db")), benchKey());
        SharedDatabase::install(connection);
        ClipBoardDao& dao = ClipBoardDao::shared();
        QDateTime date = QDateTime::currentDateTime().addDays(-100);
        for (int done = 0; done < entries;) {
            dao.write([&] {
                for (int i = 0; i < 1000 && done < entries; ++i, ++done) {
                    auto entry = std::make_shared<ClipBoard>();
                    entry->clipData =
                        QStringLiteral("entry %1: some copied words, a link https://example.org/%1").arg(done);
                    date = date.addSecs(60);
                    entry->createDate = date;
                    dao.add(entry);
                }
            });
        }
        // Two patterns and an excluded application, as a user might have.
        excludeTexts.add(QStringLiteral("^password:"), QString());
        excludeTexts.add(QStringLiteral("\\b\\d{4}( \\d{4}){3}\\b"), QString());
        excludeApps.addExcludeApp(QStringLiteral("KeePassXC"), QStringLiteral("KeePassXC"));
        pasteService.setOwnWrites(&service);
    }

    QTemporaryDir folder;
    std::shared_ptr<SqlDatabase> connection;
    BenchPasteboard pasteboard;
    BenchFrontApplication front;
    BenchKeyStroker keyStroker;
    BenchWindowActivation activation;
    ExcludeAppService excludeApps;
    ExcludeTextService excludeTexts;
    CaptureExclusion exclusion{front, excludeApps, excludeTexts};
    TextFormattingService formatting;
    PasteService pasteService{pasteboard, keyStroker, activation};
    FIFOService fifoService{pasteService};
    ClipBoardService service{pasteboard, exclusion, formatting, fifoService, pasteService};
};

Bench& bench(int entries)
{
    static std::map<int, std::unique_ptr<Bench>> made;
    std::unique_ptr<Bench>& slot = made[entries];
    if (!slot)
        slot = std::make_unique<Bench>(entries);
    SharedDatabase::install(slot->connection);
    Settings::useFileForTesting(QDir(slot->folder.path()).filePath(QStringLiteral("Tovaly.ini")));
    return *slot;
}

void BM_IdleTick(benchmark::State& state)
{
    Bench& b = bench(1000);
    b.service.changeClipBoard();
    for (auto _ : state)
        b.service.changeClipBoard();
}

// The history stays at its size: each capture adds one entry and trims the
// oldest.
void BM_CaptureOneMegabyte(benchmark::State& state)
{
    Bench& b = bench(int(state.range(0)));
    static int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString text = oneMegabyteText(++n);
        b.pasteboard.copy(text);
        state.ResumeTiming();
        b.service.changeClipBoard();
    }
    if (ClipBoardDao::shared().findAll().count() != state.range(0))
        state.SkipWithError("the history did not keep its size");
}

// What changeClipBoard does with a new text (the clipboard read, the
// exclusion test, store() with its look-up and write, the queue), without
// the trim.
void BM_CaptureStepsOneMegabyte(benchmark::State& state)
{
    Bench& b = bench(int(state.range(0)));
    ClipBoardDao& dao = ClipBoardDao::shared();
    static int n = 1'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        b.pasteboard.copy(oneMegabyteText(++n));
        state.ResumeTiming();
        const QString text = *b.pasteboard.string();
        if (b.service.isExclude(text)) {
            state.SkipWithError("the text was excluded");
            break;
        }
        if (dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).firstKey()) {
            state.SkipWithError("the text was stored before");
            break;
        }
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = text;
        entry->createDate = QDateTime::currentDateTime();
        dao.add(entry);
        b.fifoService.add(text);
    }
}

// The calls of deleteOverHistory, with any limit.
void trimTo(qint64 limit)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    const Results<ClipBoard> oldestFirst = dao.findAllSorted(u"createDate", true);
    const qint64 count = oldestFirst.count();
    if (count <= limit)
        return;
    const auto excess = ClipBoardService::sliceResults(0, count - limit, oldestFirst);
    dao.write([&] {
        for (const auto& old : excess)
            dao.deleteInTransaction(old);
    });
}

// deleteOverHistory with one entry over the limit: the count, the oldest
// entry read and deleted in a write of its own. At 100,000 entries the same
// calls with that limit, which the settings do not allow.
void BM_TrimOneOverLimit(benchmark::State& state)
{
    const int limit = int(state.range(0));
    Bench& b = bench(limit);
    ClipBoardDao& dao = ClipBoardDao::shared();
    trimTo(limit); // what the capture steps added
    QDateTime date = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = QStringLiteral("one more entry, copied at %1").arg(date.toString(Qt::ISODateWithMs));
        date = date.addMSecs(1);
        entry->createDate = date;
        dao.add(entry);
        state.ResumeTiming();
        if (limit <= Settings::numberOfClipboardHistory())
            b.service.deleteOverHistory();
        else
            trimTo(limit);
    }
    if (dao.findAll().count() != limit)
        state.SkipWithError("the history did not keep its size");
}

// The same 1 MB text copied again: found, already the newest, nothing stored.
void BM_CaptureOneMegabyteAgain(benchmark::State& state)
{
    Bench& b = bench(int(state.range(0)));
    const QString text = oneMegabyteText(0);
    b.pasteboard.copy(text);
    b.service.changeClipBoard();
    for (auto _ : state) {
        state.PauseTiming();
        b.pasteboard.copy(text);
        state.ResumeTiming();
        b.service.changeClipBoard();
    }
}

// The part of a capture that is the exclusion test: two patterns over the
// whole text, the front application, and no grapheme count (fewer units
// than the limit).
void BM_ExclusionTestOfOneMegabyte(benchmark::State& state)
{
    Bench& b = bench(1000);
    const QString text = oneMegabyteText(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.service.isExclude(text));
}

// A text past 1,048,576 UTF-16 units: its characters are counted, up to
// the limit.
void BM_ExclusionTestOfALongText(benchmark::State& state)
{
    Bench& b = bench(1000);
    const QString text = QStringLiteral("e\u0301").repeated(600'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.service.isExclude(text));
}

} // namespace

BENCHMARK(BM_IdleTick);
BENCHMARK(BM_CaptureOneMegabyte)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_CaptureOneMegabyteAgain)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_CaptureStepsOneMegabyte)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TrimOneOverLimit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_ExclusionTestOfOneMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExclusionTestOfALongText)->Unit(benchmark::kMillisecond);
