#pragma once

#include "engine/ConversionClass.h"
#include "engine/ConversionType.h"
#include "engine/TextFormattingTypeClass.h"
#include "persistence/Results.h"

#include <QDeadlineTimer>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <memory>

class TextFormatting;

// Applies text-formatting rules and one-shot conversions, and keeps the
// stored rules (TextFormattingDao::shared()): lists, creation, edits,
// order and the default rules.
class TextFormattingService final {
public:
    // Applies one rule, stored or not. Never fails: a rule of a type this
    // program does not know leaves the text unchanged, and so does a
    // regular expression that does not compile, a replacement template
    // that ICU refuses, or a pattern still running when the budget that the
    // rule's patterns share (a combination's included) runs out; the rules
    // after it in a combination still run.
    QString format(const TextFormatting& rule, const QString& text, const QDeadlineTimer& patternBudget) const;
    // With a pattern budget of its own (CompiledPattern::stepBudget).
    QString format(const TextFormatting& rule, const QString& text) const;
    QString convert(ConversionType type, const QString& text) const;
    // value1 + line + value2 + LF for every line, in order.
    QString insertEachLine(const QString& text, const QString& value1, const QString& value2) const;
    // The escapes \0 \t \n \r \" \' \\ of a regular-expression replacement,
    // translated in that order.
    static QString unescaped(const QString& text);

    // Every rule by sortNo; without the hidden ones (notDisplayList) unless
    // includeHidden.
    Results<TextFormatting> getTextFormattingList(bool includeHidden) const;
    // The ten rule types a rule can be made of (not Combination), in order.
    QList<TextFormattingTypeClass> getTypes() const;
    // The seven conversions, in order.
    QList<ConversionClass> getConversionTypes() const;

    // A new rule at the end of the order, stored (a failed write is
    // swallowed) and returned either way. Fields the type does not use are
    // kept empty.
    std::shared_ptr<TextFormatting> add(const QString& name, qint64 type, const QString& value1,
                                        const QString& value2, bool useRegex, bool notDisplayList,
                                        const QString& combination);
    // The change that the rule manager hands to BaseDao::update.
    std::shared_ptr<TextFormatting> setValues(const std::shared_ptr<TextFormatting>& rule, const QString& name,
                                              qint64 type, const QString& value1, const QString& value2,
                                              bool useRegex, bool notDisplayList,
                                              const QString& combination) const;
    void updateSortNo(const std::shared_ptr<TextFormatting>& rule, qint64 sortNo);
    // The three default rules, when no rule is stored at all.
    void createDefaultData();

private:
    // Combinations being applied, outermost first: one that lists itself,
    // directly or through others, skips itself instead of recursing.
    QString format(const TextFormatting& rule, const QString& text, const QDeadlineTimer& patternBudget,
                   QSet<QString>& activeCombinations) const;
    QString combine(const TextFormatting& rule, const QString& text, const QDeadlineTimer& patternBudget,
                    QSet<QString>& activeCombinations) const;
};
