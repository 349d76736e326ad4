// The hot-key text form on any text, and on any combination the input
// makes: a text that reads as a combination is written back to a text that
// reads as the same combination, and every combination whose key has a text
// reads back from what it writes.

#include "FuzzSupport.h"
#include "platform/HotKeyCombination.h"
#include "platform/KeyText.h"
#include "platform/KeyboardLayout.h"

#include <QChar>

namespace {

// A layout with every key that a key text names.
class EveryKeyLayout final : public KeyboardLayout {
public:
    int keyForText(const QString& text) const override { return keyForKeyText(text); }
    int unshiftedKey(quint32) const override { return 0; }
};

void checkReadsBack(const HotKeyCombination& combination, const KeyboardLayout& layout)
{
    bool error = true;
    FUZZ_CHECK(HotKeyCombination::fromText(combination.toText(), layout, &error) == combination);
    FUZZ_CHECK(!error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const EveryKeyLayout layout;
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    bool error = false;
    const std::optional<HotKeyCombination> read = HotKeyCombination::fromText(text, layout, &error);
    FUZZ_CHECK(!(read && error));
    if (read)
        checkReadsBack(*read, layout);

    // The first bytes as a key and a set of modifiers.
    if (size >= 5) {
        const int key = int(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
        quint32 modifiers = 0;
        const quint32 flags[] = {HotKeyCombination::Control, HotKeyCombination::Option, HotKeyCombination::Shift,
                                 HotKeyCombination::Command};
        for (int bit = 0; bit < 4; ++bit) {
            if (data[4] & (1u << bit))
                modifiers |= flags[bit];
        }
        if (data[4] & 0x10) {
            if (const auto doubled = HotKeyCombination::doubledModifier(modifiers))
                checkReadsBack(*doubled, layout);
        } else if (const auto combination = HotKeyCombination::withKey(key, modifiers)) {
            // A character key is the upper case of its character, as Qt gives
            // it. A key that types one of the modifier symbols has no text
            // form: its text reads as the symbol (and fails, as no key).
            const QString keyText = keyTextForKey(key);
            const bool asQtGivesIt = key >= Qt::Key_Escape || int(QChar::toUpper(char32_t(key))) == key;
            const bool symbol = QStringView(u"\u2303\u2325\u21E7\u2318").contains(keyText);
            if (!keyText.isEmpty() && asQtGivesIt && !symbol)
                checkReadsBack(*combination, layout);
        }
    }
    return 0;
}
