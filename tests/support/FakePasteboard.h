#pragma once

#include "platform/Pasteboard.h"

#include <QStringList>

// A pasteboard in memory. copy() and copyNonText() stand for another
// application's copy; every copy and every writeString() raises the change
// count by one and calls the change handler.
class FakePasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return m_changeCount; }
    std::optional<QString> string() const override
    {
        ++m_stringReads;
        return m_text;
    }
    qint64 writeString(const QString& text) override;

    void copy(const QString& text);
    void copyNonText(); // an image, say: no plain text
    // The texts our code wrote, oldest first.
    const QStringList& writes() const { return m_writes; }
    // How often string() was read (an idle poll should read only the count).
    int stringReads() const { return m_stringReads; }

private:
    std::optional<QString> m_text;
    QStringList m_writes;
    qint64 m_changeCount = 0;
    mutable int m_stringReads = 0;
};
