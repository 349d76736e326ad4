#include "engine/CompiledPattern.h"

#include "common/IcuTextView.h"

#include <unicode/regex.h>

struct CompiledPattern::Matcher {
    std::unique_ptr<icu::RegexMatcher> icu;
    // The deadline of the match running now.
    const QDeadlineTimer* budget = nullptr;

    // Before each match: the text, and no time limit left from the last one.
    bool start(const IcuTextView& view, const QDeadlineTimer& deadline)
    {
        if (!view.get())
            return false;
        budget = &deadline;
        UErrorCode status = U_ZERO_ERROR;
        icu->setTimeLimit(0, status);
        icu->reset(view.get());
        return true;
    }

    // ICU calls this every few thousand steps of a match. A time limit of
    // the steps taken so far makes ICU end the match as timed out, so the
    // caller sees ICU's own U_REGEX_TIME_OUT.
    static UBool onProgress(const void* context, int32_t steps)
    {
        auto* self = static_cast<Matcher*>(const_cast<void*>(context));
        if (self->budget && self->budget->hasExpired()) {
            UErrorCode status = U_ZERO_ERROR;
            self->icu->setTimeLimit(steps, status);
        }
        return true;
    }
};

std::unique_ptr<CompiledPattern> CompiledPattern::compile(const QString& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    auto icu = std::make_unique<icu::RegexMatcher>(toIcu(pattern), 0, status);
    if (U_FAILURE(status))
        return nullptr;
    auto matcher = std::make_unique<Matcher>(Matcher{std::move(icu)});
    matcher->icu->setMatchCallback(&Matcher::onProgress, matcher.get(), status);
    if (U_FAILURE(status))
        return nullptr;
    return std::unique_ptr<CompiledPattern>(new CompiledPattern(std::move(matcher)));
}

CompiledPattern::CompiledPattern(std::unique_ptr<Matcher> matcher) : m_matcher(std::move(matcher)) {}

CompiledPattern::~CompiledPattern() = default;

CompiledPattern::Search CompiledPattern::search(const QString& text, const QDeadlineTimer& budget)
{
    const IcuTextView view(text);
    if (!m_matcher->start(view, budget))
        return {false, U_MEMORY_ALLOCATION_ERROR};
    UErrorCode status = U_ZERO_ERROR;
    const bool found = m_matcher->icu->find(status);
    return {found && U_SUCCESS(status), status};
}

CompiledPattern::Replacement CompiledPattern::replaceAll(const QString& text, const QString& replacementTemplate,
                                                         const QDeadlineTimer& budget)
{
    const IcuTextView view(text);
    if (!m_matcher->start(view, budget))
        return {QString(), U_MEMORY_ALLOCATION_ERROR};
    // Not RegexMatcher::replaceAll, which ends at a timed-out match as if
    // there were no more matches and reports success.
    icu::RegexMatcher& icu = *m_matcher->icu;
    const icu::UnicodeString replacement = toIcu(replacementTemplate);
    icu::UnicodeString result;
    UErrorCode status = U_ZERO_ERROR;
    while (icu.find(status) && U_SUCCESS(status))
        icu.appendReplacement(result, replacement, status);
    if (U_FAILURE(status))
        return {QString(), status};
    icu.appendTail(result);
    return {fromIcu(result), status};
}
