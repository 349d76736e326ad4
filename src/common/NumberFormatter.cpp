#include "common/NumberFormatter.h"

#include <QLocale>

QString NumberFormatter::format(qint64 value) const
{
    // US English groups by three with ","; the C locale would omit groups.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(value);
}

const NumberFormatter& numberFormatter()
{
    static const NumberFormatter formatter;
    return formatter;
}
