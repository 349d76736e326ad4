#pragma once

#include <QString>

// One queued text.
struct FIFOData {
    // A new item with a key of its own (a new UUID text).
    explicit FIFOData(const QString& text);
    FIFOData() = default;

    QString key;
    QString value;
};
