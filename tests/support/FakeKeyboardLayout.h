#pragma once

#include "platform/KeyboardLayout.h"

#include <QSet>
#include <QStringList>

// A layout that has every key the key text names (platform/KeyText.h),
// except the ones a test takes away. Remembers what it was asked.
class FakeKeyboardLayout final : public KeyboardLayout {
public:
    int keyForText(const QString& text) const override;

    // The layout has no key that types the key named by this text.
    void removeKey(const QString& text);
    const QStringList& lookups() const { return m_lookups; }

private:
    QSet<int> m_removed;
    mutable QStringList m_lookups;
};
