// The popup's views over a filled history, on the test desktop (xcb):
// - the hot key's opening, showWindow(true, true, true, false, true), to the
//   main view's first paint after it, at 1,000, 10,000 and 100,000 entries
//   (TextMaker's), with pages of 20 and of 72 rows;
// - the same over a page of 20 entries of a mebibyte each;
// - a search, searchTextChanged with "lAzY DoG" (5 % of the entries), to the
//   list's repaint, at 10,000 and 100,000 entries.
#include "engine/AppServices.h"
#include "main_screen/MainView.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/Settings.h"
#include "support/BenchHistory.h"
#include "support/OfflineServices.h"
#include "widgets/PPWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int DeadlineMs = 5000;

// Notes when the window system exposes the window and when the view is
// painted.
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget* view, QWindow* window) : m_view(view), m_window(window)
    {
        view->installEventFilter(this);
        window->installEventFilter(this);
    }

    void start()
    {
        painted = false;
        exposedNs = 0;
        m_clock.start();
    }

    bool painted = false;
    qint64 exposedNs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::Paint)
            painted = true;
        if (watched == m_window && event->type() == QEvent::Expose && !exposedNs)
            exposedNs = m_clock.nsecsElapsed();
        return false;
    }

private:
    QObject* m_view;
    QObject* m_window;
    QElapsedTimer m_clock;
};

// The controller and its window over the real platform layers, with
// settings of its own.
struct Popup {
    explicit Popup(int pageSize)
    {
        Settings::useFileForTesting(QDir(settingsFolder.path()).filePath(QStringLiteral("Tovaly.ini")));
        Settings::store()->setValue(Settings::CLIP_BOARD_LIST_COUNT.key, pageSize);
        logic = std::make_unique<MainViewLogic>(*services);
        logic->window()->winId();
        watch = std::make_unique<PaintWatch>(logic->contentView(), logic->window()->windowHandle());
    }

    ~Popup()
    {
        watch.reset();
        logic.reset();
        services.reset();
        Settings::useFileForTesting({});
    }

    // Runs events until the view has been painted; false past the deadline.
    bool waitForPaint(QElapsedTimer& clock)
    {
        while (!watch->painted && clock.elapsed() < DeadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
        return watch->painted;
    }

    // Hides the popup and waits until the window system has taken it away.
    void hide()
    {
        logic->hideWindow();
        QElapsedTimer clock;
        clock.start();
        QWindow* window = logic->window()->windowHandle();
        while ((window->isExposed() || QGuiApplication::focusWindow() == window) && clock.elapsed() < DeadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }

    QTemporaryDir settingsFolder;
    std::unique_ptr<AppServices> services = std::make_unique<AppServices>(offlineServices());
    std::unique_ptr<MainViewLogic> logic;
    std::unique_ptr<PaintWatch> watch;
};

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1StringView("xcb");
}

// The hot key's opening of a hidden popup to its first paint.
void openToFirstPaint(benchmark::State& state, int pageSize)
{
    Popup popup(pageSize);
    double showSeconds = 0;
    double exposedSeconds = 0;
    for (auto _ : state) {
        popup.watch->start();
        QElapsedTimer clock;
        clock.start();
        popup.logic->showWindow(true, true, true, false, true);
        showSeconds += double(clock.nsecsElapsed()) / 1e9;
        if (!popup.waitForPaint(clock)) {
            state.SkipWithError("the popup was not painted");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        exposedSeconds += double(popup.watch->exposedNs) / 1e9;
        popup.hide();
    }
    state.counters["rows"] = double(popup.logic->currentListData().size());
    // The call alone: the reload, the rows and the layout, and the request
    // to show; then the window system's map and expose, which the paint
    // waits for.
    state.counters["showWindow_ms"] = benchmark::Counter(showSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["exposed_ms"] = benchmark::Counter(exposedSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void BM_HotKeyToFirstPaint(benchmark::State& state)
{
    if (!onX11()) {
        state.SkipWithError("needs the test desktop (scripts/bench runs it there)");
        return;
    }
    benchHistory(int(state.range(0)));
    openToFirstPaint(state, int(state.range(1)));
}
BENCHMARK(BM_HotKeyToFirstPaint)
    ->ArgsProduct({{1000, 10000, 100000}, {20, 72}})
    ->ArgNames({"entries", "page"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Copied text of a mebibyte: words and line breaks.
QString mebibyte(int index)
{
    static const QString line = QStringLiteral("the quick brown fox jumps over the lazy dog, again and again\n");
    QString text = line.repeated(1024 * 1024 / line.size() + 1).left(1024 * 1024 - 16);
    return text + QStringLiteral(" #%1").arg(index);
}

void BM_HotKeyToFirstPaintOfMebibyteEntries(benchmark::State& state)
{
    if (!onX11()) {
        state.SkipWithError("needs the test desktop (scripts/bench runs it there)");
        return;
    }
    benchHistory(QStringLiteral("mebibytes"), 20, mebibyte);
    openToFirstPaint(state, 20);
}
BENCHMARK(BM_HotKeyToFirstPaintOfMebibyteEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SearchToRepaint(benchmark::State& state)
{
    if (!onX11()) {
        state.SkipWithError("needs the test desktop (scripts/bench runs it there)");
        return;
    }
    benchHistory(int(state.range(0)));
    Popup popup(20);
    popup.watch->start();
    popup.logic->showWindow(true, true, true, false, true);
    QElapsedTimer shown;
    shown.start();
    if (!popup.waitForPaint(shown)) {
        state.SkipWithError("the popup was not painted");
        return;
    }
    MainViewObsModel& model = popup.logic->obsModel();
    qint64 matches = 0;
    for (auto _ : state) {
        for (const QString& text : {QStringLiteral("lAzY DoG"), QString()}) {
            model.setSearchBoxText(text);
            popup.logic->ignoreSearchEvent = false;
            popup.watch->start();
            QElapsedTimer clock;
            clock.start();
            popup.logic->searchTextChanged();
            if (!popup.waitForPaint(clock)) {
                state.SkipWithError("the list was not repainted");
                return;
            }
            // Only the search is measured, not the way back to the whole history.
            if (!text.isEmpty()) {
                state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
                matches = model.clipBoardTotal();
            }
        }
    }
    state.counters["matches"] = double(matches);
    popup.hide();
}
BENCHMARK(BM_SearchToRepaint)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("entries")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
