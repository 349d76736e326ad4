#pragma once

#include "engine/CsvEncoding.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// Turns the text of a CSV file into bytes of its character set and back.
class CsvTextCodec final {
public:
    struct Encoded {
        bool ok = false;
        QByteArray data;
        // Characters the character set cannot hold (lone surrogates among
        // them), each written as "?" (in UTF-8 as U+FFFD).
        qsizetype replaced = 0;
    };

    // UTF-8 without byte-order mark, or windows-31j.
    static Encoded encode(const QString& text, CsvEncoding encoding);
    // nullopt when the bytes are not valid in the character set: one bad
    // byte fails the whole text. A UTF-8 byte-order mark is skipped.
    static std::optional<QString> decode(const QByteArray& data, CsvEncoding encoding);

    CsvTextCodec() = delete;
};
