/*
 * Checks which identifiers name an application whose window gives a WM class and a desktop file
 * id, and how a desktop file's path is reduced to such an id. Both parts are tables of plain C
 * strings, turned into QString in the test bodies. The ids that the second table expects have the
 * form that the first one compares, such as "org.kde.dolphin".
 */
#include "platform/FrontApplication.h"
#include "platform/X11FrontApplication.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* wmClass;
    const char* desktopFileId;
    const char* identifier;
    bool matches;
};

// Leaves out the expected result, which EXPECT_EQ already prints on a failure.
std::ostream& operator<<(std::ostream& out, const MatchCase& c)
{
    return out << '{' << c.wmClass << ", " << c.desktopFileId << "} ~ \"" << c.identifier << '"';
}

class ApplicationIdentityMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ApplicationIdentityMatches, ComparesEitherPartIgnoringCase)
{
    const MatchCase& c = GetParam();
    const ApplicationIdentity identity{QString::fromUtf8(c.wmClass), QString::fromUtf8(c.desktopFileId)};
    EXPECT_EQ(identity.matches(QString::fromUtf8(c.identifier)), c.matches);
}

// The identifier has to equal one whole part: "org.gnome" is a mere prefix and "Gedit " has a
// trailing blank, so neither matches. An empty identifier matches nothing, not even an empty part.
INSTANTIATE_TEST_SUITE_P(Table, ApplicationIdentityMatches, ::testing::Values(
    MatchCase{"Gedit", "org.gnome.gedit", "Gedit", true},
    MatchCase{"Gedit", "org.gnome.gedit", "gedit", true},
    MatchCase{"Gedit", "org.gnome.gedit", "ORG.GNOME.GEDIT", true},
    MatchCase{"Gedit", "", "gedit", true},
    MatchCase{"", "org.kde.dolphin", "org.kde.Dolphin", true},
    MatchCase{"Éditeur", "", "éditeur", true},
    MatchCase{"Gedit", "org.gnome.gedit", "org.gnome", false},
    MatchCase{"Gedit", "org.gnome.gedit", "Gedit ", false},
    MatchCase{"Gedit", "org.gnome.gedit", "", false},
    MatchCase{"", "", "", false},
    MatchCase{"", "", "gedit", false},
    MatchCase{"", "org.gnome.gedit", "", false}));

TEST(ApplicationIdentity, IsEmptyOnlyWithoutBothParts)
{
    EXPECT_TRUE(ApplicationIdentity{}.isEmpty());
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_FALSE((ApplicationIdentity{QStringLiteral("Gedit"), {}}).isEmpty());
    EXPECT_FALSE((ApplicationIdentity{{}, QStringLiteral("org.gnome.gedit")}).isEmpty());
}

class DesktopFileIdNormalization
    : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(DesktopFileIdNormalization, KeepsThePathBelowTheApplicationsFolderWithoutSuffix)
{
    EXPECT_EQ(X11FrontApplication::normalizedDesktopFileId(QString::fromUtf8(GetParam().first)),
              QString::fromUtf8(GetParam().second));
}

// Folders below applications/ are joined with hyphens, so kde4/kate.desktop gives "kde4-kate". An
// absolute path without that folder keeps just its file name, here "tool".
INSTANTIATE_TEST_SUITE_P(Table, DesktopFileIdNormalization, ::testing::Values(
    std::pair{"org.kde.dolphin", "org.kde.dolphin"},
    std::pair{"org.kde.dolphin.desktop", "org.kde.dolphin"},
    std::pair{"org.kde.dolphin.DESKTOP", "org.kde.dolphin"},
    std::pair{"/usr/share/applications/org.kde.kate.desktop", "org.kde.kate"},
    std::pair{"/usr/share/applications/kde4/kate.desktop", "kde4-kate"},
    std::pair{"/home/u/.local/share/applications/a/b/c.desktop", "a-b-c"},
    std::pair{"/opt/tool/share/tool.desktop", "tool"},
    std::pair{"sub/foo.desktop", "sub-foo"},
    std::pair{" firefox.desktop\n", "firefox"},
    std::pair{"desktop", "desktop"},
    std::pair{".desktop", ""},
    std::pair{"", ""}));

} // namespace
