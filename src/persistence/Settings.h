#pragma once

#include "platform/HotKeyCombination.h"

#include <QLatin1StringView>
#include <QString>
#include <memory>
#include <optional>

class QColor;
class QSettings;

// Typed accessors over the settings store (QSettings, INI, "Morvane" /
// "Tovaly"). Every getter reads the store at each call and answers its
// key's default when nothing is stored; nothing registers defaults, so an
// untouched key stays absent. The key texts and defaults below are the
// ones the preferences window writes through.
class Settings final {
public:
    struct BoolKey {
        QLatin1StringView key;
        bool defaultValue;
    };
    // The range is what the preferences window lets the user choose; the
    // getter keeps a hand-edited value within it too.
    struct IntKey {
        QLatin1StringView key;
        int defaultValue;
        int minimum;
        int maximum;
    };
    // Colours are stored as RRGGBB text.
    struct ColorKey {
        QLatin1StringView key;
        QLatin1StringView defaultText;
    };

    static constexpr BoolKey CONF_AUTO_PASTE{QLatin1StringView("confAutoPaste"), true};
    static constexpr BoolKey CONF_SCREEN_SHADOW{QLatin1StringView("confScreenShadow"), false};
    static constexpr BoolKey CONF_MAIN_TAB_TO_SNIPPET{QLatin1StringView("confMainTabToSnippet"), false};
    static constexpr BoolKey CONF_FOCUS_TO_FIRST_ON_DISP{QLatin1StringView("confFocusToFirstOnDisp"), false};
    static constexpr BoolKey CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER{
        QLatin1StringView("confDoNotSwitchTabMouseOver"), false};
    static constexpr BoolKey CONF_AUTO_CHECK_UPDATE{QLatin1StringView("confAutoCheckUpdate"), true};

    static constexpr IntKey NUMBER_OF_CLIPBOARD_HISTORY{
        QLatin1StringView("numberOfClipboardHistory"), 1000, 10, 10000};
    static constexpr IntKey CLIP_BOARD_LIST_COUNT{QLatin1StringView("clipBoardListCount"), 20, 5, 72};
    static constexpr IntKey SCREEN_WIDTH{QLatin1StringView("screenWidth"), 300, 255, 999};
    static constexpr IntKey SCREEN_BORDER_WIDTH{QLatin1StringView("screenBorderWidth"), 3, 1, 3};

    static constexpr ColorKey COLOR_NORMAL_TEXT{QLatin1StringView("colorNormalText"),
                                                QLatin1StringView("753f3c")};
    static constexpr ColorKey COLOR_NORMAL_BACK_GROUND{QLatin1StringView("colorNormalBackGround"),
                                                       QLatin1StringView("f7e397")};
    static constexpr ColorKey COLOR_NORMAL_TEXT_EVEN{QLatin1StringView("colorNormalTextEven"),
                                                     QLatin1StringView("753f3c")};
    static constexpr ColorKey COLOR_NORMAL_BACK_GROUND_EVEN{
        QLatin1StringView("colorNormalBackGroundEven"), QLatin1StringView("faedb8")};
    static constexpr ColorKey COLOR_SELECTED_TEXT{QLatin1StringView("colorSelectedText"),
                                                  QLatin1StringView("ffffff")};
    static constexpr ColorKey COLOR_SELECTED_BACK_GROUND{QLatin1StringView("colorSelectedBackGround"),
                                                         QLatin1StringView("ff8040")};
    static constexpr ColorKey COLOR_BORDER{QLatin1StringView("colorBorder"), QLatin1StringView("ff8040")};
    static constexpr ColorKey COLOR_BORDER_FOREGROUND{QLatin1StringView("colorBorderForeground"),
                                                      QLatin1StringView("ffac84")};

    // Saved colour schemes (text, empty when absent); only the preferences
    // window reads and writes them.
    static constexpr QLatin1StringView COLOR_USER_1{"colorUser1"};
    static constexpr QLatin1StringView COLOR_USER_2{"colorUser2"};
    static constexpr QLatin1StringView COLOR_USER_3{"colorUser3"};

    // The hot-key keys, also the identifiers of the four fixed hot keys.
    static constexpr QLatin1StringView HOT_KEY_MAIN_SCREEN{"hotKeyMainScreen"};
    static constexpr QLatin1StringView HOT_KEY_MAIN_SCREEN_SUB_TAB{"hotKeyMainScreenSubTab"};
    static constexpr QLatin1StringView HOT_KEY_FIFO{"hotKeyFIFO"};
    static constexpr QLatin1StringView HOT_KEY_LIFO{"hotKeyLIFO"};
    // Stored under HOT_KEY_MAIN_SCREEN when the user has cleared it.
    static constexpr QLatin1StringView HOT_KEY_NONE{"none"};

    static bool confAutoPaste() { return value(CONF_AUTO_PASTE); }
    static bool confScreenShadow() { return value(CONF_SCREEN_SHADOW); }
    static bool confMainTabToSnippet() { return value(CONF_MAIN_TAB_TO_SNIPPET); }
    static bool confFocusToFirstOnDisp() { return value(CONF_FOCUS_TO_FIRST_ON_DISP); }
    static bool confDoNotSwitchTabMouseOver() { return value(CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER); }
    static bool confAutoCheckUpdate() { return value(CONF_AUTO_CHECK_UPDATE); }

    static int numberOfClipboardHistory() { return value(NUMBER_OF_CLIPBOARD_HISTORY); }
    static int clipBoardListCount() { return value(CLIP_BOARD_LIST_COUNT); }
    static int screenWidth() { return value(SCREEN_WIDTH); }
    static int screenBorderWidth() { return value(SCREEN_BORDER_WIDTH); }

    static QColor colorNormalText();
    static QColor colorNormalBackGround();
    static QColor colorNormalTextEven();
    static QColor colorNormalBackGroundEven();
    static QColor colorSelectedText();
    static QColor colorSelectedBackGround();
    static QColor colorBorder();
    static QColor colorBorderForeground();

    // The stored value, or the default. A text is false when it is "false",
    // "no", "off", "0" or empty (in any case, blanks around), else true.
    static bool value(const BoolKey& setting);
    // The stored integer kept within the key's range; the default when
    // nothing or no integer is stored.
    static int value(const IntKey& setting);
    // The stored colour text (or the default text) read as RRGGBB.
    static QColor value(const ColorKey& setting);
    // The same from a store already open, for reads of several colours.
    static QColor value(const ColorKey& setting, const QSettings& store);

    // The main-screen hot key: the stored combination; none when the user
    // has cleared it (any text stored); the default, a double tap of
    // Command (Ctrl), when nothing or an unreadable archive is stored.
    static std::optional<HotKeyCombination> hotKeyMainScreen();
    // The other three: the stored combination, or none (also for an
    // unreadable archive).
    static std::optional<HotKeyCombination> hotKeyMainScreenSubTab();
    static std::optional<HotKeyCombination> hotKeyFIFO();
    static std::optional<HotKeyCombination> hotKeyLIFO();
    static HotKeyCombination defaultHotKeyMainScreen();

    // A combination is stored as its archive. None: the main-screen key
    // stores the text "none" (so it stays apart from the never-set
    // default); the other three remove their key.
    static void setHotKeyMainScreen(const std::optional<HotKeyCombination>& combination);
    static void setHotKeyMainScreenSubTab(const std::optional<HotKeyCombination>& combination);
    static void setHotKeyFIFO(const std::optional<HotKeyCombination>& combination);
    static void setHotKeyLIFO(const std::optional<HotKeyCombination>& combination);
    static void setHotKey(const std::optional<HotKeyCombination>& combination, QLatin1StringView key);

    // The store itself, for the preferences window's writes. Open it for a
    // unit of work and let it go; every instance sees the same file.
    static std::unique_ptr<QSettings> store();

    // Points the store at this INI file instead of the user's own; an empty
    // path restores the user's store. Tests only (see tests/support).
    static void useFileForTesting(const QString& path);
    static QString fileForTesting();

    Settings() = delete;
};
