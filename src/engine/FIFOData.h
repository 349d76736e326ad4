#pragma once

#include <QString>

// One queued text.
struct FIFOData {
    QString key; // a new UUID text, made when the item is created
    QString value;
};
