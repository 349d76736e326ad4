/*
 * Key lookups go through the shared key-text table and come back as 0 for a removed key; each text
 * is logged first, so failed lookups show in lookups() too.
 */
#include "support/FakeKeyboardLayout.h"

#include "platform/KeyText.h"

int FakeKeyboardLayout::keyForText(const QString& text) const
{
    m_lookups.append(text);
    const int key = keyForKeyText(text);
    return m_removed.contains(key) ? 0 : key;
}

void FakeKeyboardLayout::removeKey(const QString& text)
{
    m_removed.insert(keyForKeyText(text));
}

int FakeKeyboardLayout::unshiftedKey(quint32 keycode) const
{
    return m_unshifted.value(keycode, 0);
}

void FakeKeyboardLayout::setUnshiftedKey(quint32 keycode, int qtKey)
{
    m_unshifted.insert(keycode, qtKey);
}
