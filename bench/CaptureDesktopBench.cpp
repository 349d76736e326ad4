// The capture on the test desktop: xclip copies, and the capture service of
// the whole container (the real X11 layers; the key from a keychain in
// memory) records them in an encrypted database, polling on its own.
// - copy to committed: from the start of xclip until the copy is the newest
//   entry in the database; 50 samples, each after a pause of a random
//   length below the poll interval, with their median and 90th percentile;
// - bursts: copies at a fixed interval, each by its own xclip; how many are
//   in the history, and whether in order.
#include "engine/AppServices.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/SharedDatabase.h"
#include "support/MemoryKeychain.h"
#include "support/X11Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const bool onX11 = useX11WhenThereIsADisplay();
constexpr qint64 kDeadlineMs = 5000;

class Capture final {
public:
    Capture()
    {
        Settings::useFileForTesting(QDir(m_folder.path()).filePath(QStringLiteral("Tovaly.ini")));
        Settings::store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, false);
        AppServices::Configuration configuration;
        configuration.platform.keychain = &m_keychain;
        configuration.database.folder = m_folder.path();
        AppService::Options update = AppService::Options::standard();
        update.baseAddress.clear();
        configuration.appService = std::move(update);
        m_services = std::make_unique<AppServices>(std::move(configuration));
        m_started = m_services->start();
    }
    ~Capture()
    {
        for (auto& owner : m_owners)
            owner->kill();
        for (auto& owner : m_owners)
            owner->waitForFinished();
        m_services.reset();
        SharedDatabase::reset();
        Settings::useFileForTesting({});
    }

    bool isStarted() const { return m_started; }

    // Another application copies; it owns the clipboard until the next copy.
    void copy(const QString& text)
    {
        auto owner = std::make_unique<QProcess>();
        owner->start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                               QStringLiteral("-quiet")});
        owner->write(text.toUtf8());
        owner->closeWriteChannel();
        m_owners.push_back(std::move(owner));
        // Owners that lost the clipboard have ended.
        std::erase_if(m_owners, [](const std::unique_ptr<QProcess>& process) {
            return process->state() == QProcess::NotRunning;
        });
    }

    static QStringList history()
    {
        QStringList texts;
        for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
            texts.append(entry->clipData);
        return texts;
    }

    static bool newestIs(const QString& text)
    {
        const std::shared_ptr<ClipBoard> newest = ClipBoardDao::shared().findAllSorted(u"createDate", false).first();
        return newest && newest->clipData == text;
    }

private:
    QTemporaryDir m_folder;
    MemoryKeychain m_keychain;
    std::unique_ptr<AppServices> m_services;
    std::vector<std::unique_ptr<QProcess>> m_owners;
    bool m_started = false;
};

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = size_t(fraction * double(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void BM_CopyToCommitted(benchmark::State& state)
{
    if (!onX11) {
        state.SkipWithError("needs an X display (scripts/bench runs it in the test desktop)");
        return;
    }
    Capture capture;
    if (!capture.isStarted()) {
        state.SkipWithError("the start step failed");
        return;
    }
    std::vector<double> samples;
    int sample = 0;
    for (auto _ : state) {
        // Copies come at any moment of the poll interval.
        state.PauseTiming();
        QElapsedTimer pause;
        pause.start();
        const qint64 pauseMs = QRandomGenerator::global()->bounded(qint64(500));
        while (pause.elapsed() < pauseMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.ResumeTiming();
        const QString text = QStringLiteral("latency sample %1").arg(++sample);
        QElapsedTimer clock;
        clock.start();
        capture.copy(text);
        while (!Capture::newestIs(text) && clock.elapsed() < kDeadlineMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!Capture::newestIs(text)) {
            state.SkipWithError("a copy was not recorded");
            break;
        }
        samples.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p90_ms"] = percentile(samples, 0.9);
}

// Arguments: the number of copies and the interval between them in ms.
void BM_CopyBurst(benchmark::State& state)
{
    if (!onX11) {
        state.SkipWithError("needs an X display (scripts/bench runs it in the test desktop)");
        return;
    }
    const int count = int(state.range(0));
    const int interval = int(state.range(1));
    double captured = 0;
    double inOrder = 0;
    for (auto _ : state) {
        Capture capture;
        if (!capture.isStarted()) {
            state.SkipWithError("the start step failed");
            return;
        }
        QStringList newestFirst;
        for (int i = count; i >= 1; --i)
            newestFirst.append(QStringLiteral("burst copy %1").arg(i));
        int next = count;
        QTimer timer;
        timer.setInterval(interval);
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            if (next > 0)
                capture.copy(newestFirst[--next]);
        });
        timer.start();
        QElapsedTimer clock;
        clock.start();
        while ((next > 0 || Capture::history().size() < count) && clock.elapsed() < count * interval + kDeadlineMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const QStringList history = Capture::history();
        captured = double(std::count_if(newestFirst.cbegin(), newestFirst.cend(),
                                        [&](const QString& text) { return history.contains(text); }));
        inOrder = history == newestFirst ? 1 : 0;
    }
    state.counters["captured"] = captured;
    state.counters["of"] = count;
    state.counters["in_order"] = inOrder;
}

} // namespace

BENCHMARK(BM_CopyToCommitted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_CopyBurst)->Args({50, 100})->Args({100, 20})->Unit(benchmark::kMillisecond)->Iterations(1);
