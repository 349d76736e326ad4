#pragma once

#include "engine/CsvTable.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Reads CSV text as RFC 4180 describes it and spreadsheets write it: fields
// in double quotes may hold delimiters, line breaks and doubled quotes;
// rows end with CR LF, LF or CR; a line end after the last row and blank
// lines are ignored. Quotes inside an unquoted field are kept as they are.
class CsvReader final {
public:
    // The delimiter that the header line (up to its first line end outside
    // quotes) uses most of comma, semicolon and tab; comma when it has none
    // (a tie goes to the earlier of the three).
    static QChar guessDelimiter(QStringView text);

    // nullopt, with the reason in *error, for a quoted field that never
    // ends or that is followed by anything but a delimiter or a line end.
    static std::optional<CsvTable> parse(QStringView text, QChar delimiter, QString* error = nullptr);
    // parse() with the guessed delimiter.
    static std::optional<CsvTable> read(QStringView text, QString* error = nullptr);

    CsvReader() = delete;
};
