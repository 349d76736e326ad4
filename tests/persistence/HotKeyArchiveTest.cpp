/*
 * Tests the conversion between a hot key combination and the bytes of its keyed archive. Valid
 * combinations must survive a round trip, and one test pins the class and field names inside the
 * archive. The rest feeds decode with bad input: archives built by hand through KeyedArchive,
 * plain bytes and randomly damaged archives. What comes back has to be an empty optional or a
 * combination that the type itself would accept.
 */
#include "persistence/HotKeyArchive.h"
#include "platform/HotKeyCombination.h"
#include "platform/KeyedArchive.h"
#include "support/GTestPrinters.h"

#include <gtest/gtest.h>

namespace {

using HK = HotKeyCombination;

class HotKeyArchiveRoundTrip : public ::testing::TestWithParam<HK> {};

TEST_P(HotKeyArchiveRoundTrip, DecodesToAnEqualCombination)
{
    EXPECT_EQ(HotKeyArchive::decode(HotKeyArchive::archive(GetParam())), GetParam());
}

// The factories return optionals, so the inputs dereferenced here have to be valid. They cover no
// modifier, all of them, a key beyond ASCII and two double taps.
INSTANTIATE_TEST_SUITE_P(Combinations, HotKeyArchiveRoundTrip,
                         ::testing::Values(*HK::withKey(Qt::Key_V, HK::Command | HK::Shift),
                                           *HK::withKey(Qt::Key_F12, 0),
                                           *HK::withKey(Qt::Key_A, HK::ModifierMask),
                                           *HK::withKey(Qt::Key_Adiaeresis, HK::Option),
                                           *HK::doubledModifier(HK::Command),
                                           *HK::doubledModifier(HK::Control)));

// A round trip would still pass if writer and reader changed a name together; reading the raw
// object catches that.
TEST(HotKeyArchive, RootIsAHotKeyCombination)
{
    const auto object = KeyedArchive::unarchive(HotKeyArchive::archive(*HK::doubledModifier(HK::Command)),
                                                {QStringLiteral("modifiers"), QStringLiteral("doubledModifiers")});
    ASSERT_TRUE(object);
    EXPECT_EQ(object->className(), QStringLiteral("HotKeyCombination"));
    EXPECT_EQ(object->integers.value(QStringLiteral("modifiers")), qint64(HK::Command));
    EXPECT_EQ(object->booleans.value(QStringLiteral("doubledModifiers")), true);
}

// Builds the archived form directly, so values that the factories would refuse can be put into an
// archive.
KeyedArchive::Object member(qint64 key, qint64 modifiers, bool doubled)
{
    KeyedArchive::Object object;
    object.classes = {QStringLiteral("HotKeyCombination"), QStringLiteral("NSObject")};
    object.integers = {{QStringLiteral("key"), key}, {QStringLiteral("modifiers"), modifiers}};
    object.booleans = {{QStringLiteral("doubledModifiers"), doubled}};
    return object;
}

struct Unreadable {
    const char* name;
    KeyedArchive::Object object;
};

class HotKeyArchiveUnreadable : public ::testing::TestWithParam<Unreadable> {};

TEST_P(HotKeyArchiveUnreadable, DecodesToNothing)
{
    const QByteArray data = KeyedArchive::archive(GetParam().object);
    // An empty archive would decode to nothing as well and prove nothing about the object.
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(HotKeyArchive::decode(data), std::nullopt);
}

// Works on its own copy. Removing the name from the map that does not hold it has no effect.
KeyedArchive::Object without(KeyedArchive::Object object, const char* name)
{
    object.integers.remove(QLatin1StringView(name));
    object.booleans.remove(QLatin1StringView(name));
    return object;
}

KeyedArchive::Object ofClass(KeyedArchive::Object object, const char* className)
{
    object.classes = {QLatin1StringView(className), QStringLiteral("NSObject")};
    return object;
}

KeyedArchive::Object keyAsBoolean()
{
    KeyedArchive::Object object = without(member(Qt::Key_V, HK::Command, false), "key");
    object.booleans.insert(QStringLiteral("key"), true);
    return object;
}

// The rows depart from a plain V with Command or from a double tap. -86 is Key_V (0x56) negated. 1
// << 40 and Command << 32 have no bits in the lower 32, so a reader that narrowed them before
// checking would see 0 instead of a value out of range. A double tap needs exactly one modifier
// and no key, which the last three rows break.
INSTANTIATE_TEST_SUITE_P(
    Archives, HotKeyArchiveUnreadable,
    ::testing::Values(
        Unreadable{"other_class", ofClass(member(Qt::Key_V, HK::Command, false), "NSString")},
        Unreadable{"no_key", without(member(Qt::Key_V, HK::Command, false), "key")},
        Unreadable{"no_modifiers", without(member(Qt::Key_V, HK::Command, false), "modifiers")},
        Unreadable{"no_doubled_flag", without(member(Qt::Key_V, HK::Command, false), "doubledModifiers")},
        Unreadable{"key_of_another_kind", keyAsBoolean()},
        Unreadable{"negative_key", member(-86, HK::Command, false)},
        Unreadable{"huge_key", member(qint64(1) << 40, HK::Command, false)},
        Unreadable{"key_beyond_qt_keys", member(0x7fffffff, HK::Command, false)},
        Unreadable{"no_key_value", member(0, HK::Command, false)},
        Unreadable{"modifier_key", member(Qt::Key_Shift, HK::Command, false)},
        Unreadable{"negative_modifiers", member(Qt::Key_V, -1, false)},
        Unreadable{"huge_modifiers", member(Qt::Key_V, qint64(HK::Command) << 32, false)},
        Unreadable{"unknown_modifier_flags", member(Qt::Key_V, HK::Command | 0x1, false)},
        Unreadable{"double_tap_of_two", member(0, HK::Command | HK::Shift, true)},
        Unreadable{"double_tap_of_none", member(0, 0, true)},
        Unreadable{"double_tap_with_a_key", member(Qt::Key_V, HK::Command, true)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HotKeyArchive, ArbitraryBytesDecodeToNothing)
{
    // The literals keep their embedded zero bytes, as the size comes from the array. The last one
    // starts with the header of a binary property list, so a check of the header alone would let
    // it through.
    for (const QByteArray& data : {QByteArray(), QByteArrayLiteral("none"), QByteArrayLiteral("\x00\x01\x02\xff"),
                                   QByteArrayLiteral("bplist00\xff\xff\xff\xff")})
        EXPECT_EQ(HotKeyArchive::decode(data), std::nullopt);
}

TEST(HotKeyArchive, DamagedArchivesNeverGiveAnInvalidCombination)
{
    const QByteArray archive = HotKeyArchive::archive(*HK::withKey(Qt::Key_V, HK::Command | HK::Shift));
    // A fixed seed makes the same 20000 archives on each run, so a failure can be repeated.
    quint32 seed = 4242;
    auto next = [&seed] {
        // Unsigned overflow wraps and is part of the generator; the shift drops the low bits,
        // which repeat in short periods.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 20000; ++round) {
        QByteArray damaged = archive;
        // The new byte may equal the old one, so an intact archive can turn up too and has to pass
        // the checks below.
        damaged[qsizetype(next() % quint32(damaged.size()))] = char(next());
        const std::optional<HK> combination = HotKeyArchive::decode(damaged);
        if (!combination)
            continue;
        // Whatever survives is a combination the type itself accepts.
        if (combination->isDoubledModifier()) {
            // Were these modifiers refused, the factory would return an empty optional, which is
            // unequal to the decoded combination.
            EXPECT_EQ(HK::doubledModifier(combination->modifiers()), combination);
        } else {
            EXPECT_EQ(HK::withKey(combination->key(), combination->modifiers()), combination);
        }
    }
}

} // namespace
