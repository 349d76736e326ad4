/*
 * Applies stored formatting rules to text and maintains the list of those rules. format picks the
 * step by the rule's type; for a combination it calls itself for the listed members and passes the
 * result of one to the next. One deadline covers all pattern replacements of a call, and a step
 * that cannot be carried out hands its text back unchanged. When rules are written, values the
 * type does not use are left out, and sortNo sets their place in the list.
 */
#include "engine/TextFormattingService.h"

#include "common/UnicodeText.h"
#include "engine/CompiledPattern.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"

namespace {

// Compares raw numbers, so it depends on the order of the enum: a type inserted between these two
// bounds would count as using values.
bool usesValues(qint64 type)
{
    return type >= int(TextFormattingType::StringReplace) && type <= int(TextFormattingType::InsertEachLine);
}

bool usesRegexFlag(qint64 type)
{
    return type == int(TextFormattingType::StringReplace);
}

// Plain search takes both values literally, so a backslash followed by n in value2 is inserted as
// those two characters. The regex path turns such escapes into control characters first. A pattern
// that does not compile leaves the text alone.
QString replaced(const TextFormatting& rule, const QString& text, const QDeadlineTimer& budget)
{
    if (!rule.useRegex) {
        // QString::replace would insert at every position for an empty search.
        if (rule.value1.isEmpty())
            return text;
        return QString(text).replace(rule.value1, rule.value2, Qt::CaseSensitive);
    }
    const std::unique_ptr<CompiledPattern> pattern = CompiledPattern::compile(rule.value1);
    if (!pattern)
        return text;
    // A refused template, and a pattern that could not finish in time,
    // leave the text as it is.
    CompiledPattern::Replacement replacement =
        pattern->replaceAll(text, TextFormattingService::unescaped(rule.value2), budget);
    return U_SUCCESS(replacement.status) ? std::move(replacement.text) : text;
}

} // namespace

QString TextFormattingService::format(const TextFormatting& rule, const QString& text) const
{
    // The time starts running here, once for the whole call. A combination with ten regex members
    // shares this one budget and does not get ten.
    return format(rule, text, QDeadlineTimer(CompiledPattern::stepBudget));
}

QString TextFormattingService::format(const TextFormatting& rule, const QString& text,
                                      const QDeadlineTimer& patternBudget) const
{
    // Holds the keys of the combinations being worked on right now, starting empty for each
    // outside call.
    QSet<QString> activeCombinations;
    return format(rule, text, patternBudget, activeCombinations);
}

QString TextFormattingService::format(const TextFormatting& rule, const QString& text,
                                      const QDeadlineTimer& patternBudget, QSet<QString>& activeCombinations) const
{
    // The type is stored as a plain number; one that matches no known type leaves the text as it
    // is.
    const std::optional<TextFormattingType> type = textFormattingTypeFromRaw(rule.type);
    if (!type)
        return text;
    switch (*type) {
    case TextFormattingType::StringReplace:
        return replaced(rule, text, patternBudget);
    case TextFormattingType::InsertBackAndForth:
        // Wraps the text once as a whole, whereas InsertEachLine wraps line by line.
        return rule.value1 + text + rule.value2;
    case TextFormattingType::InsertEachLine:
        return insertEachLine(text, rule.value1, rule.value2);
    case TextFormattingType::Lowercase:
        return convert(ConversionType::Lowercase, text);
    case TextFormattingType::Uppercase:
        return convert(ConversionType::Uppercase, text);
    case TextFormattingType::Halfwidth:
        return convert(ConversionType::Halfwidth, text);
    case TextFormattingType::Fullwidth:
        return convert(ConversionType::Fullwidth, text);
    case TextFormattingType::TabToSpace:
        return convert(ConversionType::TabToSpace, text);
    case TextFormattingType::SpaceToTab:
        return convert(ConversionType::SpaceToTab, text);
    case TextFormattingType::DeleteNewLines:
        return convert(ConversionType::DeleteNewLines, text);
    case TextFormattingType::Combination:
        return combine(rule, text, patternBudget, activeCombinations);
    }
    return text;
}

// Runs the members from left to right, each on the output of the one before. For "k1,k2" the rule
// k2 sees what k1 made, so the order of the keys can change the result.
QString TextFormattingService::combine(const TextFormatting& rule, const QString& text,
                                       const QDeadlineTimer& patternBudget, QSet<QString>& activeCombinations) const
{
    // Stops endless recursion. If A lists B and B lists A, the inner A returns its text untouched,
    // and B and the outer A go on with their remaining members.
    if (activeCombinations.contains(rule.key))
        return text;
    activeCombinations.insert(rule.key);
    QString result = text;
    const QStringList keys = rule.combination.split(QLatin1Char(','));
    for (const QString& key : keys) {
        // Members are read afresh: an edited member changes every
        // combination that lists it, a deleted one drops out.
        if (const std::shared_ptr<TextFormatting> member = TextFormattingDao::shared().findByKey(key))
            result = format(*member, result, patternBudget, activeCombinations);
    }
    // Removed again so that the set holds just the open path. A combination listed twice in a row
    // then runs both times; only one nested in itself is skipped.
    activeCombinations.remove(rule.key);
    return result;
}

QString TextFormattingService::convert(ConversionType type, const QString& text) const
{
    switch (type) {
    case ConversionType::Lowercase:
        return UnicodeText::toLower(text);
    case ConversionType::Uppercase:
        return UnicodeText::toUpper(text);
    case ConversionType::Halfwidth:
        // Without ICU's transform the text stays as it is rather than lost.
        return UnicodeText::toHalfwidth(text).value_or(text);
    case ConversionType::Fullwidth:
        return UnicodeText::toFullwidth(text).value_or(text);
    case ConversionType::TabToSpace:
        // A fixed four spaces per tab, with no alignment to tab stops. The copy is needed because
        // replace() edits in place and text is const.
        return QString(text).replace(QLatin1Char('\t'), QLatin1String("    "));
    case ConversionType::SpaceToTab:
        // Works from the left in groups of four: six spaces become a tab and two spaces, three
        // stay as they are.
        return QString(text).replace(QLatin1String("    "), QLatin1String("\t"));
    case ConversionType::DeleteNewLines:
        return UnicodeText::withoutLineTerminators(text);
    }
    return text;
}

QString TextFormattingService::insertEachLine(const QString& text, const QString& value1,
                                              const QString& value2) const
{
    QString result;
    const QStringList lines = UnicodeText::lines(text);
    for (const QString& line : lines) {
        result += value1;
        result += line;
        result += value2;
        // The last line gets a line break too. With value1 "> " and an empty value2, the lines a
        // and b become "> a", "> b" and a final line break, even if the text had none at its end.
        result += QLatin1Char('\n');
    }
    return result;
}

// Prepares the replacement template of a regex rule. Sequences not listed here, such as a
// backslash before d, and group references such as $1 pass through these steps untouched.
QString TextFormattingService::unescaped(const QString& text)
{
    QString result = text;
    // Built from a QChar because a Latin-1 literal holding just a zero character would be measured
    // as empty, and the escape would be deleted instead of replaced.
    result.replace(QLatin1String("\\0"), QString(QChar(u'\0')));
    result.replace(QLatin1String("\\t"), QLatin1String("\t"));
    result.replace(QLatin1String("\\n"), QLatin1String("\n"));
    result.replace(QLatin1String("\\r"), QLatin1String("\r"));
    result.replace(QLatin1String("\\\""), QLatin1String("\""));
    result.replace(QLatin1String("\\'"), QLatin1String("'"));
    result.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return result;
}

Results<TextFormatting> TextFormattingService::getTextFormattingList(bool includeHidden) const
{
    TextFormattingDao& dao = TextFormattingDao::shared();
    Results<TextFormatting> rules = dao.findAllSorted(u"sortNo", true);
    if (includeHidden)
        return rules;
    // Keeps the rules whose notDisplayList is false, that is, those not marked as hidden.
    return dao.filter(rules, TextFormatting::Predicate::notDisplayListEquals, false);
}

QList<TextFormattingTypeClass> TextFormattingService::getTypes() const
{
    QList<TextFormattingTypeClass> types;
    // Walks the raw numbers, so the list follows the order of the enum, and the values between the
    // two bounds must have no gaps.
    for (int raw = int(TextFormattingType::StringReplace); raw <= int(TextFormattingType::DeleteNewLines); ++raw) {
        const auto type = TextFormattingType(raw);
        types.append({type, qtTrId(textFormattingTypeDisplayKey(type))});
    }
    return types;
}

QList<ConversionClass> TextFormattingService::getConversionTypes() const
{
    QList<ConversionClass> conversions;
    for (int raw = int(ConversionType::Lowercase); raw <= int(ConversionType::DeleteNewLines); ++raw) {
        const auto type = ConversionType(raw);
        // The label is borrowed from the matching rule type, so a conversion and its rule type
        // carry the same name.
        conversions.append({type, qtTrId(textFormattingTypeDisplayKey(ruleTypeOf(type)))});
    }
    return conversions;
}

std::shared_ptr<TextFormatting> TextFormattingService::add(const QString& name, qint64 type, const QString& value1,
                                                           const QString& value2, bool useRegex,
                                                           bool notDisplayList, const QString& combination)
{
    TextFormattingDao& dao = TextFormattingDao::shared();
    const qint64 max = dao.getMaxValue(u"sortNo");
    auto rule = std::make_shared<TextFormatting>();
    rule->name = name;
    rule->type = type;
    // For a type without values the arguments are ignored and the fields keep their defaults. The
    // combination is stored whatever the type is.
    if (usesValues(type)) {
        rule->value1 = value1;
        rule->value2 = value2;
    }
    if (usesRegexFlag(type))
        rule->useRegex = useRegex;
    rule->notDisplayList = notDisplayList;
    rule->combination = combination;
    rule->sortNo = max + 1;
    dao.add(rule);
    return rule;
}

// Changes the given object in place and returns that same object, without writing to the store
// itself, so saving is up to the caller. A null rule comes straight back.
std::shared_ptr<TextFormatting> TextFormattingService::setValues(const std::shared_ptr<TextFormatting>& rule,
                                                                 const QString& name, qint64 type,
                                                                 const QString& value1, const QString& value2,
                                                                 bool useRegex, bool notDisplayList,
                                                                 const QString& combination) const
{
    if (!rule)
        return rule;
    rule->name = name;
    rule->type = type;
    // Unlike in add, the rule may carry values from its former type, so unused ones are cleared.
    // Going from StringReplace to Uppercase empties both values and turns useRegex off.
    rule->value1 = usesValues(type) ? value1 : QString();
    rule->value2 = usesValues(type) ? value2 : QString();
    rule->useRegex = usesRegexFlag(type) && useRegex;
    rule->notDisplayList = notDisplayList;
    rule->combination = combination;
    return rule;
}

void TextFormattingService::updateSortNo(const std::shared_ptr<TextFormatting>& rule, qint64 sortNo)
{
    if (!rule)
        return;
    rule->sortNo = sortNo;
    // Saves through the same DAO call as a new rule does.
    TextFormattingDao::shared().add(rule);
}

void TextFormattingService::createDefaultData()
{
    // Hidden rules count as well: one rule of any kind is enough to keep the defaults from being
    // added.
    if (TextFormattingDao::shared().findAll().count() != 0)
        return;
    const qint64 insertEachLine = int(TextFormattingType::InsertEachLine);
    const QString none;
    // The names are stored in the language of the first start.
    add(qtTrId("def.text-formatting1"), insertEachLine, QStringLiteral("> "), none, false, false, none);
    // Puts the marker before each line and nothing after it, so a line x becomes "// x".
    add(qtTrId("def.text-formatting2"), insertEachLine, QStringLiteral("// "), none, false, false, none);
    // Uses both values, so each line ends up between double quotes.
    add(qtTrId("def.text-formatting3"), insertEachLine, QStringLiteral("\""), QStringLiteral("\""), false, false,
        none);
}
