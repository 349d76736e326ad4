// The colours on Qt's offscreen platform, over a settings file holding what
// a user's file holds after some use:
// - a colour text applied by the Colours tab, with every well whose colour
//   changed storing it again (scheme 3 and the defaults in turn: seven of
//   the eight wells change each time);
// - the popup's reads of its eight colours, once per paint.
#include "main_screen/MainViewColors.h"
#include "persistence/Settings.h"
#include "preferences/TabColorView.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Bench {
    Bench()
    {
        Settings::useFileForTesting(QDir(folder.path()).filePath(QStringLiteral("Tovaly.ini")));
        const std::unique_ptr<QSettings> store = Settings::store();
        for (const Settings::IntKey& key : {Settings::NUMBER_OF_CLIPBOARD_HISTORY, Settings::CLIP_BOARD_LIST_COUNT,
                                            Settings::SCREEN_WIDTH, Settings::SCREEN_BORDER_WIDTH})
            store->setValue(key.key, key.defaultValue);
        for (const Settings::BoolKey& key : {Settings::CONF_AUTO_PASTE, Settings::CONF_SCREEN_SHADOW,
                                             Settings::CONF_MAIN_TAB_TO_SNIPPET, Settings::CONF_AUTO_CHECK_UPDATE})
            store->setValue(key.key, key.defaultValue);
        for (QLatin1StringView slot : {Settings::COLOR_USER_1, Settings::COLOR_USER_2, Settings::COLOR_USER_3})
            store->setValue(slot, TabColorView::presetColorString(TabColorView::ColorScheme1));
    }

    ~Bench() { Settings::useFileForTesting({}); }

    QTemporaryDir folder;
};

void BM_ApplyColorText(benchmark::State& state)
{
    Bench b;
    TabColorView tab(nullptr);
    const QString texts[] = {TabColorView::presetColorString(TabColorView::ColorScheme3),
                             TabColorView::presetColorString(TabColorView::DefaultColors)};
    int turn = 0;
    for (auto _ : state)
        tab.applyColorString(texts[turn++ % 2]);
    if (Settings::colorBorder() != QColor(turn % 2 ? 0 : 0xff, turn % 2 ? 0 : 0x80, turn % 2 ? 0 : 0x40))
        state.SkipWithError("the last text was not stored");
}
BENCHMARK(BM_ApplyColorText)->Unit(benchmark::kMillisecond);

void BM_PopupColorReads(benchmark::State& state)
{
    Bench b;
    TabColorView tab(nullptr); // its wells store the eight colours
    for (auto _ : state)
        benchmark::DoNotOptimize(MainViewColors::read());
}
BENCHMARK(BM_PopupColorReads)->Unit(benchmark::kMicrosecond);

} // namespace
