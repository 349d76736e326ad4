#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A parsed CSV text: the fields of its first row, and the rows after it.
struct CsvTable {
    QStringList header;
    QList<QStringList> rows;

    // The row's fields by header name. Only a row with as many fields as the
    // header pairs up; any other row gives an empty map, since guessing
    // which field was lost or added would put texts into the wrong column.
    // Repeated header names keep the last field.
    QHash<QString, QString> record(qsizetype row) const;
};
