/*
 * Converts a HotKeyCombination to keyed-archive bytes and back. archive writes the key, the
 * modifiers and the doubled flag under fixed member names; decode asks for the same names, checks
 * class, presence and range in that order, and only then builds a combination.
 */
#include "persistence/HotKeyArchive.h"

#include "platform/HotKeyCombination.h"
#include "platform/KeyedArchive.h"

#include <limits>

namespace {

const QString ClassName = QStringLiteral("HotKeyCombination");
const QString BaseClassName = QStringLiteral("NSObject");
// The member names are part of the stored data: changing one makes hot keys saved earlier fail to
// decode.
const QString KeyMember = QStringLiteral("key");
const QString ModifiersMember = QStringLiteral("modifiers");
const QString DoubledMember = QStringLiteral("doubledModifiers");

} // namespace

QByteArray HotKeyArchive::archive(const HotKeyCombination& combination)
{
    KeyedArchive::Object object;
    object.classes = {ClassName, BaseClassName};
    object.integers.insert(KeyMember, combination.key());
    object.integers.insert(ModifiersMember, combination.modifiers());
    object.booleans.insert(DoubledMember, combination.isDoubledModifier());
    return KeyedArchive::archive(object);
}

std::optional<HotKeyCombination> HotKeyArchive::decode(const QByteArray& data)
{
    const std::optional<KeyedArchive::Object> object = KeyedArchive::unarchive(data, {KeyMember, ModifiersMember, DoubledMember});
    if (!object || object->className() != ClassName)
        return std::nullopt;

    const auto key = object->integers.constFind(KeyMember);
    const auto modifiers = object->integers.constFind(ModifiersMember);
    const auto doubled = object->booleans.constFind(DoubledMember);
    if (key == object->integers.cend() || modifiers == object->integers.cend()
        || doubled == object->booleans.cend())
        return std::nullopt;
    // Tested before the casts below, which would otherwise wrap: a modifiers value of 4294967296
    // would become 0.
    if (*key < 0 || *key > std::numeric_limits<int>::max() || *modifiers < 0
        || *modifiers > std::numeric_limits<quint32>::max())
        return std::nullopt;

    if (*doubled) {
        // A double tap carries no key, so only 0 is accepted.
        if (*key != 0)
            return std::nullopt;
        return HotKeyCombination::doubledModifier(quint32(*modifiers));
    }
    return HotKeyCombination::withKey(int(*key), quint32(*modifiers));
}
