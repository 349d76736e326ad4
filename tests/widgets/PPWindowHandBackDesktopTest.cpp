// The popup over the real activation layer and window manager: the window of
// another program that was in front gets the activation back when the popup
// hides, and does not when the user went to another window meanwhile.
#include "platform/X11WindowActivation.h"
#include "support/PasteTarget.h"
#include "support/X11TestClient.h"
#include "widgets/PPWindow.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class PPWindowHandBackDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.isOpen());
        QString error;
        ASSERT_TRUE(target.start(&error)) << error.toStdString();
        ASSERT_TRUE(client.bringToFront(target.windowId()));

        auto* layout = new QVBoxLayout(&popup);
        layout->addWidget(new QLabel(QStringLiteral("popup")));
        popup.resize(240, 120);
    }

    void showPopup()
    {
        popup.showActivated();
        ASSERT_TRUE(client.waitUntilActive(popup.winId())) << "the popup takes the activation";
    }

    X11TestClient client;
    PasteTarget target;
    X11WindowActivation activation;
    PPWindow popup{activation};
};

TEST_F(PPWindowHandBackDesktopTest, HidingThePopupActivatesTheWindowThatWasInFront)
{
    showPopup();
    popup.hide();
    EXPECT_TRUE(client.waitUntilActive(target.windowId()));
}

TEST_F(PPWindowHandBackDesktopTest, APopupThatLostTheActivationHandsNothingBack)
{
    showPopup();
    const X11TestClient::WindowId other =
        client.createWindow("other", "OtherProgram");
    ASSERT_NE(other, 0u);
    client.requestActivation(other);
    ASSERT_TRUE(client.waitUntilActive(other));
    // As in the program, the popup hides once it knows it lost the activation.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !popup.isActiveWindow(); }, 5000));

    popup.hide();
    ASSERT_TRUE(client.syncWithWindowManager());
    EXPECT_EQ(client.activeWindow(), other) << "the user's own choice stays";
}

} // namespace
