/*
 * Checks a keyboard layout reader against the X server's live keymap: text to Qt key, character to
 * keycode, Qt key to the keycodes to grab, and keycode to modifier. One layout object lives for
 * the whole of a test. Tests that run setxkbmap query that same object afterwards, so they also
 * show that it follows the change. The expectations before any switch are those of a US layout, so
 * each test that alters the keymap must set a flag that makes the teardown put "us" back for the
 * next one.
 */
#include "platform/HotKeyCombination.h"
#include "platform/XTestKeyStroker.h"
#include "platform/XkbKeyboardLayout.h"
#include "support/X11TestKeyboard.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class XkbKeyboardLayoutDesktop : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs; with the flag unset it
    // leaves the keymap alone.
    void SetUp() override { ASSERT_TRUE(m_layout.isAvailable()); }
    void TearDown() override
    {
        if (m_layoutChanged) {
            EXPECT_TRUE(X11TestKeyboard::setxkbmap({"us"}));
        }
    }
    // setxkbmap has changed the server's keymap by the time it exits.
    void useLayout(const char* layout)
    {
        // Set before the call, so that the keymap is restored even if setxkbmap fails halfway.
        m_layoutChanged = true;
        ASSERT_TRUE(X11TestKeyboard::setxkbmap({QString::fromLatin1(layout)}));
    }

    XkbKeyboardLayout m_layout;
    bool m_layoutChanged = false;
};

struct TextCase {
    const char* text;
    // The Qt key expected, or 0 where the text names no single key of the layout.
    int key;
};

class KeyTexts : public XkbKeyboardLayoutDesktop, public ::testing::WithParamInterface<TextCase> {};

TEST_P(KeyTexts, NameTheirKeyInTheUsLayout)
{
    EXPECT_EQ(m_layout.keyForText(QString::fromUtf8(GetParam().text)), GetParam().key)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    UsLayout, KeyTexts,
    ::testing::Values(TextCase{"V", Qt::Key_V}, TextCase{"v", Qt::Key_V}, TextCase{"1", Qt::Key_1},
                      TextCase{",", Qt::Key_Comma}, TextCase{"/", Qt::Key_Slash},
                      TextCase{"!", Qt::Key_Exclam}, TextCase{"F5", Qt::Key_F5},
                      TextCase{"F12", Qt::Key_F12}, TextCase{"SPACE", Qt::Key_Space},
                      TextCase{"RETURN", Qt::Key_Return}, TextCase{"ESC", Qt::Key_Escape},
                      TextCase{"PGUP", Qt::Key_PageUp}, TextCase{"DEL", Qt::Key_Delete},
                      TextCase{"LEFT", Qt::Key_Left}, TextCase{"MEDIAPLAY", Qt::Key_MediaPlay},
                      TextCase{"VOLUMEUP", Qt::Key_VolumeUp}, TextCase{"Ü", 0}, TextCase{"Ф", 0},
                      TextCase{"", 0}, TextCase{"CTRL+V", 0}, TextCase{"VV", 0},
                      TextCase{"double tap", 0}, TextCase{"NOSUCHKEY", 0}));

TEST_F(XkbKeyboardLayoutDesktop, FindsTheKeysOfTheUsLayout)
{
    // Xorg's evdev keycodes.
    EXPECT_EQ(m_layout.keycodeForCharacter(U'v', 0), 55);
    EXPECT_EQ(m_layout.keycodeForCharacter(U'a', 0), 38);
    // The second argument comes back when no key types the character, as here, where US has no
    // "ü".
    EXPECT_EQ(m_layout.keycodeForCharacter(U'ü', -1), -1);
    EXPECT_EQ(m_layout.keycodesForKey(Qt::Key_V), QList<int>{55});
    EXPECT_EQ(m_layout.keycodesForKey(Qt::Key_F1), QList<int>{67});
    EXPECT_TRUE(m_layout.keycodesForKey(Qt::Key_Udiaeresis).isEmpty());
}

TEST_F(XkbKeyboardLayoutDesktop, FollowsTheCurrentLayout)
{
    useLayout("de");
    EXPECT_EQ(m_layout.keyForText(QStringLiteral("Ü")), Qt::Key_Udiaeresis);
    EXPECT_EQ(m_layout.keyForText(QStringLiteral("Z")), Qt::Key_Z);
    EXPECT_EQ(m_layout.keycodeForCharacter(U'z', 0), 29); // where US has Y
    EXPECT_EQ(m_layout.keycodeForCharacter(U'y', 0), 52);
    EXPECT_EQ(m_layout.keycodeForCharacter(U'v', 0), 55);

    // Going back shows that nothing of the German keymap is kept: "Ü" is unknown again and "z"
    // returns from 29 to 52.
    useLayout("us");
    EXPECT_EQ(m_layout.keyForText(QStringLiteral("Ü")), 0);
    EXPECT_EQ(m_layout.keycodeForCharacter(U'z', 0), 52);
}

TEST_F(XkbKeyboardLayoutDesktop, VMovesWithTheLayout)
{
    // Set by hand, because useLayout() passes one layout name only and this call needs a variant.
    m_layoutChanged = true;
    ASSERT_TRUE(X11TestKeyboard::setxkbmap({"us", "-variant", "dvorak"}));
    // Dvorak's "v" sits on the US "." key.
    EXPECT_EQ(m_layout.keycodeForCharacter(U'v', 0), 60);
}

TEST_F(XkbKeyboardLayoutDesktop, LatinKeysUnderACyrillicGroup)
{
    // The current group is the first: Russian, with the US one behind it.
    m_layoutChanged = true;
    ASSERT_TRUE(X11TestKeyboard::setxkbmap({"-layout", "ru,us"}));
    // Qt has no named key for Cyrillic letters; the key is the letter's code point, U+0424.
    EXPECT_EQ(m_layout.keyForText(QStringLiteral("Ф")), 0x424);
    EXPECT_EQ(m_layout.keyForText(QStringLiteral("V")), 0) << "not in the current group";
    // For grabbing, V is found in the other group; typing "v" falls back.
    EXPECT_EQ(m_layout.keycodesForKey(Qt::Key_V), QList<int>{55});
    EXPECT_EQ(m_layout.keycodeForCharacter(U'v', XTestKeyStroker::UsVKeycode),
              XTestKeyStroker::UsVKeycode);
}

TEST_F(XkbKeyboardLayoutDesktop, ModifierKeysAreKnownByKeycode)
{
    // Indexed by keycode. Either Control key counts as Command and Super as Control; a key that is
    // no modifier, such as V at 55, gives 0.
    const auto modifiers = m_layout.modifierKeys();
    EXPECT_EQ(modifiers[37], HotKeyCombination::Command); // Control_L
    EXPECT_EQ(modifiers[105], HotKeyCombination::Command); // Control_R
    EXPECT_EQ(modifiers[50], HotKeyCombination::Shift);
    EXPECT_EQ(modifiers[64], HotKeyCombination::Option);  // Alt_L
    EXPECT_EQ(modifiers[133], HotKeyCombination::Control); // Super_L
    EXPECT_EQ(modifiers[55], 0u);
}

} // namespace
