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
    // (extended grapheme clusters), as ICU's character break iterator
    // counts them. Stops counting once past the limit.
    static bool hasMoreGraphemesThan(const QString& text, qint64 limit);
    // The number of user-perceived characters; ICU counts only when the
    // context-free rules leave it open.
    static qint64 graphemeCount(const QString& text);
    // The first count user-perceived characters (the whole text when it has
    // no more); only the prefix up to the cut is read.
    static QString leftGraphemes(const QString& text, qint64 count);

    // How a code point takes part in the grapheme-cluster rules, as far as
    // clusterBounds needs to know (from ICU's Grapheme_Cluster_Break).
    enum class ClusterRole : quint8 {
        Other,      // joins nothing by itself
        Control,    // a break on both sides
        CR,
        LF,
        Joining,    // Extend, ZWJ, SpacingMark: joins what comes before
        Contextual, // Prepend, Hangul, Regional_Indicator: depends on more
    };
    static ClusterRole clusterRole(char32_t c);
    // Bounds of the text's number of clusters from the rules that hold
    // whatever the context, found in one pass without ICU's iterator.
    // Once least passes stopAbove, the pass stops (most is then the least
    // plus the units left).
    struct ClusterBounds {
        qint64 least = 0;
        qint64 most = 0;
    };
    static ClusterBounds clusterBounds(const QString& text, qint64 stopAbove);
};
