/*
 * Splits, strips, case-maps, width-converts and measures QString texts. The line functions walk
 * UTF-16 units and share one terminator test, while the case, width and cluster functions hand the
 * text to ICU and turn any rewritten result back into a QString. The two transliterators and the
 * cluster iterator are built on first use and then kept. When one of them cannot be built, width
 * conversion returns nullopt and the cluster measure answers true.
 */
#include "engine/UnicodeText.h"

#include "engine/IcuTextView.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/translit.h>

namespace {

constexpr char16_t LF = 0x000A;
constexpr char16_t CR = 0x000D;
constexpr char16_t NEL = 0x0085;
constexpr char16_t LINE_SEPARATOR = 0x2028;
constexpr char16_t PARAGRAPH_SEPARATOR = 0x2029;

// Made once: building a transliterator reads its rules from ICU's data.
const icu::Transliterator* widthTransform(UTransDirection direction)
{
    auto make = [](UTransDirection d) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> transform(
            icu::Transliterator::createInstance(icu::UnicodeString(u"Fullwidth-Halfwidth"), d, status));
        return U_SUCCESS(status) ? std::move(transform) : nullptr;
    };
    // The first call builds both directions, whichever it asks for. A failure is kept as null and
    // not tried again.
    static const std::unique_ptr<icu::Transliterator> forward = make(UTRANS_FORWARD);
    static const std::unique_ptr<icu::Transliterator> reverse = make(UTRANS_REVERSE);
    return direction == UTRANS_FORWARD ? forward.get() : reverse.get();
}

std::optional<QString> transformed(const QString& text, UTransDirection direction)
{
    const icu::Transliterator* transform = widthTransform(direction);
    if (!transform)
        return std::nullopt;
    icu::UnicodeString result = toIcu(text);
    transform->transliterate(result);
    return fromIcu(result);
}

} // namespace

bool UnicodeText::isLineTerminator(QChar c)
{
    const char16_t u = c.unicode();
    return u == LF || u == CR || u == NEL || u == LINE_SEPARATOR || u == PARAGRAPH_SEPARATOR;
}

QStringList UnicodeText::lines(const QString& text)
{
    QStringList result;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (!isLineTerminator(c))
            continue;
        result.append(text.mid(start, i - start));
        // CR LF ends one line, not two: in "a\r\nb" the CR at 1 appends "a", the LF at 2 is
        // skipped and the next line starts at 3.
        if (c.unicode() == CR && i + 1 < size && text.at(i + 1).unicode() == LF)
            ++i;
        start = i + 1;
    }
    // For "a\n" start is 2, the size, so nothing is added; "a\n\n" yields "a" and one empty line.
    if (start < size)
        result.append(text.mid(start));
    return result;
}

QString UnicodeText::withoutLineTerminators(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!isLineTerminator(c))
            result.append(c);
    }
    return result;
}

QString UnicodeText::toLower(const QString& text)
{
    icu::UnicodeString result = toIcu(text);
    // The root locale keeps the result the same for every user: under Turkish rules "I" would
    // become a dotless "ı".
    result.toLower(icu::Locale::getRoot());
    return fromIcu(result);
}

QString UnicodeText::toUpper(const QString& text)
{
    icu::UnicodeString result = toIcu(text);
    result.toUpper(icu::Locale::getRoot());
    return fromIcu(result);
}

std::optional<QString> UnicodeText::toHalfwidth(const QString& text)
{
    return transformed(text, UTRANS_FORWARD);
}

std::optional<QString> UnicodeText::toFullwidth(const QString& text)
{
    return transformed(text, UTRANS_REVERSE);
}

bool UnicodeText::hasMoreGraphemesThan(const QString& text, qint64 limit)
{
    // Every cluster holds at least one UTF-16 unit.
    if (text.size() <= limit)
        return false;
    // One iterator serves all calls and keeps its position and text between them, so each call
    // must set its own text before counting.
    static const std::unique_ptr<icu::BreakIterator> clusters = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(iterator) : nullptr;
    }();
    const IcuTextView view(text);
    UErrorCode status = U_ZERO_ERROR;
    // The clusters cannot be counted here, and the text already has more units than the limit, so
    // it is taken as too long.
    if (!clusters || !view.get())
        return true;
    clusters->setText(view.get(), status);
    if (U_FAILURE(status))
        return true;
    qint64 count = 0;
    // With limit 2, "abc" returns true at its third cluster. Two letters "e", each with a
    // combining accent, are four units but only two clusters, so they return false.
    for (int32_t end = clusters->next(); end != icu::BreakIterator::DONE; end = clusters->next()) {
        if (++count > limit)
            return true;
    }
    return false;
}
