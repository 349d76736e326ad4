#pragma once

#include <QString>

// One queued text.
struct FIFOData {
    // A new item with a key of its own (a new UUID text).
    explicit FIFOData(const QString& text);

    QString key;
    QString value;
};
