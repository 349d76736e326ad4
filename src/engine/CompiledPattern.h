#pragma once

#include <QString>
#include <memory>
#include <optional>

// A regular expression in ICU syntax, compiled without options:
// case-sensitive, ^ and $ at the ends of the whole text, the dot not
// matching a line break.
class CompiledPattern final {
public:
    // nullptr when the pattern does not compile.
    static std::unique_ptr<CompiledPattern> compile(const QString& pattern);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    // A match anywhere in the text.
    bool isFoundIn(const QString& text);
    // Every match replaced by the ICU template ($n for a group, a backslash
    // takes the next character literally). nullopt when the template is
    // refused (a $ without a group number, a group the pattern lacks) or
    // matching fails.
    std::optional<QString> replaceAll(const QString& text, const QString& replacementTemplate);

private:
    struct Matcher;
    explicit CompiledPattern(std::unique_ptr<Matcher> matcher);

    std::unique_ptr<Matcher> m_matcher;
};
