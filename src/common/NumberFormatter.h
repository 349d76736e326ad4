#pragma once

#include <QString>
#include <QtGlobal>

// Writes counts, page and line numbers in decimal with "," between groups of
// three digits (1,234,567), whatever the user's locale.
class NumberFormatter final {
public:
    QString format(qint64 value) const;
};

// The one formatter the popup shares.
const NumberFormatter& numberFormatter();
