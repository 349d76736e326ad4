/*
 * Drives the colour tab of a preferences window and reads or writes the colour settings behind it.
 * Stored texts go straight through Settings::store(), so a test can compare them with the colours
 * that Settings::value() gives. The stored, default and getter lists follow the order of
 * ColorText::KEYS and can be compared item by item.
 */
#include "support/ColorTabHarness.h"

#include "persistence/Settings.h"
#include "preferences/PreferencesView.h"
#include "preferences/TabColorView.h"
#include "widgets/ModalWindow.h"

#include <QColor>
#include <QSettings>
#include <QTabWidget>

ColorTabHarness::ColorTabHarness()
    : logic(fakes.services(), nullptr)
    , sheets([this] { return sheetWindow; })
{
    // The window is asked for only after showWindow(). The recorder was given a callable, not the
    // pointer, because sheetWindow is still null when sheets is constructed.
    logic.showWindow();
    sheetWindow = logic.window();
}

ColorTabHarness::~ColorTabHarness() = default;

TabColorView& ColorTabHarness::tab() const
{
    return *qobject_cast<TabColorView*>(logic.contentView()->tabView()->widget(PreferencesView::ColorScheme));
}

QStringList ColorTabHarness::storedTexts()
{
    const std::unique_ptr<QSettings> settings = Settings::store();
    QStringList texts;
    for (const Settings::ColorKey& key : ColorText::KEYS)
        texts.append(settings->value(key.key, QStringLiteral("-")).toString());
    return texts;
}

void ColorTabHarness::store(const QStringList& texts)
{
    // texts needs at least LINE_COUNT items, as at() requires a valid index.
    const std::unique_ptr<QSettings> settings = Settings::store();
    for (int i = 0; i < ColorText::LINE_COUNT; ++i)
        settings->setValue(ColorText::KEYS[i].key, texts.at(i));
}

QStringList ColorTabHarness::colors()
{
    QStringList names;
    for (const Settings::ColorKey& key : ColorText::KEYS)
        names.append(Settings::value(key).name().mid(1));
    return names;
}

QStringList defaultTexts()
{
    QStringList texts;
    for (const Settings::ColorKey& key : ColorText::KEYS)
        texts.append(QString(key.defaultText));
    return texts;
}

QStringList upperCase(const QStringList& texts)
{
    QStringList upper;
    for (const QString& text : texts)
        upper.append(text.toUpper());
    return upper;
}
