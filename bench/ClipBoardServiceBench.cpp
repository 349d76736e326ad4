// The capture's poll step: the idle tick, and a capture of a 1 MB text into
// a full history, with fakes of the platform and a real encrypted database.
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
        Settings::store()->setValue(QStringLiteral("numberOfClipboardHistory"), entries);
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
BENCHMARK(BM_ExclusionTestOfOneMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExclusionTestOfALongText)->Unit(benchmark::kMillisecond);
