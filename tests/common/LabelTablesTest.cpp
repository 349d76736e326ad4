/*
 * Checks the tables that tie a position in a menu or list to its label and key code, and
 * menuKeyLabel, which works out a label from a position. The tables are indexed from 0, while
 * menuKeyLabel counts positions from 1.
 */
#include "common/LabelTables.h"
#include "support/GTestPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(LabelTables, MenuLabelsAreDigitsThenLetters)
{
    QString all;
    for (QLatin1StringView label : MENU_LABELS)
        all += label;
    EXPECT_EQ(all, QStringLiteral("1234567890abcdefghijklmnopqrstuvwxyz"));
}

// The list table holds the 36 menu labels twice, plain and then with a caret. Label i therefore
// returns at i + 36, which puts ^1 at index 36 and ^z at 71.
TEST(LabelTables, ListLabelsRepeatTheMenuLabelsWithCtrlsSign)
{
    for (size_t i = 0; i < MENU_LABELS.size(); ++i) {
        EXPECT_EQ(LIST_LABELS[i], MENU_LABELS[i]);
        EXPECT_EQ(QString(LIST_LABELS[i + 36]), QLatin1Char('^') + QString(MENU_LABELS[i]));
    }
    EXPECT_EQ(LIST_LABELS[36], QLatin1StringView("^1"));
    EXPECT_EQ(LIST_LABELS[71], QLatin1StringView("^z"));
}

TEST(LabelTables, KeyCodesAreTheUsKeyboardsPositionsOfTheLabels)
{
    // Xorg's evdev keycodes run along each row of a US keyboard.
    const std::pair<const char*, quint32> rows[] = {
        {"1234567890", 10}, {"qwertyuiop", 24}, {"asdfghjkl", 38}, {"zxcvbnm", 52}};
    // Built from the rows above, so that the expected codes don't come from the table under test:
    // e, third in the row that starts at 24, gets 26.
    QHash<QChar, quint32> codeOf;
    for (const auto& [keys, first] : rows) {
        const QString row = QString::fromLatin1(keys);
        for (qsizetype i = 0; i < row.size(); ++i)
            codeOf.insert(row.at(i), first + quint32(i));
    }
    for (size_t i = 0; i < MENU_LABELS.size(); ++i)
        EXPECT_EQ(LIST_KEY_CODES[i], codeOf.value(MENU_LABELS[i].front())) << MENU_LABELS[i].data();
}

struct MenuKeyCase {
    int position;
    const char* label;
};

class MenuKeyLabelTest : public ::testing::TestWithParam<MenuKeyCase> {};

TEST_P(MenuKeyLabelTest, CyclesThroughTheThirtySixLabels)
{
    EXPECT_EQ(menuKeyLabel(GetParam().position), QString::fromLatin1(GetParam().label));
}

// The labels repeat after 36 positions, so 37 gives 1 again. Position 0 wraps backwards to z, the
// label before 1.
INSTANTIATE_TEST_SUITE_P(Positions, MenuKeyLabelTest,
                         ::testing::Values(MenuKeyCase{1, "1"}, MenuKeyCase{9, "9"}, MenuKeyCase{10, "0"},
                                           MenuKeyCase{11, "a"}, MenuKeyCase{36, "z"}, MenuKeyCase{37, "1"},
                                           MenuKeyCase{72, "z"}, MenuKeyCase{73, "1"},
                                           MenuKeyCase{0, "z"}),
                         [](const auto& info) { return "position" + std::to_string(info.param.position); });

} // namespace
