/*
 * Pins how Settings turns the contents of a QSettings store into typed values: defaults for
 * missing keys, booleans written as words, numbers held within a range, hex colours and archived
 * hot keys. The fixture owns a TestSettings, which points the static Settings functions at a file
 * of its own, so a raw value planted in the store is what the next getter reads. Parameterised
 * suites plant one value and read it through Settings::value, while other tests tie the named
 * getters to their keys. Hot key tests also go through the setters and inspect the stored type.
 * The last test covers the redirection itself.
 */
#include "persistence/Settings.h"
#include "support/GTestPrinters.h"
#include "support/TestSettings.h"

#include <QColor>
#include <QFile>
#include <QSettings>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Unwraps the result with value(), which throws when withKey yields no combination, so a wrong
// input stops the test at once instead of leading to a misleading comparison.
HotKeyCombination combination(int key, quint32 modifiers)
{
    return HotKeyCombination::withKey(key, modifiers).value();
}

// The value hotKeyMainScreen gives both when its key is missing and when the bytes stored there
// cannot be read.
const HotKeyCombination DoubleCommand =
    HotKeyCombination::doubledModifier(HotKeyCombination::Command).value();
// QByteArrayLiteral takes its length from the literal, so the leading zero byte stays part of the
// data. Built from a plain const char pointer, the array would end at that byte and be empty.
const QByteArray ArbitraryBytes = QByteArrayLiteral("\x00\x01not an archive\xff");

// GoogleTest builds a new fixture object for each test, so values planted by one test are not
// there in the next.
class SettingsTest : public ::testing::Test {
protected:
    // Writes the raw value past the Settings functions, so a test can plant out-of-range numbers,
    // unusual texts or broken archives.
    void store(QLatin1StringView key, const QVariant& value) { m_settings.store()->setValue(key, value); }
    QVariant stored(QLatin1StringView key) const { return m_settings.store()->value(key); }

    // Must live as long as the test body: creating it redirects Settings to a fresh file, and
    // destroying it puts the earlier file back.
    TestSettings m_settings;
};

// The numbers and colours here serve as the reference for the defaults. Other tests rely on them,
// such as the 1000 that an unreadable history size falls back to.
TEST_F(SettingsTest, EmptyStoreGivesEveryDefaultAndStaysEmpty)
{
    EXPECT_TRUE(Settings::confAutoPaste());
    EXPECT_TRUE(Settings::confAutoCheckUpdate());
    EXPECT_FALSE(Settings::confScreenShadow());
    EXPECT_FALSE(Settings::confMainTabToSnippet());
    EXPECT_FALSE(Settings::confFocusToFirstOnDisp());
    EXPECT_FALSE(Settings::confDoNotSwitchTabMouseOver());

    EXPECT_EQ(Settings::numberOfClipboardHistory(), 1000);
    EXPECT_EQ(Settings::clipBoardListCount(), 20);
    EXPECT_EQ(Settings::screenWidth(), 300);
    EXPECT_EQ(Settings::screenBorderWidth(), 3);

    // The normal and Even text colours share one default, so a mix-up of those two getters would
    // not show here; EveryColourGetterReadsItsOwnKey is the test that tells them apart.
    EXPECT_EQ(Settings::colorNormalText(), QColor(0x75, 0x3f, 0x3c));
    EXPECT_EQ(Settings::colorNormalBackGround(), QColor(0xf7, 0xe3, 0x97));
    EXPECT_EQ(Settings::colorNormalTextEven(), QColor(0x75, 0x3f, 0x3c));
    EXPECT_EQ(Settings::colorNormalBackGroundEven(), QColor(0xfa, 0xed, 0xb8));
    EXPECT_EQ(Settings::colorSelectedText(), QColor(0xff, 0xff, 0xff));
    EXPECT_EQ(Settings::colorSelectedBackGround(), QColor(0xff, 0x80, 0x40));
    EXPECT_EQ(Settings::colorBorder(), QColor(0xff, 0x80, 0x40));
    EXPECT_EQ(Settings::colorBorderForeground(), QColor(0xff, 0xac, 0x84));

    // Of the four hot keys just this one has a default combination. That is why clearing it has to
    // leave a marker in the store, while clearing the other three can simply remove their key.
    EXPECT_EQ(Settings::hotKeyMainScreen(), DoubleCommand);
    EXPECT_EQ(Settings::hotKeyMainScreenSubTab(), std::nullopt);
    EXPECT_EQ(Settings::hotKeyFIFO(), std::nullopt);
    EXPECT_EQ(Settings::hotKeyLIFO(), std::nullopt);

    // Reading registers nothing.
    EXPECT_TRUE(m_settings.store()->allKeys().isEmpty());
}

// Guards against caching: the second read of the width has to give 500, not the 400 that was read
// a moment earlier.
TEST_F(SettingsTest, GettersReadTheStoreAtEachCall)
{
    store(Settings::SCREEN_WIDTH.key, 400);
    EXPECT_EQ(Settings::screenWidth(), 400);
    store(Settings::SCREEN_WIDTH.key, 500);
    EXPECT_EQ(Settings::screenWidth(), 500);

    // A second store on the same file (as the preferences window opens one).
    QSettings(m_settings.fileName(), QSettings::IniFormat).setValue(Settings::CONF_AUTO_PASTE.key, false);
    // The temporary QSettings above is destroyed at the end of its statement, which hands its
    // change over before this read takes place.
    EXPECT_FALSE(Settings::confAutoPaste());
}

// The stored member is a QVariant because a row may hold a bool, an int or a text, and all three
// have to be read as a flag.
struct BoolCase {
    Settings::BoolKey setting;
    QVariant stored;
    bool expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as BoolCase. Without it a failing row would be shown as raw bytes. The key is streamed
// as a C string, so it must be a view over zero-terminated text.
void PrintTo(const BoolCase& c, std::ostream* out)
{
    *out << c.setting.key.data() << '=' << c.stored.toString().toStdString();
}

class SettingsBoolTest : public SettingsTest, public ::testing::WithParamInterface<BoolCase> {};

// Reads through the generic Settings::value, so one body serves every boolean key; the link
// between keys and named getters is tested separately.
TEST_P(SettingsBoolTest, StoredValueWins)
{
    store(GetParam().setting.key, GetParam().stored);
    EXPECT_EQ(Settings::value(GetParam().setting), GetParam().expected);
}

// Apart from the row that stores true under CONF_AUTO_PASTE, the expected flag is the opposite of
// the key's default, so returning the default would fail. The words no and off need a conversion
// beyond QVariant::toBool, which takes a non-empty text other than 0 and false as true. The rows
// with No and OFF show that case must not matter.
INSTANTIATE_TEST_SUITE_P(
    Booleans, SettingsBoolTest,
    ::testing::Values(BoolCase{Settings::CONF_AUTO_PASTE, false, false},
                      BoolCase{Settings::CONF_AUTO_CHECK_UPDATE, false, false},
                      BoolCase{Settings::CONF_AUTO_PASTE, true, true},
                      BoolCase{Settings::CONF_SCREEN_SHADOW, true, true},
                      BoolCase{Settings::CONF_MAIN_TAB_TO_SNIPPET, true, true},
                      BoolCase{Settings::CONF_FOCUS_TO_FIRST_ON_DISP, true, true},
                      BoolCase{Settings::CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER, true, true},
                      BoolCase{Settings::CONF_SCREEN_SHADOW, 1, true},
                      BoolCase{Settings::CONF_AUTO_PASTE, 0, false},
                      BoolCase{Settings::CONF_AUTO_PASTE, QStringLiteral("false"), false},
                      BoolCase{Settings::CONF_AUTO_PASTE, QStringLiteral("no"), false},
                      BoolCase{Settings::CONF_AUTO_PASTE, QStringLiteral("off"), false},
                      BoolCase{Settings::CONF_AUTO_CHECK_UPDATE, QStringLiteral("No"), false},
                      BoolCase{Settings::CONF_AUTO_CHECK_UPDATE, QStringLiteral("OFF"), false},
                      BoolCase{Settings::CONF_AUTO_PASTE, QStringLiteral("0"), false},
                      BoolCase{Settings::CONF_SCREEN_SHADOW, QStringLiteral("yes"), true},
                      BoolCase{Settings::CONF_SCREEN_SHADOW, QStringLiteral("on"), true},
                      BoolCase{Settings::CONF_SCREEN_SHADOW, QStringLiteral("true"), true},
                      BoolCase{Settings::CONF_SCREEN_SHADOW, QStringLiteral("1"), true}));

// The text is written without QSettings, so blanks around the equals sign, mixed case and bare
// words go through the real INI parser and arrive as strings.
TEST_F(SettingsTest, BooleansReadFromAHandEditedFile)
{
    QFile file(m_settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // QSettings reads keys of the General section without a section prefix, so these lines match
    // the plain keys the getters ask for.
    file.write("[General]\nconfAutoPaste = no\nconfAutoCheckUpdate=Off\nconfScreenShadow=yes\n"
               "confMainTabToSnippet=false\nconfFocusToFirstOnDisp=0\n");
    // Closing writes out the buffered text; before that a getter could find an empty or partial
    // file.
    file.close();
    EXPECT_FALSE(Settings::confAutoPaste());
    EXPECT_FALSE(Settings::confAutoCheckUpdate());
    EXPECT_TRUE(Settings::confScreenShadow());
    EXPECT_FALSE(Settings::confMainTabToSnippet());
    EXPECT_FALSE(Settings::confFocusToFirstOnDisp());
}

struct IntCase {
    Settings::IntKey setting;
    QVariant stored;
    int expected;
};

void PrintTo(const IntCase& c, std::ostream* out)
{
    *out << c.setting.key.data() << '=' << c.stored.toString().toStdString();
}

class SettingsIntTest : public SettingsTest, public ::testing::WithParamInterface<IntCase> {};

// A number outside the range moves to the nearest bound, while text that is no number gives the
// default. For NUMBER_OF_CLIPBOARD_HISTORY, 0 becomes 10, 10001 becomes 10000 and the text many
// becomes 1000.
TEST_P(SettingsIntTest, StoredValueIsKeptWithinTheRange)
{
    store(GetParam().setting.key, GetParam().stored);
    EXPECT_EQ(Settings::value(GetParam().setting), GetParam().expected);
}

// The ranges, both ends included, are 10 to 10000 for the history, 5 to 72 for the list count, 255
// to 999 for the width and 1 to 3 for the border. The value 99999999999999 does not fit a 32-bit
// int, so it has to be limited before it is narrowed, or it could wrap to some unrelated number.
INSTANTIATE_TEST_SUITE_P(
    Integers, SettingsIntTest,
    ::testing::Values(
        IntCase{Settings::NUMBER_OF_CLIPBOARD_HISTORY, 5000, 5000},
        IntCase{Settings::NUMBER_OF_CLIPBOARD_HISTORY, 0, 10},
        IntCase{Settings::NUMBER_OF_CLIPBOARD_HISTORY, 10000, 10000},
        IntCase{Settings::NUMBER_OF_CLIPBOARD_HISTORY, 10001, 10000},
        IntCase{Settings::NUMBER_OF_CLIPBOARD_HISTORY, QStringLiteral("99999999999999"), 10000},
        IntCase{Settings::NUMBER_OF_CLIPBOARD_HISTORY, QStringLiteral("many"), 1000},
        IntCase{Settings::CLIP_BOARD_LIST_COUNT, 72, 72},
        IntCase{Settings::CLIP_BOARD_LIST_COUNT, 0, 5},
        IntCase{Settings::CLIP_BOARD_LIST_COUNT, 73, 72},
        IntCase{Settings::SCREEN_WIDTH, 254, 255},
        IntCase{Settings::SCREEN_WIDTH, 1000, 999},
        IntCase{Settings::SCREEN_WIDTH, 640, 640},
        IntCase{Settings::SCREEN_BORDER_WIDTH, 0, 1},
        IntCase{Settings::SCREEN_BORDER_WIDTH, -4, 1},
        IntCase{Settings::SCREEN_BORDER_WIDTH, 2, 2},
        IntCase{Settings::SCREEN_BORDER_WIDTH, 4, 3},
        IntCase{Settings::SCREEN_BORDER_WIDTH, QString(), 3}));

struct ColorCase {
    Settings::ColorKey setting;
    QString stored;
    QColor expected;
};

void PrintTo(const ColorCase& c, std::ostream* out)
{
    *out << c.setting.key.data() << '=' << c.stored.toStdString();
}

class SettingsColorTest : public SettingsTest, public ::testing::WithParamInterface<ColorCase> {};

// Six hex digits give red, green and blue in either letter case, with or without a leading hash
// sign. Unlike the numbers, text that is no colour does not fall back to the default but gives
// black.
TEST_P(SettingsColorTest, StoredTextIsReadAsAColour)
{
    store(GetParam().setting.key, GetParam().stored);
    EXPECT_EQ(Settings::value(GetParam().setting), GetParam().expected);
}

// The unreadable text sits under COLOR_SELECTED_TEXT, whose default is white, so the expected
// black cannot be mistaken for that default.
INSTANTIATE_TEST_SUITE_P(
    Colours, SettingsColorTest,
    ::testing::Values(ColorCase{Settings::COLOR_NORMAL_TEXT, QStringLiteral("1A2B3C"), QColor(0x1a, 0x2b, 0x3c)},
                      ColorCase{Settings::COLOR_NORMAL_TEXT, QStringLiteral("1a2b3c"), QColor(0x1a, 0x2b, 0x3c)},
                      ColorCase{Settings::COLOR_BORDER, QStringLiteral("#00FF00"), QColor(0, 0xff, 0)},
                      ColorCase{Settings::COLOR_SELECTED_TEXT, QStringLiteral("xyz"), QColor(0, 0, 0)}));

TEST_F(SettingsTest, EveryColourGetterReadsItsOwnKey)
{
    // The getters are static and take no arguments, so plain function pointers are enough to pair
    // each one with the key it must read.
    const std::pair<Settings::ColorKey, QColor (*)()> getters[] = {
        {Settings::COLOR_NORMAL_TEXT, &Settings::colorNormalText},
        {Settings::COLOR_NORMAL_BACK_GROUND, &Settings::colorNormalBackGround},
        {Settings::COLOR_NORMAL_TEXT_EVEN, &Settings::colorNormalTextEven},
        {Settings::COLOR_NORMAL_BACK_GROUND_EVEN, &Settings::colorNormalBackGroundEven},
        {Settings::COLOR_SELECTED_TEXT, &Settings::colorSelectedText},
        {Settings::COLOR_SELECTED_BACK_GROUND, &Settings::colorSelectedBackGround},
        {Settings::COLOR_BORDER, &Settings::colorBorder},
        {Settings::COLOR_BORDER_FOREGROUND, &Settings::colorBorderForeground},
    };
    // Each key gets a blue of its own, 1 for the first up to 8 for the last. A getter tied to an
    // earlier key would return a smaller blue, and one tied to a later key would return that key's
    // default, so both mistakes fail.
    int blue = 1;
    for (const auto& [setting, getter] : getters) {
        // The number is padded with zeros to two hex digits: 8 becomes 08 and the stored text
        // 000008, which keeps the six digits a colour needs.
        store(setting.key, QStringLiteral("0000%1").arg(blue, 2, 16, QLatin1Char('0')));
        EXPECT_EQ(getter(), QColor(0, 0, blue)) << setting.key.data();
        ++blue;
    }
}

// The flags are set to the opposite of their defaults, and the numbers lie inside their ranges,
// differ from their defaults and differ from one another. A getter that ignored the store would
// therefore fail, and limiting cannot alter what was planted.
TEST_F(SettingsTest, EveryFlagAndNumberGetterReadsItsOwnKey)
{
    store(Settings::CONF_AUTO_PASTE.key, false);
    store(Settings::CONF_AUTO_CHECK_UPDATE.key, false);
    store(Settings::CONF_SCREEN_SHADOW.key, true);
    store(Settings::CONF_MAIN_TAB_TO_SNIPPET.key, true);
    store(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    store(Settings::CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER.key, true);
    store(Settings::NUMBER_OF_CLIPBOARD_HISTORY.key, 11);
    store(Settings::CLIP_BOARD_LIST_COUNT.key, 12);
    store(Settings::SCREEN_WIDTH.key, 313);
    store(Settings::SCREEN_BORDER_WIDTH.key, 2);

    EXPECT_FALSE(Settings::confAutoPaste());
    EXPECT_FALSE(Settings::confAutoCheckUpdate());
    EXPECT_TRUE(Settings::confScreenShadow());
    EXPECT_TRUE(Settings::confMainTabToSnippet());
    EXPECT_TRUE(Settings::confFocusToFirstOnDisp());
    EXPECT_TRUE(Settings::confDoNotSwitchTabMouseOver());
    EXPECT_EQ(Settings::numberOfClipboardHistory(), 11);
    EXPECT_EQ(Settings::clipBoardListCount(), 12);
    EXPECT_EQ(Settings::screenWidth(), 313);
    EXPECT_EQ(Settings::screenBorderWidth(), 2);
}

// Removing the key cannot express a cleared hot key here, because a missing key means
// DoubleCommand. A text takes the place of the archive instead.
TEST_F(SettingsTest, ClearedMainScreenHotKeyIsStoredAsTheTextNone)
{
    Settings::setHotKeyMainScreen(std::nullopt);

    EXPECT_EQ(Settings::hotKeyMainScreen(), std::nullopt);
    // A separate QSettings on the same file shows the raw value, which the getter would hide by
    // turning it into an optional.
    const QVariant raw = QSettings(m_settings.fileName(), QSettings::IniFormat).value(Settings::HOT_KEY_MAIN_SCREEN);
    EXPECT_EQ(raw.typeId(), QMetaType::QString);
    EXPECT_EQ(raw.toString(), QStringLiteral("none"));
}

// The type of the stored value decides, not its wording: a string means cleared, whereas a byte
// array is taken as an archive.
TEST_F(SettingsTest, AnyTextUnderTheMainScreenKeyMeansCleared)
{
    store(Settings::HOT_KEY_MAIN_SCREEN, QStringLiteral("something else"));
    EXPECT_EQ(Settings::hotKeyMainScreen(), std::nullopt);
}

TEST_F(SettingsTest, ClearedOtherHotKeysRemoveTheirKey)
{
    using Setter = void (*)(const std::optional<HotKeyCombination>&);
    using Getter = std::optional<HotKeyCombination> (*)();
    const std::tuple<QLatin1StringView, Setter, Getter> hotKeys[] = {
        {Settings::HOT_KEY_MAIN_SCREEN_SUB_TAB, &Settings::setHotKeyMainScreenSubTab, &Settings::hotKeyMainScreenSubTab},
        {Settings::HOT_KEY_FIFO, &Settings::setHotKeyFIFO, &Settings::hotKeyFIFO},
        {Settings::HOT_KEY_LIFO, &Settings::setHotKeyLIFO, &Settings::hotKeyLIFO},
    };
    for (const auto& [key, set, get] : hotKeys) {
        set(combination(Qt::Key_F, HotKeyCombination::Command));
        // Shows that the setter did store something. Without this step the check after clearing
        // would also pass for a setter that does nothing.
        ASSERT_TRUE(m_settings.store()->contains(key)) << key.data();
        set(std::nullopt);
        EXPECT_FALSE(m_settings.store()->contains(key)) << key.data();
        EXPECT_EQ(get(), std::nullopt) << key.data();
    }
}

// The four combinations differ and are all stored before the first is read, so two setters sharing
// a key would overwrite each other and be noticed. They cover a key with modifiers, a key without
// any and a doubled modifier.
TEST_F(SettingsTest, EveryHotKeySetterStoresAnArchiveItsGetterReadsBack)
{
    const HotKeyCombination main = combination(Qt::Key_V, HotKeyCombination::Command | HotKeyCombination::Shift);
    const HotKeyCombination subTab = combination(Qt::Key_F5, 0);
    const HotKeyCombination fifo = HotKeyCombination::doubledModifier(HotKeyCombination::Option).value();
    const HotKeyCombination lifo = combination(Qt::Key_9, HotKeyCombination::Control | HotKeyCombination::Option);
    Settings::setHotKeyMainScreen(main);
    Settings::setHotKeyMainScreenSubTab(subTab);
    Settings::setHotKeyFIFO(fifo);
    Settings::setHotKeyLIFO(lifo);

    // Read back from the file itself, not from anything kept in memory.
    const QSettings reopened(m_settings.fileName(), QSettings::IniFormat);
    // The byte array type has to survive in the file, since it is what sets an archive apart from
    // the text of a cleared main-screen key.
    for (QLatin1StringView key : {Settings::HOT_KEY_MAIN_SCREEN, Settings::HOT_KEY_MAIN_SCREEN_SUB_TAB,
                                  Settings::HOT_KEY_FIFO, Settings::HOT_KEY_LIFO})
        EXPECT_EQ(reopened.value(key).typeId(), QMetaType::QByteArray) << key.data();

    EXPECT_EQ(Settings::hotKeyMainScreen(), main);
    EXPECT_EQ(Settings::hotKeyMainScreenSubTab(), subTab);
    EXPECT_EQ(Settings::hotKeyFIFO(), fifo);
    EXPECT_EQ(Settings::hotKeyLIFO(), lifo);

    // A cleared main-screen key set again holds the combination once more.
    Settings::setHotKeyMainScreen(std::nullopt);
    Settings::setHotKeyMainScreen(main);
    EXPECT_EQ(Settings::hotKeyMainScreen(), main);
}

// Unreadable bytes count as a missing key, not as a cleared one: the main-screen hot key returns
// to DoubleCommand, although a text in the same place would give no hot key.
TEST_F(SettingsTest, UnreadableArchiveFallsBackPerKey)
{
    for (QLatin1StringView key : {Settings::HOT_KEY_MAIN_SCREEN, Settings::HOT_KEY_MAIN_SCREEN_SUB_TAB,
                                  Settings::HOT_KEY_FIFO, Settings::HOT_KEY_LIFO})
        store(key, ArbitraryBytes);

    EXPECT_EQ(Settings::hotKeyMainScreen(), DoubleCommand);
    EXPECT_EQ(Settings::hotKeyMainScreenSubTab(), std::nullopt);
    EXPECT_EQ(Settings::hotKeyFIFO(), std::nullopt);
    EXPECT_EQ(Settings::hotKeyLIFO(), std::nullopt);
}

// Uses TEST rather than the fixture, so no other TestSettings of this test is active when the
// starting file name is read.
TEST(TestSettingsHelper, GivesEachTestAFreshFileAndRestoresThePreviousOne)
{
    const QString before = Settings::fileForTesting();
    QString outerFile;
    {
        TestSettings outer;
        outerFile = outer.fileName();
        Settings::store()->setValue(Settings::SCREEN_WIDTH.key, 600);
        {
            // While inner lives, the width is the default 300 and not the 600 stored through
            // outer, which shows that the two files share nothing.
            TestSettings inner;
            EXPECT_NE(inner.fileName(), outerFile);
            EXPECT_EQ(Settings::screenWidth(), 300);
        }
        // Leaving the scope has destroyed inner, so outer's file and its 600 must be back.
        // Restoring depends on this order: the object created last has to go first.
        EXPECT_EQ(Settings::fileForTesting(), outerFile);
        EXPECT_EQ(Settings::screenWidth(), 600);
    }
    EXPECT_EQ(Settings::fileForTesting(), before);
}

} // namespace
