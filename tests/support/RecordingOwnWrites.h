#pragma once

#include "engine/OwnClipboardWrites.h"

#include <QList>

// Stands for the capture service: remembers each own write it is told of.
class RecordingOwnWrites final : public OwnClipboardWrites {
public:
    struct Write {
        qint64 changeCount;
        bool ignoreChangeEvent;
        bool operator==(const Write&) const = default;
    };

    void ownWrite(qint64 changeCount, bool ignoreChangeEvent) override
    {
        m_writes.append({changeCount, ignoreChangeEvent});
    }

    const QList<Write>& writes() const { return m_writes; }

private:
    QList<Write> m_writes;
};
