// The colour text: its written form, and one table of texts as the colour
// tab applies them and as the colour-text dialog checks them.
#include "preferences/ColorText.h"

#include "preferences/ColorValueViewLogic.h"
#include "preferences/TabColorView.h"
#include "support/ColorTabHarness.h"
#include "support/QtPrinters.h"
#include "support/TestSettings.h"
#include "widgets/ModalWindow.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

// The eight default colours in the order the text lists them, lower case, each line ended by a
// line feed, the last one too.
const QString DefaultsWritten = u"f7e397\n753f3c\nfaedb8\n753f3c\nff8040\nffac84\nff8040\nffffff\n"_s;

QString joined(const QStringList& lines, const QString& separator)
{
    return lines.join(separator);
}

TEST(ColorTextWrittenTest, WithNothingStoredIsTheDefaultsEachEndedByALineFeed)
{
    TestSettings settings;
    EXPECT_EQ(ColorText::makeColorString(), DefaultsWritten);
    // Eight lines of six digits and a line feed: 8 x 7 = 56.
    EXPECT_EQ(ColorText::makeColorString().size(), 56);
    EXPECT_EQ(QString(ColorText::COLOR_STRING_FORMAT).size(), 24);
}

TEST(ColorTextWrittenTest, TakesEachTextAsStoredAndTheDefaultWhereNoneIs)
{
    TestSettings settings;
    settings.store()->setValue(Settings::COLOR_BORDER.key, u"AbCdEf"_s);
    // Writing does not check what is stored: "#zz" is no colour, yet it comes out unchanged as the
    // last line, just as the mixed case of "AbCdEf" is kept in the fifth.
    settings.store()->setValue(Settings::COLOR_SELECTED_TEXT.key, u"#zz"_s);
    EXPECT_EQ(ColorText::makeColorString(),
              u"f7e397\n753f3c\nfaedb8\n753f3c\nAbCdEf\nffac84\nff8040\n#zz\n"_s);
}

// ---- one table: the text, what the tab does with it, what the dialog says ----

enum class Tab { Stores, Silent, Sheet };
// Required is for a text that is empty as given; ReadFail covers both a wrong number of lines and
// a bad line, which the tab tells apart.
enum class Dialog { Accepts, ReadFail, Required };

struct TextCase {
    const char* name;
    QString text;
    Tab tab;
    Dialog dialog;
    // Compared only for Tab::Stores; in the other cases the keys must still hold what they held
    // before.
    QStringList stored = {}; // what the eight keys hold when the tab stores
};

// Found by GoogleTest through the parameter's namespace, so a failure shows the case's name
// instead of the raw bytes.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

const QStringList Defaults = defaultTexts();
// Built from Defaults, so it must stay below it: objects at namespace scope in one file are
// initialised from top to bottom.
const QStringList Upper = upperCase(Defaults);
// Line i of the defaults replaced.
QStringList withLine(int i, const QString& line)
{
    // Works on a copy and counts from 0, so withLine(2, ...) replaces the third line.
    QStringList lines = Defaults;
    lines[i] = line;
    return lines;
}

class ColorTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ColorTexts, AreAppliedByTheTabAndCheckedByTheDialogAlike)
{
    const TextCase& c = GetParam();
    const ColorText::Reading reading = ColorText::read(c.text);
    // The expected fault follows from the tab's column: a bad line brings up a sheet, a wrong line
    // count is passed over in silence.
    const ColorText::Reading::Fault fault = c.tab == Tab::Stores ? ColorText::Reading::None
        : c.tab == Tab::Sheet                                    ? ColorText::Reading::BadLine
                                                                 : ColorText::Reading::LineCount;
    EXPECT_EQ(reading.fault, fault);

    ColorTabHarness h;
    // The tab's wells have stored the defaults in capitals.
    ASSERT_EQ(ColorTabHarness::storedTexts(), Upper);
    h.tab().applyColorString(c.text);
    // The keys start in capitals, so a lower-case text that was applied can be told from one that
    // was ignored.
    EXPECT_EQ(ColorTabHarness::storedTexts(), c.tab == Tab::Stores ? c.stored : Upper);
    EXPECT_EQ(h.sheets.messages,
              c.tab == Tab::Sheet ? QStringList{qtTrId("msg.conf-color-read-fail")} : QStringList());
    // Each sheet that came up was a critical one.
    EXPECT_EQ(h.sheets.critical, int(h.sheets.messages.size()));

    // The same recorder serves the tab and the dialog, so the tab's message must go before the
    // dialog is checked.
    h.sheets.messages.clear();
    ColorValueViewLogic dialog;
    dialog.showWindow(ColorValueViewLogic::ViewTypes::readValue, c.text);
    QStringList handed;
    dialog.cbComplete = [&](const QString& text) { handed.append(text); };
    // The recorder has to know the dialog's window before OK is tapped, as the sheets now belong
    // to that window and no longer to the tab's.
    h.sheetWindow = dialog.window();
    dialog.tapOk();
    switch (c.dialog) {
    case Dialog::Accepts:
        EXPECT_EQ(handed, QStringList{c.text}) << "as given, line breaks and all";
        EXPECT_EQ(h.sheets.messages, QStringList());
        break;
    case Dialog::ReadFail:
        EXPECT_EQ(handed, QStringList());
        EXPECT_EQ(h.sheets.messages, QStringList{qtTrId("msg.conf-color-read-fail")});
        break;
    case Dialog::Required:
        EXPECT_EQ(handed, QStringList());
        EXPECT_EQ(h.sheets.messages, QStringList{qtTrId("msg.validation.required").arg(qtTrId("color-shceme"))});
        break;
    }
    // No modal run takes place here, so closing is read from the window's on-close handler: it is
    // gone after an accepted text and still set after a refused one.
    EXPECT_EQ(dialog.window()->hasOnClose(), c.dialog != Dialog::Accepts) << "closed only once accepted";
}

// One line short, so that an empty line put between them makes the count right and the content
// wrong.
const QStringList SevenLines = Defaults.mid(0, 7);

// Breaks, vertical tabs and form feeds are dropped at the ends, blanks are not. The count is
// judged before the lines: 4 + 1 + 4 lines are nine, a count fault, while 3 + 1 + 4 are eight with
// an empty fourth, a bad line. Inside the text a vertical tab breaks nothing, so 2 + 6 lines
// joined by one are only seven. Three blanks are one line, hence silent in the tab, and not empty,
// hence ReadFail in the dialog. The names become test names and must be unique, with letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorTexts,
    ::testing::Values(
        TextCase{"TheExport", DefaultsWritten, Tab::Stores, Dialog::Accepts, Defaults},
        TextCase{"WithoutItsLastLineFeed", DefaultsWritten.chopped(1), Tab::Stores, Dialog::Accepts, Defaults},
        TextCase{"InsideExtraBreaks", u"\n\r\n\u2029\u0085"_s + DefaultsWritten + u"\n\n\r\u2028"_s, Tab::Stores,
                 Dialog::Accepts, Defaults},
        TextCase{"VerticalTabsAndFormFeedsAtTheEnds", u"\v\f"_s + DefaultsWritten + u"\f\v"_s, Tab::Stores,
                 Dialog::Accepts, Defaults},
        TextCase{"WithCrLf", joined(Defaults, u"\r\n"_s) + u"\r\n"_s, Tab::Stores, Dialog::Accepts, Defaults},
        TextCase{"InCapitals", joined(Upper, u"\n"_s), Tab::Stores, Dialog::Accepts, Upper},
        TextCase{"InBothCases", joined(withLine(2, u"FaEdB8"_s), u"\n"_s), Tab::Stores, Dialog::Accepts,
                 withLine(2, u"FaEdB8"_s)},
        TextCase{"EightLinesWithAnEmptyOneBetweenAreNine",
                 joined(Defaults.mid(0, 4) + QStringList{QString()} + Defaults.mid(4), u"\n"_s), Tab::Silent,
                 Dialog::ReadFail},
        TextCase{"SevenLinesWithAnEmptyOneBetweenAreEightWithABadOne",
                 joined(SevenLines.mid(0, 3) + QStringList{QString()} + SevenLines.mid(3), u"\n"_s), Tab::Sheet,
                 Dialog::ReadFail},
        TextCase{"ANumberSign", joined(withLine(0, u"#f7e397"_s), u"\n"_s), Tab::Sheet, Dialog::ReadFail},
        TextCase{"ABlankInFront", joined(withLine(3, u" 753f3c"_s), u"\n"_s), Tab::Sheet, Dialog::ReadFail},
        TextCase{"ABlankAtTheEndOfTheLastLine", DefaultsWritten.chopped(1) + u" "_s, Tab::Sheet,
                 Dialog::ReadFail},
        TextCase{"FiveDigits", joined(withLine(7, u"fffff"_s), u"\n"_s), Tab::Sheet, Dialog::ReadFail},
        TextCase{"ATabInside", joined(withLine(4, u"ff\t040"_s), u"\n"_s), Tab::Sheet, Dialog::ReadFail},
        TextCase{"NoHexadecimalDigit", joined(withLine(5, u"ffac8g"_s), u"\n"_s), Tab::Sheet, Dialog::ReadFail},
        TextCase{"AVerticalTabBetweenLinesBreaksNone",
                 joined(Defaults.mid(0, 2), u"\n"_s) + u"\v"_s + joined(Defaults.mid(2), u"\n"_s), Tab::Silent,
                 Dialog::ReadFail},
        TextCase{"LineBreaksOnly", u"\n\r\n\u2028\n"_s, Tab::Silent, Dialog::ReadFail},
        TextCase{"BlanksOnly", u"   "_s, Tab::Silent, Dialog::ReadFail},
        TextCase{"Empty", QString(), Tab::Silent, Dialog::Required}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
