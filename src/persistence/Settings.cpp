/*
 * Reads and writes typed preferences in an INI file through short-lived QSettings objects. A
 * getter fetches the raw QVariant, looks at what kind of value it holds and turns it into a usable
 * one, falling back to a default or to none. Hot keys are stored as byte arrays made by
 * HotKeyArchive, and that type tells a combination from a plain text. Every access opens its file
 * through store(), which the static test path can redirect.
 */
#include "persistence/Settings.h"

#include "common/AppInfo.h"
#include "common/ColorHex.h"
#include "persistence/HotKeyArchive.h"

#include <QColor>
#include <QSettings>
#include <QVariant>
#include <algorithm>

namespace {

QString& testFile()
{
    static QString path;
    return path;
}

QVariant storedValue(QLatin1StringView key)
{
    return Settings::store()->value(key);
}

// The type check keeps a text such as "none" away from the decoder. An absent value is no byte
// array either, so it gives none as well.
std::optional<HotKeyCombination> storedHotKey(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return HotKeyArchive::decode(stored.toByteArray());
}

} // namespace

bool Settings::value(const BoolKey& setting)
{
    const QVariant stored = storedValue(setting.key);
    if (!stored.isValid())
        return setting.defaultValue;
    // A hand-edited file says "no" or "off" as often as "false" or "0";
    // QVariant would read the first two as true.
    if (stored.typeId() == QMetaType::QString) {
        // INI files hold simple values as text, so a bool loaded from disk arrives here too. " NO
        // " is trimmed and matches "no"; "2" matches nothing in the list and counts as true.
        const QString text = stored.toString().trimmed();
        for (const char* no : {"false", "no", "off", "0", ""}) {
            if (text.compare(QLatin1StringView(no), Qt::CaseInsensitive) == 0)
                return false;
        }
        return true;
    }
    return stored.toBool();
}

int Settings::value(const IntKey& setting)
{
    const QVariant stored = storedValue(setting.key);
    bool isNumber = false;
    const qint64 number = stored.toLongLong(&isNumber);
    // A hand-edited text that is no number would otherwise read as 0.
    if (!stored.isValid() || !isNumber)
        return setting.defaultValue;
    // Clamped as a 64-bit number before the cast, so a huge value cannot wrap: for screenWidth,
    // 5000000000 gives 999 and 100 gives 255.
    return int(std::clamp<qint64>(number, setting.minimum, setting.maximum));
}

QColor Settings::value(const ColorKey& setting)
{
    return value(setting, *store());
}

QColor Settings::value(const ColorKey& setting, const QSettings& store)
{
    const QVariant stored = store.value(setting.key);
    // The default stands in for an absent key only; a stored text goes to colorFromHex() as it is,
    // well formed or not.
    return colorFromHex(stored.isValid() ? stored.toString() : QString(setting.defaultText));
}

// These getters cannot be inline in the header, which only forward-declares QColor.
QColor Settings::colorNormalText() { return value(COLOR_NORMAL_TEXT); }
QColor Settings::colorNormalBackGround() { return value(COLOR_NORMAL_BACK_GROUND); }
QColor Settings::colorNormalTextEven() { return value(COLOR_NORMAL_TEXT_EVEN); }
QColor Settings::colorNormalBackGroundEven() { return value(COLOR_NORMAL_BACK_GROUND_EVEN); }
QColor Settings::colorSelectedText() { return value(COLOR_SELECTED_TEXT); }
QColor Settings::colorSelectedBackGround() { return value(COLOR_SELECTED_BACK_GROUND); }
QColor Settings::colorBorder() { return value(COLOR_BORDER); }
QColor Settings::colorBorderForeground() { return value(COLOR_BORDER_FOREGROUND); }

HotKeyCombination Settings::defaultHotKeyMainScreen()
{
    // Dereferenced unchecked, so this relies on doubledModifier() giving a combination for
    // Command.
    return *HotKeyCombination::doubledModifier(HotKeyCombination::Command);
}

std::optional<HotKeyCombination> Settings::hotKeyMainScreen()
{
    const QVariant stored = storedValue(HOT_KEY_MAIN_SCREEN);
    // Absence must be tested before the type: an invalid QVariant is no byte array either and
    // would pass for a cleared hot key.
    if (!stored.isValid())
        return defaultHotKeyMainScreen();
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt; // cleared by the user
    // The value is known to be a byte array by now, so none here means that the archive could not
    // be decoded.
    if (std::optional<HotKeyCombination> combination = storedHotKey(stored))
        return combination;
    return defaultHotKeyMainScreen();
}

std::optional<HotKeyCombination> Settings::hotKeyMainScreenSubTab()
{
    return storedHotKey(storedValue(HOT_KEY_MAIN_SCREEN_SUB_TAB));
}

std::optional<HotKeyCombination> Settings::hotKeyFIFO()
{
    return storedHotKey(storedValue(HOT_KEY_FIFO));
}

std::optional<HotKeyCombination> Settings::hotKeyLIFO()
{
    return storedHotKey(storedValue(HOT_KEY_LIFO));
}

void Settings::setHotKeyMainScreen(const std::optional<HotKeyCombination>& combination)
{
    if (combination) {
        // The temporary QSettings is destroyed at the end of this statement, which flushes the
        // change.
        store()->setValue(HOT_KEY_MAIN_SCREEN, HotKeyArchive::archive(*combination));
        return;
    }
    const std::unique_ptr<QSettings> settings = store();
    settings->remove(HOT_KEY_MAIN_SCREEN);
    // Removing the key alone would bring the default back at the next read; a text makes
    // hotKeyMainScreen() answer none.
    settings->setValue(HOT_KEY_MAIN_SCREEN, QString(HOT_KEY_NONE));
}

void Settings::setHotKeyMainScreenSubTab(const std::optional<HotKeyCombination>& combination)
{
    setHotKey(combination, HOT_KEY_MAIN_SCREEN_SUB_TAB);
}

void Settings::setHotKeyFIFO(const std::optional<HotKeyCombination>& combination)
{
    setHotKey(combination, HOT_KEY_FIFO);
}

void Settings::setHotKeyLIFO(const std::optional<HotKeyCombination>& combination)
{
    setHotKey(combination, HOT_KEY_LIFO);
}

// Fits keys that read as none when absent. Clearing HOT_KEY_MAIN_SCREEN through here would restore
// its default instead.
void Settings::setHotKey(const std::optional<HotKeyCombination>& combination, QLatin1StringView key)
{
    if (combination)
        store()->setValue(key, HotKeyArchive::archive(*combination));
    else
        store()->remove(key);
}

std::unique_ptr<QSettings> Settings::store()
{
    // Checked at each call, so a new test path affects the stores opened afterwards, not one
    // already open.
    if (!testFile().isEmpty())
        return std::make_unique<QSettings>(testFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString(APP_AUTHOR), QString(APP_NAME));
}

void Settings::useFileForTesting(const QString& path)
{
    testFile() = path;
}

QString Settings::fileForTesting()
{
    return testFile();
}
