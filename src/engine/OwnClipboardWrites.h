#pragma once

#include <QtGlobal>

// What the capture service must learn of the program's own clipboard writes.
class OwnClipboardWrites {
public:
    virtual ~OwnClipboardWrites() = default;
    // The write that produced changeCount is ours: with ignoreChangeEvent it
    // is not captured at all, otherwise it is captured without automatic
    // formatting.
    virtual void ownWrite(qint64 changeCount, bool ignoreChangeEvent) = 0;
};
