#include "platform/HotKeyCombination.h"

#include "platform/KeyText.h"
#include "platform/KeyboardLayout.h"

#include <QChar>
#include <Qt>
#include <algorithm>
#include <bit>

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

struct ModifierSymbol {
    char16_t symbol;
    quint32 flag;
};

// The fixed order of the text form: Control, Option, Shift, Command, as the
// symbols are conventionally listed.
constexpr ModifierSymbol ModifierSymbols[] = {
    {u'\u2303', HotKeyCombination::Control}, // ⌃
    {u'\u2325', HotKeyCombination::Option},  // ⌥
    {u'\u21E7', HotKeyCombination::Shift},   // ⇧
    {u'\u2318', HotKeyCombination::Command}, // ⌘
};

const QString DoubleTapMarker = QStringLiteral("double tap");

// Whether what follows the last modifier symbol (the whole text when there is
// none) holds a blank besides the one that separates the parts.
bool blankKeyPart(const QString& text)
{
    qsizetype last = -1;
    for (const ModifierSymbol& modifier : ModifierSymbols)
        last = std::max(last, text.lastIndexOf(QChar(modifier.symbol)));
    return text.size() - (last + 1) >= 2;
}

} // namespace

std::optional<HotKeyCombination> HotKeyCombination::withKey(int qtKey, quint32 modifiers)
{
    // Key_unknown and above are no keys (the bits above it are Qt's modifiers).
    if (qtKey <= 0 || qtKey >= Qt::Key_unknown || isModifierKey(qtKey))
        return std::nullopt;
    if ((modifiers & ~ModifierMask) != 0)
        return std::nullopt;
    return HotKeyCombination(qtKey, modifiers, false);
}

std::optional<HotKeyCombination> HotKeyCombination::doubledModifier(quint32 modifier)
{
    if ((modifier & ~ModifierMask) != 0 || std::popcount(modifier) != 1)
        return std::nullopt;
    return HotKeyCombination(0, modifier, true);
}

bool HotKeyCombination::isRecordable() const
{
    if (m_doubled)
        return true;
    // Escape ends a recording instead.
    if (m_key == Qt::Key_Escape)
        return false;
    constexpr quint32 strong = Command | Option | Control;
    const bool functionKey = m_key >= Qt::Key_F1 && m_key <= Qt::Key_F35;
    return (m_modifiers & strong) != 0 || functionKey;
}

QString HotKeyCombination::toText() const
{
    QString text;
    for (const ModifierSymbol& modifier : ModifierSymbols) {
        if (m_modifiers & modifier.flag)
            text += QChar(modifier.symbol);
    }
    text += QLatin1Char(' ');
    text += m_doubled ? DoubleTapMarker : keyTextForKey(m_key);
    return text;
}

std::optional<HotKeyCombination> HotKeyCombination::fromText(const QString& text,
                                                             const KeyboardLayout& layout,
                                                             bool* error)
{
    if (error)
        *error = false;

    if (text.contains(DoubleTapMarker)) {
        for (const ModifierSymbol& modifier : ModifierSymbols) {
            if (text.contains(QChar(modifier.symbol)))
                return doubledModifier(modifier.flag);
        }
        return doubledModifier(0);
    }

    quint32 flags = 0;
    QString keyText = text;
    for (const ModifierSymbol& modifier : ModifierSymbols) {
        if (keyText.contains(QChar(modifier.symbol))) {
            flags |= modifier.flag;
            keyText.remove(QChar(modifier.symbol));
        }
    }
    keyText.remove(QLatin1Char(' '));
    // Blanks only after the separating one: the space bar as older versions
    // wrote it ("⌘  ").
    if (keyText.isEmpty() && blankKeyPart(text))
        keyText = keyTextForKey(Qt::Key_Space);

    const int key = keyText.isEmpty() ? 0 : layout.keyForText(keyText);
    if (key == 0) {
        if (error)
            *error = true;
        return std::nullopt;
    }
    return withKey(key, flags);
}
