/*
 * Builds the colour page and moves sets of eight colours between the wells, the settings and the
 * three slots. Presets, slots and imported texts all arrive as one colour text in
 * applyColorString, which checks the whole text before it writes the keys and updates the wells.
 * Exporting and saving a slot go the other way and take their text from the settings, not from the
 * wells. The line number ties the parts together, as it indexes the keys, the wells and a preset's
 * row alike. The page holds at most one colour-text dialog at a time and runs it from the event
 * loop.
 */
#include "preferences/TabColorView.h"

#include "common/ColorHex.h"
#include "engine/AppServices.h"
#include "preferences/ColorValueViewLogic.h"
#include "preferences/ColorWell.h"
#include "preferences/PreferencesViewLogic.h"
#include "preferences/TabLayout.h"
#include "widgets/Alerts.h"
#include "widgets/FormParts.h"
#include "widgets/ModalWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// The widths depend on each other: two colour columns of 140 and the gap of 20 leave 200 of the
// 500 for the presets. The columns' widths are minimums, so wider pickers take their extra room
// from the presets.
constexpr int ContentWidth = 500;
constexpr int ColorColumnWidth = 140;
constexpr int PresetColumnGap = 20;
constexpr int PickerWidth = 110;
constexpr int SpaceBelowGroup = 10;
constexpr int ColumnButtonMargin = 5;
constexpr int SpaceAboveButtons = 11;
constexpr int PresetButtonMargin = 10;
constexpr int SaveButtonWidth = 50;

// Each preset's lines, in line order.
constexpr std::array<std::array<const char*, ColorText::LINE_COUNT>, TabColorView::PresetCount> PresetLines{{
    {}, // the defaults, taken from the settings' own
    {"007cf9", "ffffff", "1188ff", "ffffff", "003d79", "0055aa", "0054a8", "ffffff"},
    {"fe8585", "ffffff", "fea3a3", "ffffff", "804040", "a25151", "a25151", "ffffff"},
    {"535353", "c0c0c0", "5d5d5d", "c0c0c0", "000000", "262626", "151515", "ffffff"},
    {"f7e397", "753f3c", "f7e397", "753f3c", "ff8040", "ffac84", "ff8040", "ffffff"},
}};

// In the order of PresetLines and of the functions in buildPresets: one index picks the label, the
// colours and the action.
constexpr std::array<const char*, TabColorView::PresetCount> PresetKeys{
    "conf.color-default", "conf.color-scheme-1", "conf.color-scheme-2", "conf.color-scheme-3",
    "conf.color-scheme-4"};

// Slots are numbered from 1 in the methods, so slot 2 is entry 1 here.
constexpr std::array<QLatin1StringView, TabColorView::SlotCount> SlotKeys{
    Settings::COLOR_USER_1, Settings::COLOR_USER_2, Settings::COLOR_USER_3};

constexpr std::array<const char*, TabColorView::SlotCount> ReadKeys{"conf.color-read-1", "conf.color-read-2",
                                                                    "conf.color-read-3"};

QLabel* heading(const char* key, QWidget* parent)
{
    QLabel* label = formParts::label(key, parent);
    // A changed copy of the label's own font, so that the heading keeps its family and size.
    QFont headline = label->font();
    headline.setBold(true);
    label->setFont(headline);
    return label;
}

// A stack from the top, without spacing of its own; what does not fill
// its width sits at the left. The caller ends it with a stretch.
QVBoxLayout* column(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A row for buttons that fill their column but for the margins at its
// sides.
QHBoxLayout* buttonRow(int sideMargin, int spaceAbove = 0)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(sideMargin, spaceAbove, sideMargin, 0);
    return row;
}

} // namespace

TabColorView::TabColorView(PreferencesViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    auto* content = new QWidget(this);
    content->setFixedWidth(ContentWidth);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildWells(), 0, Qt::AlignTop);
    row->addSpacing(PresetColumnGap);
    row->addWidget(buildPresets(), 1, Qt::AlignTop);

    QVBoxLayout* page = tabColumn(this);
    page->addWidget(content);
    page->addStretch(1);

    // What each well shows, in capitals, as one write.
    const std::unique_ptr<QSettings> store = Settings::store();
    // Needs buildWells to have run: its addPicker calls set each of the entries 0 to 7 once.
    for (const ColorWell* well : m_wells)
        well->storeColor(*store);
}

TabColorView::~TabColorView() = default;

QWidget* TabColorView::buildWells()
{
    auto* wells = new QWidget(this);
    auto* grid = new QGridLayout(wells);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* first = new QWidget(wells);
    auto* second = new QWidget(wells);
    grid->addWidget(first, 0, 0, Qt::AlignTop);
    grid->addWidget(second, 0, 1, Qt::AlignTop);
    grid->setColumnMinimumWidth(0, ColorColumnWidth);
    grid->setColumnMinimumWidth(1, ColorColumnWidth);
    QVBoxLayout* left = column(first);
    QVBoxLayout* right = column(second);

    // A label and its well. All are as wide as the widest, so that the
    // wells of a group line up at the right.
    std::vector<QWidget*> pickers;
    const auto addPicker = [this, &pickers](QVBoxLayout* layout, const char* labelKey, int line) {
        auto* picker = new QWidget(layout->parentWidget());
        auto* pickerRow = new QHBoxLayout(picker);
        pickerRow->setContentsMargins(0, 1, 0, 1);
        QLabel* label = formParts::label(labelKey, picker);
        auto* well = new ColorWell(ColorText::KEYS[line], picker);
        label->setBuddy(well);
        // The stretch comes first and takes the spare width, which pushes label and well to the
        // right edge.
        pickerRow->addStretch(1);
        pickerRow->addWidget(label);
        pickerRow->addWidget(well);
        m_wells[line] = well;
        pickers.push_back(picker);
        layout->addWidget(picker);
    };
    left->addWidget(heading("conf.color-normal", first));
    addPicker(left, "conf.color-back-ground", 0);
    addPicker(left, "conf.color-text", 1);
    left->addSpacing(SpaceBelowGroup);
    left->addWidget(heading("conf.color-border", first));
    addPicker(left, "conf.color-border-color", 4);
    left->addSpacing(SpaceBelowGroup);
    left->addWidget(heading("conf.color-selected", first));
    addPicker(left, "conf.color-back-ground", 6);
    addPicker(left, "conf.color-text", 7);

    right->addWidget(heading("conf.color-normal-even", second));
    addPicker(right, "conf.color-back-ground", 2);
    addPicker(right, "conf.color-text", 3);
    right->addSpacing(SpaceBelowGroup);
    right->addWidget(heading("conf.color-border-foreground", second));
    addPicker(right, "conf.color-border-color", 5);
    left->addStretch(1);
    right->addStretch(1);

    // Measured only now, when all labels exist, since their texts decide the width. The constant
    // is the lower limit: with a widest hint of 124 all pickers become 124 wide, with a widest
    // hint of 96 they become 110.
    int pickerWidth = PickerWidth;
    for (const QWidget* picker : pickers)
        pickerWidth = std::max(pickerWidth, picker->sizeHint().width());
    for (QWidget* picker : pickers)
        picker->setFixedWidth(pickerWidth);

    // Side by side under the two columns.
    m_export = formParts::button("conf.color-confirm", wells);
    m_import = formParts::button("conf.color-read", wells);
    QHBoxLayout* exportRow = buttonRow(ColumnButtonMargin, SpaceAboveButtons);
    exportRow->addWidget(m_export);
    grid->addLayout(exportRow, 1, 0);
    QHBoxLayout* importRow = buttonRow(ColumnButtonMargin, SpaceAboveButtons);
    importRow->addWidget(m_import);
    grid->addLayout(importRow, 1, 1);

    connect(m_export, &QPushButton::clicked, this, &TabColorView::showColorConfirm);
    connect(m_import, &QPushButton::clicked, this, &TabColorView::showColorRead);
    return wells;
}

QWidget* TabColorView::buildPresets()
{
    auto* presets = new QWidget(this);
    QVBoxLayout* layout = column(presets);

    layout->addWidget(heading("conf.color-preset", presets));
    using Apply = void (TabColorView::*)();
    // The order must match PresetKeys, or a button would apply another preset than its label says.
    constexpr std::array<Apply, PresetCount> applies{&TabColorView::applyDefaultColors,
                                                     &TabColorView::applyColorScheme1,
                                                     &TabColorView::applyColorScheme2,
                                                     &TabColorView::applyColorScheme3,
                                                     &TabColorView::applyColorScheme4};
    for (int i = 0; i < PresetCount; ++i) {
        m_presets[i] = formParts::button(PresetKeys[i], presets);
        QHBoxLayout* presetRow = buttonRow(PresetButtonMargin);
        presetRow->addWidget(m_presets[i]);
        layout->addLayout(presetRow);
        connect(m_presets[i], &QPushButton::clicked, this, applies[i]);
    }
    layout->addSpacing(SpaceBelowGroup);

    layout->addWidget(heading("conf.color-user-defaults", presets));
    using Read = void (TabColorView::*)();
    constexpr std::array<Read, SlotCount> reads{&TabColorView::readUserColor1, &TabColorView::readUserColor2,
                                                &TabColorView::readUserColor3};
    for (int i = 0; i < SlotCount; ++i) {
        m_reads[i] = formParts::button(ReadKeys[i], presets);
        m_saves[i] = formParts::button("conf.color-save", presets);
        m_saves[i]->setMaximumWidth(SaveButtonWidth);
        QHBoxLayout* slotRow = buttonRow(PresetButtonMargin);
        // The stretch gives the read button the room that the capped save button leaves.
        slotRow->addWidget(m_reads[i], 1);
        slotRow->addWidget(m_saves[i]);
        layout->addLayout(slotRow);
        connect(m_reads[i], &QPushButton::clicked, this, reads[i]);
        // The slot number is captured by value, as i has moved on by the time of a click.
        connect(m_saves[i], &QPushButton::clicked, this, [this, slot = i + 1] { confirmSaveUserColor(slot); });
    }
    layout->addStretch(1);
    return presets;
}

QWidget* TabColorView::preferencesWindow() const
{
    // Callers must test for null; without a window they show no alert and ask no question.
    return m_logic ? m_logic->window() : nullptr;
}

void TabColorView::applyColorString(const QString& text)
{
    const ColorText::Reading reading = ColorText::read(text);
    // Nothing has been written yet, so a rejected text changes no colour. A wrong line count ends
    // without a message, which also covers a slot never saved, whose text is empty. The import
    // dialog has already reported either fault itself.
    if (reading.fault == ColorText::Reading::LineCount)
        return;
    if (reading.fault == ColorText::Reading::BadLine) {
        if (QWidget* window = preferencesWindow())
            showErrorAlert(window, qtTrId("msg.conf-color-read-fail"));
        return;
    }
    // One write for all: the store rewrites its whole file at each, and
    // also whenever another store is opened over changes not yet written,
    // so each line is read here as the getters read it.
    const std::unique_ptr<QSettings> store = Settings::store();
    for (int i = 0; i < ColorText::LINE_COUNT; ++i) {
        // Stored as given at first. If the well shows another colour, storeColor below replaces
        // the text with its capitals: "007cf9" becomes "007CF9". If the well shows that colour
        // already, "007cf9" stays as it is.
        store->setValue(ColorText::KEYS[i].key, reading.lines[i]);
        ColorWell* well = m_wells[i];
        const QColor stored = colorFromHex(reading.lines[i]);
        // Compares the channel values. QColor's own equality would also tell apart one colour held
        // as RGB and as HSV.
        if (stored.rgba() == well->color().rgba())
            continue;
        well->setColor(stored);
        well->storeColor(*store);
    }
}

void TabColorView::showColorConfirm()
{
    auto dialog = std::make_unique<ColorValueViewLogic>();
    // The text comes from the settings, which hold each chosen colour at once, so it matches what
    // the wells show.
    dialog->showWindow(ColorValueViewLogic::ViewTypes::confirm, ColorText::makeColorString());
    openColorValue(std::move(dialog));
}

void TabColorView::showColorRead()
{
    auto dialog = std::make_unique<ColorValueViewLogic>();
    dialog->showWindow(ColorValueViewLogic::ViewTypes::readValue, QString());
    // The tab owns the dialog, which cannot outlive it.
    dialog->cbComplete = [this](const QString& colorValue) { applyColorString(colorValue); };
    openColorValue(std::move(dialog));
}

void TabColorView::openColorValue(std::unique_ptr<ColorValueViewLogic> dialog)
{
    // A second press before the first dialog's turn: the first one runs.
    if (m_colorValue)
        return;
    m_colorValue = std::move(dialog);
    // Waits for the next turn of the event loop, so that the click's handler returns before the
    // modal dialog starts. With this page as context, the call is dropped if the page is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // The page may be destroyed while the dialog runs, and its members with it, so it is
        // checked before m_colorValue is touched. The reset then lets the next press open a new
        // dialog.
        const QPointer<TabColorView> self(this);
        runColorValueModal(*m_colorValue);
        if (self)
            m_colorValue.reset();
    });
}

void TabColorView::runColorValueModal(ColorValueViewLogic& dialog)
{
    // A window closed before its turn (its onClose spent) is not shown again.
    ModalWindow* window = dialog.window();
    if (window && window->hasOnClose())
        window->runModal(&AppServices::shared().windowActivation());
}

QString TabColorView::presetColorString(Preset preset)
{
    ColorText::Lines lines;
    for (int i = 0; i < ColorText::LINE_COUNT; ++i) {
        // The defaults' row in PresetLines holds only null pointers and is not used; those colours
        // come from the keys. For the others the enum's value is the row, so both must keep the
        // same order.
        lines[i] = preset == DefaultColors ? QString(ColorText::KEYS[i].defaultText)
                                           : QString::fromLatin1(PresetLines[preset][i]);
    }
    return ColorText::format(lines);
}

// Presets take the same way as an imported text, so they are checked, stored and shown by the same
// code.
void TabColorView::applyDefaultColors() { applyColorString(presetColorString(DefaultColors)); }
void TabColorView::applyColorScheme1() { applyColorString(presetColorString(ColorScheme1)); }
void TabColorView::applyColorScheme2() { applyColorString(presetColorString(ColorScheme2)); }
void TabColorView::applyColorScheme3() { applyColorString(presetColorString(ColorScheme3)); }
void TabColorView::applyColorScheme4() { applyColorString(presetColorString(ColorScheme4)); }

void TabColorView::readUserColor1() { readUserColor(1); }
void TabColorView::readUserColor2() { readUserColor(2); }
void TabColorView::readUserColor3() { readUserColor(3); }

void TabColorView::readUserColor(int slot)
{
    // An absent key gives an empty text, which applyColorString ignores, so reading an unused slot
    // leaves the colours alone.
    applyColorString(Settings::store()->value(SlotKeys[slot - 1]).toString());
}

void TabColorView::confirmSaveUserColor(int slot)
{
    QWidget* window = preferencesWindow();
    if (!window)
        return;
    // The answer may come after the page or the window is gone. Both are therefore captured as
    // weak pointers, and nothing is saved unless both still exist.
    showConfirmSave(window, [self = QPointer<TabColorView>(this), slot, window = QPointer<QWidget>(window)] {
        if (self && window)
            self->saveUserColor(slot, window);
    });
}

void TabColorView::saveUserColor(int slot, QWidget* window)
{
    // Copies the eight stored texts as they are into the slot, replacing what it held.
    Settings::store()->setValue(SlotKeys[slot - 1], ColorText::makeColorString());
    showCompleteSave(window);
}
