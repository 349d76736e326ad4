#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The Unicode rewrites and measures of texts that formatting and capture
// need, over ICU.
class UnicodeText final {
public:
    UnicodeText() = delete;

    // The lines of the text: split at LF, CR, CR LF, U+0085, U+2028 and
    // U+2029, terminators left out; a terminator at the very end starts no
    // further line, and the empty text has no lines.
    static QStringList lines(const QString& text);
    static bool isLineTerminator(QChar c);
    // The text without any line terminator.
    static QString withoutLineTerminators(const QString& text);

    // Full case mappings of the root locale (one character may become
    // several: "ß" upper-cases to "SS").
    static QString toLower(const QString& text);
    static QString toUpper(const QString& text);

    // ICU's "Fullwidth-Halfwidth" transform and its inverse; nullopt when
    // the transform is not available.
    static std::optional<QString> toHalfwidth(const QString& text);
    static std::optional<QString> toFullwidth(const QString& text);

    // Whether the text has more than limit user-perceived characters
    // (extended grapheme clusters). Stops counting once past the limit.
    static bool hasMoreGraphemesThan(const QString& text, qint64 limit);
};
