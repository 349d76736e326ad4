// The keyed-archive decoder on any bytes: what it reads, it writes so that
// it reads the same again (or refuses to write, for a class name with a NUL
// that it could not write whole); a hot key it reads is a combination the
// program can make, and archives back to itself.

#include "FuzzSupport.h"
#include "persistence/HotKeyArchive.h"
#include "platform/HotKeyCombination.h"
#include "platform/KeyedArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QStringList members{QStringLiteral("key"), QStringLiteral("modifiers"), QStringLiteral("doubledModifiers"),
                              QStringLiteral("$class"), QString()};

    if (const std::optional<KeyedArchive::Object> object = KeyedArchive::unarchive(input, members)) {
        FUZZ_CHECK(!object->className().isEmpty());
        const QByteArray written = KeyedArchive::archive(*object);
        if (written.isEmpty()) {
            // Only a name with a NUL is refused (member names are ours).
            FUZZ_CHECK(object->classes.join(QString()).contains(QChar(u'\0')));
        } else {
            FUZZ_CHECK(KeyedArchive::unarchive(written, members) == object);
        }
    }

    if (const std::optional<HotKeyCombination> combination = HotKeyArchive::decode(input)) {
        const std::optional<HotKeyCombination> remade =
            combination->isDoubledModifier() ? HotKeyCombination::doubledModifier(combination->modifiers())
                                             : HotKeyCombination::withKey(combination->key(), combination->modifiers());
        FUZZ_CHECK(remade == combination);
        FUZZ_CHECK(HotKeyArchive::decode(HotKeyArchive::archive(*combination)) == combination);
    }

    // The input's first bytes as the parts of a combination.
    if (size >= 9) {
        const int key = int(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
        const quint32 modifiers = uint32_t(data[4]) | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24;
        const std::optional<HotKeyCombination> combination =
            data[8] & 1 ? HotKeyCombination::doubledModifier(modifiers) : HotKeyCombination::withKey(key, modifiers);
        if (combination)
            FUZZ_CHECK(HotKeyArchive::decode(HotKeyArchive::archive(*combination)) == combination);
    }
    return 0;
}
