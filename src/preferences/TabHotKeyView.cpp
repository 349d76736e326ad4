/*
 * Shows four hot-key recorders and carries what they record into the settings and the hot-key
 * service. One table drives everything: the constructor builds a label and a recorder from each
 * entry, and each recorder reports to its entry's change method. Those methods differ only in the
 * row they pass to changeHotKey, which validates, then either stores and registers the combination
 * or puts the stored one back in the recorder.
 */
#include "preferences/TabHotKeyView.h"

#include "engine/HotKeyService.h"
#include "persistence/Settings.h"
#include "preferences/PreferencesViewLogic.h"
#include "preferences/TabLayout.h"
#include "widgets/ModalWindow.h"
#include "widgets/ShortcutRecorderView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int ColumnWidth = 400;
constexpr int RecorderWidth = 200;
constexpr int RecorderHeight = 25;
constexpr int RecorderIndent = 30;
constexpr int SpaceBelowRecorder = 15;

// What one row needs: its label's translation key, the static functions that read and write its
// setting, and the members that register it and receive its changes.
struct HotKeyRow {
    const char* labelKey;
    std::optional<HotKeyCombination> (*stored)();
    void (*store)(const std::optional<HotKeyCombination>&);
    void (HotKeyService::*regist)();
    void (TabHotKeyView::*change)(const std::optional<HotKeyCombination>&);
};

// The order must match the Row enum, because the constructor indexes by position and changeHotKey
// by Row. FIFO is 2, for example, so the third entry has to carry the FIFO functions; a swapped
// pair would store one hot key under the other's setting.
const std::array<HotKeyRow, TabHotKeyView::RowCount> kRows{{
    {"conf.hotkey-main-screen", &Settings::hotKeyMainScreen, &Settings::setHotKeyMainScreen,
     &HotKeyService::registMainScreen, &TabHotKeyView::changeHotKeyMainScreen},
    {"conf.hotkey-main-screen-sub-tab", &Settings::hotKeyMainScreenSubTab,
     &Settings::setHotKeyMainScreenSubTab, &HotKeyService::registMainScreenSubTab,
     &TabHotKeyView::changeHotKeyMainScreenSubTab},
    {"fifo", &Settings::hotKeyFIFO, &Settings::setHotKeyFIFO, &HotKeyService::registFIFO,
     &TabHotKeyView::changeHotKeyFIFO},
    {"lifo", &Settings::hotKeyLIFO, &Settings::setHotKeyLIFO, &HotKeyService::registLIFO,
     &TabHotKeyView::changeHotKeyLIFO},
}};

} // namespace

TabHotKeyView::TabHotKeyView(PreferencesViewLogic* logic, HotKeyService& hotKeyService,
                             const Combinations& combinations, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_hotKeyService(hotKeyService)
{
    auto* content = new QWidget(this);
    content->setFixedWidth(ColumnWidth);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    for (int i = 0; i < RowCount; ++i) {
        const HotKeyRow& row = kRows[i];
        auto* label = new QLabel(qtTrId(row.labelKey), content);
        label->setTextFormat(Qt::PlainText);
        QFont headline = label->font();
        headline.setBold(true);
        label->setFont(headline);

        // The lambda copies the member pointer out of the entry, so each recorder calls its own
        // change method although all are built in one loop.
        auto* recorder = new ShortcutRecorderView(
            combinations[i],
            [this, change = row.change](const std::optional<HotKeyCombination>& combination) {
                (this->*change)(combination);
            },
            content);
        recorder->setFixedSize(RecorderWidth, RecorderHeight);
        m_recorders[i] = recorder;

        auto* box = new QHBoxLayout;
        box->setContentsMargins(RecorderIndent, 0, 0, SpaceBelowRecorder);
        box->addWidget(recorder, 0, Qt::AlignLeft);
        rows->addWidget(label);
        rows->addLayout(box);
    }

    QVBoxLayout* column = tabColumn(this);
    column->addWidget(content);
    column->addStretch(1);
}

void TabHotKeyView::changeHotKeyMainScreen(const std::optional<HotKeyCombination>& combination)
{
    changeHotKey(MainScreen, combination);
}

void TabHotKeyView::changeHotKeyMainScreenSubTab(const std::optional<HotKeyCombination>& combination)
{
    changeHotKey(MainScreenSubTab, combination);
}

void TabHotKeyView::changeHotKeyFIFO(const std::optional<HotKeyCombination>& combination)
{
    changeHotKey(FIFO, combination);
}

void TabHotKeyView::changeHotKeyLIFO(const std::optional<HotKeyCombination>& combination)
{
    changeHotKey(LIFO, combination);
}

// An empty combination, from a cleared recorder, takes the same path as a recorded one. Nothing is
// stored before the check passes, so on refusal stored() still gives the previous value.
void TabHotKeyView::changeHotKey(Row row, const std::optional<HotKeyCombination>& combination)
{
    const HotKeyRow& hotKey = kRows[row];
    QWidget* window = m_logic ? m_logic->window() : nullptr;
    if (!m_hotKeyService.validateHotKey(combination, window, std::nullopt)) {
        // The check has said why; the row shows what is still in force.
        m_recorders[row]->setCombination(hotKey.stored());
        return;
    }
    // The registration call is handed no combination, so the new one is stored before it runs.
    hotKey.store(combination);
    (m_hotKeyService.*hotKey.regist)();
}
