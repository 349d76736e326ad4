#pragma once

#include "platform/HotKeyCombination.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class HotKeyService;
class PreferencesViewLogic;
class ShortcutRecorderView;

// The Hot-key tab: one recorder for each of the four fixed global hot keys.
// A recorded (or cleared) combination is checked against every other hot
// key first; accepted, it is stored and registered again at once; refused,
// the sheet says why and the row shows the stored combination again.
class TabHotKeyView final : public QWidget {
    Q_OBJECT
public:
    enum Row { MainScreen, MainScreenSubTab, FIFO, LIFO };
    static constexpr int RowCount = 4;
    using Combinations = std::array<std::optional<HotKeyCombination>, RowCount>;

    // logic: its window carries the refusal sheets; held weakly, may be null.
    // combinations: what each row shows first, in row order.
    TabHotKeyView(PreferencesViewLogic* logic, HotKeyService& hotKeyService,
                  const Combinations& combinations, QWidget* parent = nullptr);

    ShortcutRecorderView* recorder(Row row) const { return m_recorders[row]; }

    // What each row's recorder reports.
    void changeHotKeyMainScreen(const std::optional<HotKeyCombination>& combination);
    void changeHotKeyMainScreenSubTab(const std::optional<HotKeyCombination>& combination);
    void changeHotKeyFIFO(const std::optional<HotKeyCombination>& combination);
    void changeHotKeyLIFO(const std::optional<HotKeyCombination>& combination);

private:
    void changeHotKey(Row row, const std::optional<HotKeyCombination>& combination);

    QPointer<PreferencesViewLogic> m_logic;
    HotKeyService& m_hotKeyService;
    std::array<ShortcutRecorderView*, RowCount> m_recorders{};
};
