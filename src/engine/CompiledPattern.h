#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <chrono>
#include <memory>
#include <unicode/utypes.h>

// A regular expression in ICU syntax, compiled without options:
// case-sensitive, ^ and $ at the ends of the whole text, the dot not
// matching a line break.
//
// A user's pattern can take exponential time on some texts, so every match
// runs against a deadline that the patterns of one step share (one capture,
// one formatting): a pattern still running when it passes stops with
// U_REGEX_TIME_OUT, and each caller takes that as its safe outcome.
class CompiledPattern final {
public:
    // The time the patterns of one step may take together.
    static constexpr std::chrono::milliseconds stepBudget{100};

    // nullptr when the pattern does not compile.
    static std::unique_ptr<CompiledPattern> compile(const QString& pattern);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    struct Search {
        bool found = false;
        UErrorCode status = U_ZERO_ERROR;
    };
    // A match anywhere in the text; found is false when the status is a
    // failure.
    Search search(const QString& text, const QDeadlineTimer& budget);

    struct Replacement {
        QString text; // empty when the status is a failure
        UErrorCode status = U_ZERO_ERROR;
    };
    // Every match replaced by the ICU template ($n for a group, a backslash
    // takes the next character literally). Fails when the template is
    // refused (a $ without a group number, a group the pattern lacks) or
    // matching fails.
    Replacement replaceAll(const QString& text, const QString& replacementTemplate, const QDeadlineTimer& budget);

private:
    struct Matcher;
    explicit CompiledPattern(std::unique_ptr<Matcher> matcher);

    std::unique_ptr<Matcher> m_matcher;
};
