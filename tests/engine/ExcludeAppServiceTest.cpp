/*
 * Tests how applications are put on the exclusion list and looked up again, with rows stored
 * through the shared ExcludeAppDao. A lookup compares whole identifiers, ignoring case, with the
 * class and the desktop file id, and the first match by name wins. Empty values are kept out on
 * both sides: they are refused when adding and match nothing when searching.
 */
#include "engine/ExcludeAppService.h"
#include "persistence/ExcludeApp.h"
#include "persistence/ExcludeAppDao.h"
#include "platform/FrontApplication.h"
#include "support/GTestPrinters.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

class ExcludeAppServiceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no test runs on a database that did not
    // open.
    void SetUp() override { ASSERT_TRUE(database.isOpen()); }

    // Declared before the service, so it is built first and destroyed last.
    TemporaryDatabase database;
    ExcludeAppService service;
};

TEST_F(ExcludeAppServiceTest, AddStoresTheRowWithoutLookingForAnEqualOne)
{
    const auto first = service.addExcludeApp(u"KeePassXC"_s, u"KeePassXC"_s);
    const auto second = service.addExcludeApp(u"KeePassXC"_s, u"Password manager"_s);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->key, second->key);
    const auto stored = ExcludeAppDao::shared().findByKey(first->key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->identifier, u"KeePassXC"_s);
    EXPECT_EQ(stored->name, u"KeePassXC"_s);
    EXPECT_EQ(ExcludeAppDao::shared().findAll().count(), 2);
}

TEST_F(ExcludeAppServiceTest, AnEmptyIdentifierIsNeverStored)
{
    EXPECT_EQ(service.addExcludeApp(QString(), u"Nameless"_s), nullptr);
    EXPECT_EQ(service.addExcludeApp(u"  "_s, u"Blank"_s), nullptr);
    EXPECT_EQ(ExcludeAppDao::shared().findAll().count(), 0);
}

TEST_F(ExcludeAppServiceTest, FindsTheFirstRowByNameMatchingTheClassOrTheDesktopFileIdIgnoringCase)
{
    // "B" is added before "A" so that a lookup in order of insertion would return the wrong row.
    service.addExcludeApp(u"org.keepassxc.KeePassXC"_s, u"B"_s);
    const auto byClass = service.addExcludeApp(u"keepassxc"_s, u"A"_s);
    service.addExcludeApp(u"firefox"_s, u"C"_s);

    const ApplicationIdentity keepass{u"KeePassXC"_s, u"org.keepassxc.KeePassXC"_s};
    const auto found = service.getExcludeApp(keepass);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, byClass->key); // both match; "A" comes first by name

    // The class matches no row here, so only the desktop file id can lead to "B".
    const auto byDesktopId = service.getExcludeApp(ApplicationIdentity{u"Other"_s, u"ORG.KEEPASSXC.KEEPASSXC"_s});
    ASSERT_TRUE(byDesktopId);
    EXPECT_EQ(byDesktopId->name, u"B"_s);

    EXPECT_TRUE(service.getExcludeApp(u"FireFox"_s));
    EXPECT_FALSE(service.getExcludeApp(ApplicationIdentity{u"Gedit"_s, u"org.gnome.gedit"_s}));
    // Part of an identifier is no match.
    EXPECT_FALSE(service.getExcludeApp(u"keepass"_s));
}

TEST_F(ExcludeAppServiceTest, AnEmptyIdentityMatchesNothingNotEvenAnEmptyStoredIdentifier)
{
    // A row with an empty identifier, as an older program might have left.
    auto legacy = std::make_shared<ExcludeApp>();
    // The identifier stays unset, and the row goes in through the DAO because the service would
    // refuse it.
    legacy->name = u"legacy"_s;
    ASSERT_TRUE(ExcludeAppDao::shared().add(legacy));
    service.addExcludeApp(u"xterm"_s, u"XTerm"_s);

    EXPECT_FALSE(service.getExcludeApp(ApplicationIdentity{}));
    EXPECT_FALSE(service.getExcludeApp(QString()));
    // The empty desktop file id must not match the empty stored identifier; the next line shows
    // that it does not prevent a match by class either.
    EXPECT_FALSE(service.getExcludeApp(ApplicationIdentity{u"Gedit"_s, QString()}));
    EXPECT_TRUE(service.getExcludeApp(ApplicationIdentity{u"XTerm"_s, QString()}));
}

} // namespace
