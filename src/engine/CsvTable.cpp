/*
 * Pairs a row's fields with the header names by position; a row index out of range gives an empty
 * map.
 */
#include "engine/CsvTable.h"

QHash<QString, QString> CsvTable::record(qsizetype row) const
{
    QHash<QString, QString> result;
    if (row < 0 || row >= rows.size() || rows.at(row).size() != header.size())
        return result;
    const QStringList& fields = rows.at(row);
    for (qsizetype i = 0; i < header.size(); ++i)
        result.insert(header.at(i), fields.at(i));
    return result;
}
