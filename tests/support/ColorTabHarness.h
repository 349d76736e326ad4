#pragma once

#include "preferences/ColorText.h"
#include "preferences/PreferencesViewLogic.h"
#include "support/SharedFakeServices.h"
#include "support/SheetRecorder.h"

#include <QStringList>

class TabColorView;

// The preferences window over the shared container of fakes (the colour
// tab runs its dialogs through it), built but not shown, with every sheet
// answered at once with `sheets.answer` and checked to go on
// `sheetWindow` (the preferences window unless a test says otherwise).
class ColorTabHarness final {
public:
    ColorTabHarness();
    ~ColorTabHarness();
    ColorTabHarness(const ColorTabHarness&) = delete;
    ColorTabHarness& operator=(const ColorTabHarness&) = delete;

    TabColorView& tab() const;
    // The eight colour keys' stored texts in line order; "-" for an absent
    // key.
    static QStringList storedTexts();
    // Stores the texts under the eight keys, in line order.
    static void store(const QStringList& texts);
    // Each of the eight getters' colour as RRGGBB in small letters.
    static QStringList colors();

    SharedFakeServices fakes;
    PreferencesViewLogic logic;
    QWidget* sheetWindow = nullptr;
    SheetRecorder sheets;
};

// The eight default texts in line order, in small letters.
QStringList defaultTexts();
QStringList upperCase(const QStringList& texts);
