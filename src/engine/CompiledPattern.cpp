#include "engine/CompiledPattern.h"

#include "common/IcuTextView.h"

#include <unicode/regex.h>

struct CompiledPattern::Matcher {
    std::unique_ptr<icu::RegexMatcher> icu;
};

std::unique_ptr<CompiledPattern> CompiledPattern::compile(const QString& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    auto matcher = std::make_unique<icu::RegexMatcher>(toIcu(pattern), 0, status);
    if (U_FAILURE(status))
        return nullptr;
    auto owned = std::make_unique<Matcher>(Matcher{std::move(matcher)});
    return std::unique_ptr<CompiledPattern>(new CompiledPattern(std::move(owned)));
}

CompiledPattern::CompiledPattern(std::unique_ptr<Matcher> matcher) : m_matcher(std::move(matcher)) {}

CompiledPattern::~CompiledPattern() = default;

bool CompiledPattern::isFoundIn(const QString& text)
{
    const IcuTextView view(text);
    if (!view.get())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    m_matcher->icu->reset(view.get());
    const bool found = m_matcher->icu->find(status);
    return U_SUCCESS(status) && found;
}

std::optional<QString> CompiledPattern::replaceAll(const QString& text, const QString& replacementTemplate)
{
    const IcuTextView view(text);
    if (!view.get())
        return std::nullopt;
    m_matcher->icu->reset(view.get());
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString result = m_matcher->icu->replaceAll(toIcu(replacementTemplate), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromIcu(result);
}
