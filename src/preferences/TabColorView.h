#pragma once

#include "preferences/ColorText.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class ColorValueViewLogic;
class ColorWell;
class PreferencesViewLogic;
class QPushButton;

// The Colours tab: one well for each of the popup's eight colours, five
// presets, three saved schemes, and the export and import of all eight as
// a colour text. Every change is stored at once; the popup shows it at its
// next paint.
class TabColorView final : public QWidget {
    Q_OBJECT
public:
    enum Preset { DefaultColors, ColorScheme1, ColorScheme2, ColorScheme3, ColorScheme4 };
    static constexpr int PresetCount = 5;
    static constexpr int SlotCount = 3;

    // logic: its window carries the sheets; held weakly, may be null (no
    // sheet is shown then, and saving a scheme does nothing). Each well
    // stores the colour it shows (capitals) as the tab is built.
    explicit TabColorView(PreferencesViewLogic* logic, QWidget* parent = nullptr);
    ~TabColorView() override;

    // Checks the text and, when it is a colour text, stores its lines as
    // given; a well whose colour that changed stores it again, in capitals.
    // A text of any other number of lines changes nothing, silently; eight
    // lines with a bad one show the sheet and change nothing.
    void applyColorString(const QString& text);

    // The export and import buttons: the colour-text dialog, built now and
    // run on the next turn of the event loop.
    void showColorConfirm();
    void showColorRead();
    // Runs the dialog modally; returns once it has closed.
    static void runColorValueModal(ColorValueViewLogic& dialog);

    void applyDefaultColors();
    void applyColorScheme1();
    void applyColorScheme2();
    void applyColorScheme3();
    void applyColorScheme4();
    // The colour text of a preset.
    static QString presetColorString(Preset preset);

    // The saved schemes, slot 1 to 3. Reading applies the stored text (an
    // empty slot changes nothing); saving asks first, then stores the
    // colour text of now and says so.
    void readUserColor1();
    void readUserColor2();
    void readUserColor3();
    void confirmSaveUserColor(int slot);
    void saveUserColor(int slot, QWidget* window);

    // In line order.
    ColorWell* well(int line) const { return m_wells[line]; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* presetButton(Preset preset) const { return m_presets[preset]; }
    QPushButton* readButton(int slot) const { return m_reads[slot - 1]; }
    QPushButton* saveButton(int slot) const { return m_saves[slot - 1]; }
    // The export or import dialog, from the button's press until its run
    // has returned.
    ColorValueViewLogic* colorValueDialog() const { return m_colorValue.get(); }

private:
    QWidget* preferencesWindow() const;
    void readUserColor(int slot);
    // Takes the built dialog and runs it on the next turn.
    void openColorValue(std::unique_ptr<ColorValueViewLogic> dialog);
    QWidget* buildWells();
    QWidget* buildPresets();

    QPointer<PreferencesViewLogic> m_logic;
    std::array<ColorWell*, ColorText::LINE_COUNT> m_wells{};
    std::array<QPushButton*, PresetCount> m_presets{};
    std::array<QPushButton*, SlotCount> m_reads{};
    std::array<QPushButton*, SlotCount> m_saves{};
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    std::unique_ptr<ColorValueViewLogic> m_colorValue;
};
