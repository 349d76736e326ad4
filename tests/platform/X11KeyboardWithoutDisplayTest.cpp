/*
 * Builds the layout, the hot key centre and the key stroker on one another, as they are used with
 * a display, but without one. Lookups must give empty results or the caller's fallback,
 * registrations must be refused, and calls without a result must simply return.
 */
#include "platform/HotKeyCombination.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/XTestKeyStroker.h"
#include "platform/XkbKeyboardLayout.h"

#include <Qt>
#include <gtest/gtest.h>
#include <memory>

// Offscreen there is no X display: every layer must degrade, not crash.
TEST(X11KeyboardWithoutDisplay, RefusesEverythingQuietly)
{
    const XkbKeyboardLayout layout;
    EXPECT_FALSE(layout.isAvailable());
    EXPECT_EQ(layout.keyForText(QStringLiteral("V")), 0);
    // With no keymap to search, the keycode passed as fallback comes back unchanged.
    EXPECT_EQ(layout.keycodeForCharacter(U'v', XTestKeyStroker::UsVKeycode),
              XTestKeyStroker::UsVKeycode);
    EXPECT_TRUE(layout.keycodesForKey(Qt::Key_V).isEmpty());

    X11HotKeyCenter centre(layout);
    EXPECT_FALSE(centre.isAvailable());
    const auto ctrlV = *HotKeyCombination::withKey(Qt::Key_V, HotKeyCombination::Command);
    const auto doubleCtrl = *HotKeyCombination::doubledModifier(HotKeyCombination::Command);
    EXPECT_FALSE(centre.canRegister(ctrlV));
    EXPECT_FALSE(centre.canRegister(doubleCtrl));
    auto hotKey = std::make_shared<HotKey>(HotKey{QStringLiteral("a"), ctrlV, {}});
    EXPECT_FALSE(centre.registerHotKey(hotKey));
    EXPECT_FALSE(centre.registerHotKey(
        std::make_shared<HotKey>(HotKey{QStringLiteral("b"), doubleCtrl, {}})));
    // Neither hot key was registered, so unregistering by object and by identifier must both cope
    // with finding nothing.
    centre.unregisterHotKey(hotKey);
    centre.unregisterHotKey(QStringLiteral("b"));

    XTestKeyStroker stroker(layout, &centre);
    EXPECT_FALSE(stroker.isTrusted());
    // Nothing can be checked afterwards; the test passes if the call returns.
    stroker.postPasteKeyStroke();
}
