/*
 * Checks how a clip's text becomes a single list cell, a labelled list row and a menu title.
 * listCellText shows CR LF or LF as a backslash and an n, and cuts the result after 200
 * user-perceived characters. listRowText puts the label for the row's position in front of that,
 * and escapedTitle prepares text for a menu.
 */
#include "common/ListCellText.h"
#include "common/MenuTitle.h"
#include "support/GTestPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

struct CellCase {
    const char* name;
    QString text;
    QString shown;
};

void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class ListCellTextTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(ListCellTextTest, ShowsOneLineOfAtMost200Characters)
{
    EXPECT_EQ(listCellText(GetParam().text), GetParam().shown);
}

// These three samples take 8, 3 and 4 UTF-16 units but count as one character each. A cut made by
// code units would split them: 200 of the family emoji are 1600 units long.
const QString Emoji = u"👨‍👩‍👧"_s;
const QString Accented = u"e\u0301\u0302"_s;
const QString Flag = u"🇯🇵"_s;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ListCellTextTest, ::testing::Values(
    CellCase{"Empty", QString(), QString()},
    CellCase{"Breaks", u"a\r\nb\nc"_s, u"a\\nb\\nc"_s},
    CellCase{"LoneCrStays", u"a\rb"_s, u"a\rb"_s},
    CellCase{"LfCrIsTwoBreaks", u"a\n\r\nb"_s, u"a\\n\\nb"_s},
    CellCase{"OtherTerminatorsStay", u"a\u2028b\u2029c\u0085d"_s, u"a\u2028b\u2029c\u0085d"_s},
    CellCase{"Ascii250", QString(250, u'x'), QString(200, u'x')},
    CellCase{"Ascii200", QString(200, u'x'), QString(200, u'x')},
    CellCase{"Emoji200Whole", Emoji.repeated(200), Emoji.repeated(200)},
    CellCase{"Emoji201", Emoji.repeated(201), Emoji.repeated(200)},
    CellCase{"CombiningMarksAtTheCut", Accented.repeated(250), Accented.repeated(200)},
    CellCase{"FlagPairsAtTheCut", Flag.repeated(201), Flag.repeated(200)},
    // A break counts as the two characters it shows as.
    CellCase{"BreakAtTheCut", QString(199, u'x') + u"\r\nyz"_s, QString(199, u'x') + u"\\"_s},
    // A mark after a replaced break joins the shown "n", as it would in a
    // text that held "\n" itself.
    CellCase{"MarkAfterBreak", QString(198, u'x') + u"\n\u0301z"_s, QString(198, u'x') + u"\\n\u0301"_s},
    CellCase{"HtmlStaysText", u"<b>x</b>"_s, u"<b>x</b>"_s}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ListCellText, CutsALongTextOfManyLines)
{
    const QString huge = u"line\r\n"_s.repeated(200'000);
    // Each line shows as six characters, the four letters and the two of the replaced break. 33
    // lines make 198, which leaves room for two more letters.
    EXPECT_EQ(listCellText(huge), u"line\\n"_s.repeated(33) + u"li"_s);
}

// Rows count from 1 and take their labels from the 72 list labels. Row 73 has none left, but keeps
// the colon and the blank.
TEST(ListRowText, LabelsRowsUpTo72)
{
    EXPECT_EQ(listRowText(3, u"a\r\nb\nc"_s), u"3: a\\nb\\nc"_s);
    EXPECT_EQ(listRowText(10, u"t"_s), u"0: t"_s);
    EXPECT_EQ(listRowText(11, u"t"_s), u"a: t"_s);
    EXPECT_EQ(listRowText(37, u"t"_s), u"^1: t"_s);
    EXPECT_EQ(listRowText(72, u"t"_s), u"^z: t"_s);
    EXPECT_EQ(listRowText(73, u"t"_s), u": t"_s);
    // The label is not counted in the 200, and "%2" in a text stays text.
    EXPECT_EQ(listRowText(1, QString(250, u'%')), u"1: "_s + QString(200, u'%'));
    EXPECT_EQ(listRowText(1, u"%1 %2"_s), u"1: %1 %2"_s);
}

// In a Qt menu a single ampersand marks the mnemonic and a tab starts the shortcut column, so a
// title must hold neither unescaped if it is to show as plain text.
TEST(MenuTitle, DoublesAmpersandsAndTurnsTabsIntoBlanks)
{
    EXPECT_EQ(escapedTitle(u"Tom & Jerry"_s), u"Tom && Jerry"_s);
    EXPECT_EQ(escapedTitle(u"a\tCtrl+Q"_s), u"a Ctrl+Q"_s);
    EXPECT_EQ(escapedTitle(u"&&"_s), u"&&&&"_s);
    EXPECT_EQ(escapedTitle(QString()), QString());
}

} // namespace
