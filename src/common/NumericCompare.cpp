#include "common/NumericCompare.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of digits starting at `at`, without its leading zeros; `at` moves
// past the run.
QStringView digitRun(QStringView text, qsizetype& at)
{
    while (at < text.size() && text[at] == u'0')
        ++at;
    const qsizetype start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return text.mid(start, at - start);
}

} // namespace

std::weak_ordering numericCompare(QStringView left, QStringView right)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            const QStringView a = digitRun(left, i);
            const QStringView b = digitRun(right, j);
            // Without leading zeros, the longer run is the larger number.
            if (a.size() != b.size())
                return a.size() <=> b.size();
            for (qsizetype k = 0; k < a.size(); ++k) {
                if (a[k] != b[k])
                    return a[k].unicode() <=> b[k].unicode();
            }
            continue;
        }
        if (left[i] != right[j])
            return left[i].unicode() <=> right[j].unicode();
        ++i;
        ++j;
    }
    return (left.size() - i) <=> (right.size() - j);
}
