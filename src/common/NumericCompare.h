#pragma once

#include <QStringView>
#include <compare>

// Compares two texts as version numbers are read: runs of ASCII digits by
// their value (of any length; leading zeros do not count), every other
// character by its UTF-16 code, with no locale and no case folding.
// "1.9" < "1.10", "1.0" < "1.0.1", "01" == "1".
std::weak_ordering numericCompare(QStringView left, QStringView right);
