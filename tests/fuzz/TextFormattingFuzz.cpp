// The formatting engine with a rule and a text from the input: every rule
// ends within the bound however its pattern backtracks, and each rewrite
// keeps its promise (insertions around, no tab left, no line break left, a
// search text that is not there changes nothing, an unknown type changes
// nothing). The exclusion test's search of the same pattern, on the same
// budget as in a capture, ends within the bound too.
//
// Input: a byte with the rule type (its value modulo 12: 0 and 11 are no
// type), a byte whose lowest bit is useRegex, then value1, value2 and the
// text as UTF-8, separated by NUL bytes.

#include "FuzzSupport.h"
#include "common/UnicodeText.h"
#include "engine/CompiledPattern.h"
#include "engine/TextFormattingService.h"
#include "persistence/TextFormatting.h"

#include <QElapsedTimer>
#include <chrono>

namespace {

// Far above the budget, far below a hang: what a user may wait for.
constexpr std::chrono::milliseconds BOUND{1000};

bool withinBound(const QElapsedTimer& timer)
{
    return timer.elapsed() < BOUND.count();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QStringList texts = fuzz::texts(fuzz::bytes(data + 2, size - 2), 3);
    TextFormatting rule;
    rule.type = data[0] % 12;
    rule.useRegex = data[1] & 1;
    rule.value1 = texts.at(0);
    rule.value2 = texts.at(1);
    const QString& text = texts.at(2);

    // One budget for the rule and the exclusion search, as in a capture.
    const QDeadlineTimer budget(CompiledPattern::stepBudget);
    QElapsedTimer timer;
    timer.start();
    const QString result = TextFormattingService().format(rule, text, budget);
    FUZZ_CHECK(withinBound(timer));

    switch (rule.type) {
    case 1:
        if (!rule.useRegex && (rule.value1.isEmpty() || !text.contains(rule.value1)))
            FUZZ_CHECK(result == text);
        break;
    case 2:
        FUZZ_CHECK(result == rule.value1 + text + rule.value2);
        break;
    case 3: {
        QString expected;
        for (const QString& line : UnicodeText::lines(text))
            expected += rule.value1 + line + rule.value2 + u'\n';
        FUZZ_CHECK(result == expected);
        break;
    }
    case 8:
        FUZZ_CHECK(!result.contains(u'\t') && result.size() == text.size() + 3 * text.count(u'\t'));
        break;
    case 9:
        FUZZ_CHECK(!result.contains(QStringLiteral("    ")));
        break;
    case 10:
        FUZZ_CHECK(result == UnicodeText::withoutLineTerminators(text));
        for (const QChar c : result)
            FUZZ_CHECK(!UnicodeText::isLineTerminator(c));
        break;
    case 0:
    case 11:
        FUZZ_CHECK(result == text);
        break;
    default:
        break;
    }

    if (rule.useRegex) {
        if (const auto pattern = CompiledPattern::compile(rule.value1)) {
            const CompiledPattern::Search search = pattern->search(text, budget);
            FUZZ_CHECK(withinBound(timer));
            FUZZ_CHECK(!search.found || U_SUCCESS(search.status));
        } else if (rule.type == 1) {
            FUZZ_CHECK(result == text);
        }
    }
    return 0;
}
