#pragma once

#include <QString>
#include <QStringList>

// Writes CSV the way CsvReader and spreadsheets read it: comma-separated,
// one line feed after every row.
class CsvWriter final {
public:
    // Doubles every double quote; encloses the field in double quotes when
    // it holds a double quote, a comma, a line feed or a carriage return.
    static QString escapeField(const QString& field);
    // The escaped fields joined by commas, with the line feed.
    static QString line(const QStringList& fields);

    CsvWriter() = delete;
};
