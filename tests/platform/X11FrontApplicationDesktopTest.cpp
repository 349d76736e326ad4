// The front application against real X windows of the test desktop, made
// by another connection and activated through openbox.
#include "platform/X11FrontApplication.h"
#include "platform/X11Windows.h"
#include "support/QtMessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/X11TestClient.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class X11FrontApplicationDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X11Windows().isValid()) << "Qt is not on an X11 display";
        ASSERT_TRUE(client.isOpen());
    }

    void TearDown() override
    {
        EXPECT_TRUE(messages.matching(QStringLiteral("XCB error")).isEmpty())
            << messages.messages().join(QLatin1Char('\n')).toStdString();
    }

    X11TestClient::WindowId activeNew(const QByteArray& instance, const QByteArray& wmClass,
                                      const X11TestClient::Properties& properties = {})
    {
        const X11TestClient::WindowId window = client.createWindow(instance, wmClass, properties);
        EXPECT_NE(window, 0u);
        client.requestActivation(window);
        EXPECT_TRUE(client.waitUntilActive(window));
        return window;
    }

    QtMessageRecorder messages;
    X11TestClient client;
    X11FrontApplication front;
};

void expectIdentity(const ApplicationIdentity& identity, const char* wmClass, const char* desktopFileId)
{
    EXPECT_EQ(identity.wmClass, QString::fromUtf8(wmClass));
    EXPECT_EQ(identity.desktopFileId, QString::fromUtf8(desktopFileId));
}

TEST_F(X11FrontApplicationDesktopTest, IdentityFollowsTheActiveWindow)
{
    const auto gtk = activeNew("alpha", "TovalyAlpha", {{"_GTK_APPLICATION_ID", "org.example.Alpha"}});
    expectIdentity(front.identity(), "TovalyAlpha", "org.example.Alpha");

    const auto kde = activeNew("beta", "TovalyBeta",
                               {{"_KDE_NET_WM_DESKTOP_FILE", "org.example.beta.desktop"}});
    expectIdentity(front.identity(), "TovalyBeta", "org.example.beta");

    const auto both = activeNew("gamma", "TovalyGamma",
                                {{"_KDE_NET_WM_DESKTOP_FILE", "org.example.kde"},
                                 {"_GTK_APPLICATION_ID", "org.example.gtk"}});
    expectIdentity(front.identity(), "TovalyGamma", "org.example.gtk");

    activeNew("délta", "TovalyDélta");
    expectIdentity(front.identity(), "TovalyDélta", "");

    client.requestActivation(gtk);
    ASSERT_TRUE(client.waitUntilActive(gtk));
    expectIdentity(front.identity(), "TovalyAlpha", "org.example.Alpha");
    EXPECT_TRUE(front.identity().matches(QStringLiteral("tovalyalpha")));
    EXPECT_FALSE(front.identity().matches(QStringLiteral("TovalyBeta")));
    Q_UNUSED(kde);
    Q_UNUSED(both);
}

TEST_F(X11FrontApplicationDesktopTest, WindowNamingOnlyADesktopFile)
{
    activeNew("", "", {{"_GTK_APPLICATION_ID", "org.example.Nameless"}});
    expectIdentity(front.identity(), "", "org.example.Nameless");
}

TEST_F(X11FrontApplicationDesktopTest, NoActiveWindowGivesEmptyIdentity)
{
    activeNew("alpha", "TovalyAlpha");
    // openbox may still be writing the property for that activation: let it
    // finish before the property is staged.
    ASSERT_TRUE(client.syncWithWindowManager());
    // What window managers say with nothing focused (openbox itself keeps
    // naming the last window): None, or no property at all.
    client.setActiveWindowProperty(0);
    EXPECT_TRUE(front.identity().isEmpty());
    client.removeActiveWindowProperty();
    EXPECT_TRUE(front.identity().isEmpty());
}

TEST_F(X11FrontApplicationDesktopTest, DestroyedActiveWindowGivesEmptyIdentity)
{
    const auto window = activeNew("alpha", "TovalyAlpha", {{"_GTK_APPLICATION_ID", "org.example.Alpha"}});
    ASSERT_TRUE(client.syncWithWindowManager());
    client.destroyWindow(window);
    // The root may still name it for a while (openbox does until the next
    // activation): every read of it now fails.
    EXPECT_FALSE(X11Windows().exists(window));
    EXPECT_TRUE(front.identity().isEmpty());

    // Staged: the root names it whatever the window manager did meanwhile.
    client.setActiveWindowProperty(window);
    EXPECT_TRUE(front.identity().isEmpty());
    client.removeActiveWindowProperty();
}

} // namespace
