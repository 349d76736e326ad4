/*
 * Checks that a snippet's hot key, kept as archived bytes in its hotkey field, comes back from the
 * database as an equal combination, and that absent, empty, unreadable or foreign data gives no
 * hot key instead of an error.
 */
#include "persistence/HotKeyArchive.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "platform/KeyedArchive.h"
#include "support/GTestPrinters.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using HK = HotKeyCombination;

// Builds a well-formed archive that has the entries of a hot key but names another class. Decoding
// must therefore check the class, as finding the expected entries is not enough.
QByteArray archiveOfAnotherClass()
{
    KeyedArchive::Object object;
    object.classes = {QStringLiteral("NSColor"), QStringLiteral("NSObject")};
    object.integers.insert(QStringLiteral("key"), Qt::Key_V);
    object.integers.insert(QStringLiteral("modifiers"), HK::Command);
    object.booleans.insert(QStringLiteral("doubledModifiers"), false);
    return KeyedArchive::archive(object);
}

TEST(SnippetHotKey, UnreadableOrMissingArchiveGivesNoHotKey)
{
    Snippet snippet;
    EXPECT_EQ(snippet.hotKeyCombination(), std::nullopt) << "no archive";
    snippet.hotkey = QByteArray("not an archive at all");
    EXPECT_EQ(snippet.hotKeyCombination(), std::nullopt) << "arbitrary bytes";
    snippet.hotkey = QByteArray();
    EXPECT_EQ(snippet.hotKeyCombination(), std::nullopt) << "empty data";
    snippet.hotkey = archiveOfAnotherClass();
    EXPECT_EQ(snippet.hotKeyCombination(), std::nullopt) << "an archive of another class";
}

TEST(SnippetHotKey, StoredArchiveReadsBackAsAnEqualCombination)
{
    TemporaryDatabase database;
    ASSERT_TRUE(database.isOpen());
    const HK combination = *HK::withKey(Qt::Key_S, HK::Command | HK::Shift);

    auto snippet = std::make_shared<Snippet>();
    snippet->snippet = QStringLiteral("text");
    snippet->hotkey = HotKeyArchive::archive(combination);
    ASSERT_TRUE(SnippetDao::shared().add(snippet));

    // Loads the snippet by its key so that the stored bytes are what gets decoded; the null check
    // then stops the test before the pointer is used.
    const auto stored = SnippetDao::shared().findByKey(snippet->key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->hotKeyCombination(), combination);
}

} // namespace
