#pragma once

#include "platform/KeyboardLayout.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// A layout that has every key the key text names (platform/KeyText.h),
// except the ones a test takes away, and the unshifted keys a test gives it.
// Remembers what it was asked.
class FakeKeyboardLayout final : public KeyboardLayout {
public:
    int keyForText(const QString& text) const override;
    int unshiftedKey(quint32 keycode) const override;

    // The layout has no key that types the key named by this text.
    void removeKey(const QString& text);
    // The key with this keycode types the Qt::Key without Shift.
    void setUnshiftedKey(quint32 keycode, int qtKey);
    const QStringList& lookups() const { return m_lookups; }

private:
    QSet<int> m_removed;
    QHash<quint32, int> m_unshifted;
    mutable QStringList m_lookups;
};
