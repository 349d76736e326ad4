#include "common/UnicodeText.h"

#include "common/IcuTextView.h"

#include <array>
#include <cstring>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>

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
        if (c.unicode() == CR && i + 1 < size && text.at(i + 1).unicode() == LF)
            ++i;
        start = i + 1;
    }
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

UnicodeText::ClusterRole UnicodeText::clusterRole(char32_t c)
{
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_CONTROL:
        return ClusterRole::Control;
    case U_GCB_CR:
        return ClusterRole::CR;
    case U_GCB_LF:
        return ClusterRole::LF;
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
        return ClusterRole::Joining;
    case U_GCB_OTHER:
        return ClusterRole::Other;
    default:
        return ClusterRole::Contextual;
    }
}

namespace {

using ClusterRole = UnicodeText::ClusterRole;

bool isControlRole(ClusterRole role)
{
    return role == ClusterRole::Control || role == ClusterRole::CR || role == ClusterRole::LF;
}

// The roles of the Basic Multilingual Plane, looked up once.
const std::array<ClusterRole, 0x10000>& bmpRoles()
{
    static const auto roles = [] {
        auto table = std::make_unique<std::array<ClusterRole, 0x10000>>();
        for (char32_t c = 0; c < 0x10000; ++c)
            (*table)[c] = UnicodeText::clusterRole(c);
        return table;
    }();
    return *roles;
}

} // namespace

namespace {

enum class Gap { join, cut, unsure };

// Between two code points there is surely no break after CR before LF
// (GB3) and before Extend, ZWJ or SpacingMark after anything but a control
// (GB9, GB9a); surely a break next to a control (GB4, GB5) and between two
// code points of no special role (GB999: no rule joins them). These rules
// are the same in every version of the algorithm.
Gap gapBetween(ClusterRole previous, ClusterRole role)
{
    if (previous == ClusterRole::CR && role == ClusterRole::LF)
        return Gap::join;
    if (isControlRole(previous) || isControlRole(role))
        return Gap::cut;
    if (role == ClusterRole::Joining)
        return Gap::join;
    if (previous == ClusterRole::Other && role == ClusterRole::Other)
        return Gap::cut;
    return Gap::unsure;
}

// Walks the text's code points with their roles: step(index of the code
// point, its role) returns false to stop.
template<typename Step>
void forEachRole(const QString& text, Step step)
{
    const std::array<ClusterRole, 0x10000>& roles = bmpRoles();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype start = i;
        char32_t c = units[i++];
        if (QChar::isHighSurrogate(c) && i < size && QChar::isLowSurrogate(units[i]))
            c = QChar::surrogateToUcs4(char16_t(c), units[i++]);
        if (!step(start, i, c < 0x10000 ? roles[c] : UnicodeText::clusterRole(c)))
            return;
    }
}

// ICU's character break iterator over the text, or nullptr. One iterator
// serves every call (all on the main thread); the text must outlive the use.
icu::BreakIterator* clustersOver(const IcuTextView& view)
{
    static const std::unique_ptr<icu::BreakIterator> clusters = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(iterator) : nullptr;
    }();
    if (!clusters || !view.get())
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    clusters->setText(view.get(), status);
    return U_SUCCESS(status) ? clusters.get() : nullptr;
}

} // namespace

UnicodeText::ClusterBounds UnicodeText::clusterBounds(const QString& text, qint64 stopAbove)
{
    ClusterBounds bounds;
    if (text.isEmpty())
        return bounds;
    const qsizetype size = text.size();
    qint64 joins = 0;
    qint64 gaps = 0;
    qint64 breaks = 0;
    ClusterRole previous = ClusterRole::Control;
    bool first = true;
    bool stopped = false;
    forEachRole(text, [&](qsizetype, qsizetype next, ClusterRole role) {
        if (!first) {
            ++gaps;
            const Gap gap = gapBetween(previous, role);
            if (gap == Gap::join)
                ++joins;
            else if (gap == Gap::cut)
                ++breaks;
            if (breaks + 1 > stopAbove) {
                bounds.least = breaks + 1;
                bounds.most = gaps - joins + 1 + (size - next); // at most one cluster per unit left
                stopped = true;
                return false;
            }
        }
        previous = role;
        first = false;
        return true;
    });
    if (!stopped) {
        bounds.least = breaks + 1;
        bounds.most = gaps - joins + 1;
    }
    return bounds;
}

namespace {

// No code point below U+0300 joins another but CR with LF, so a Latin-1
// text has a cluster per unit, CR LF counting once; none for a text that
// holds anything else. Most copies are such texts, and this pass reads
// four units at a time where the roles' pass looks up every code point.
std::optional<qint64> latin1Clusters(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    quint64 bits = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        std::memcpy(&four, units + i, sizeof four);
        bits |= four;
    }
    for (; i < size; ++i)
        bits |= units[i];
    if (bits & 0xFF00FF00FF00FF00ULL)
        return std::nullopt;
    qint64 crLf = 0;
    const QStringView view(text);
    for (qsizetype cr = view.indexOf(u'\r'); cr >= 0 && cr + 1 < size; cr = view.indexOf(u'\r', cr + 1))
        crLf += units[cr + 1] == u'\n';
    return size - crLf;
}

} // namespace

qint64 UnicodeText::graphemeCount(const QString& text)
{
    if (const std::optional<qint64> count = latin1Clusters(text))
        return *count;
    const ClusterBounds bounds = clusterBounds(text, text.size());
    if (bounds.least == bounds.most)
        return bounds.least;
    const IcuTextView view(text);
    icu::BreakIterator* clusters = clustersOver(view);
    if (!clusters)
        return bounds.most;
    qint64 count = 0;
    for (int32_t end = clusters->next(); end != icu::BreakIterator::DONE; end = clusters->next())
        ++count;
    return count;
}

QString UnicodeText::leftGraphemes(const QString& text, qint64 count)
{
    // Every cluster holds at least one UTF-16 unit.
    if (text.size() <= count)
        return text;
    if (count <= 0)
        return QString();
    // Where the sure rules decide every gap up to the cut, the cut is found
    // in one pass over the prefix; otherwise ICU walks the same prefix.
    qint64 clusters = 0;
    qsizetype cut = -1;
    bool unsure = false;
    ClusterRole previous = ClusterRole::Control;
    forEachRole(text, [&](qsizetype start, qsizetype, ClusterRole role) {
        const Gap gap = clusters == 0 ? Gap::cut : gapBetween(previous, role);
        if (gap == Gap::unsure) {
            unsure = true;
            return false;
        }
        if (gap == Gap::cut && ++clusters > count) {
            cut = start;
            return false;
        }
        previous = role;
        return true;
    });
    if (!unsure)
        return cut < 0 ? text : text.left(cut);
    const IcuTextView view(text);
    icu::BreakIterator* iterator = clustersOver(view);
    if (!iterator)
        return text.left(count);
    int32_t end = 0;
    for (qint64 i = 0; i < count; ++i) {
        const int32_t next = iterator->next();
        if (next == icu::BreakIterator::DONE)
            return text;
        end = next;
    }
    return text.left(end);
}

bool UnicodeText::hasMoreGraphemesThan(const QString& text, qint64 limit)
{
    // Every cluster holds at least one UTF-16 unit.
    if (text.size() <= limit)
        return false;
    // Most texts are settled by the rules that never depend on context;
    // ICU counts the rest.
    const ClusterBounds bounds = clusterBounds(text, limit);
    if (bounds.least > limit)
        return true;
    if (bounds.most <= limit)
        return false;
    const IcuTextView view(text);
    icu::BreakIterator* clusters = clustersOver(view);
    if (!clusters)
        return true;
    qint64 count = 0;
    for (int32_t end = clusters->next(); end != icu::BreakIterator::DONE; end = clusters->next()) {
        if (++count > limit)
            return true;
    }
    return false;
}
