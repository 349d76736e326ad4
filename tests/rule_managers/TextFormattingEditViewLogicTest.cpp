// The rule editor over the shared services on fakes: its form by type, the
// test, what OK hands over and what the manager then stores, the checks,
// and the ways out that report nothing.
#include "engine/AppServices.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "rule_managers/TextFormattingEditTextView.h"
#include "rule_managers/TextFormattingEditValueView.h"
#include "rule_managers/TextFormattingEditView.h"
#include "rule_managers/TextFormattingEditViewLogic.h"
#include "rule_managers/TextFormattingEditViewObsModel.h"
#include "rule_managers/TextFormattingViewLogic.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "support/SharedFakeServices.h"
#include "support/SheetRecorder.h"
#include "widgets/ListViewObsModel.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;
using Model = TextFormattingEditViewObsModel;

// What OK handed over, in one line.
struct Report {
    // Compares pointers, so it is also true when a new rule hands back null.
    bool sameRule = false;
    QString name;
    qint64 type = 0;
    QString value1;
    QString value2;
    bool useRegex = false;
    bool notDisplayList = false;
};

// Tests open the editor with open(), work it inside run() and read reports and sheets afterwards.
// Each step passed to run() leaves the window closed at its end, whether through OK, a way out or
// an explicit close().
class TextFormattingEditViewLogicTest : public ::testing::Test {
protected:
    // The store is not emptied here, so tests that look at it compare counts or take the last rule
    // instead of expecting a fixed list.
    void SetUp() override
    {
        ASSERT_TRUE(fakes.isStarted());
    }

    TextFormattingEditView& view() const { return *logic.contentView(); }
    Model& model() const { return *logic.obsModel(); }
    // The number of dialogs that currently hold the hot keys suspended. It must be back at 0 once
    // the editor has closed.
    int openDialogs() const { return fakes.services().hotKeyService.suspension().openDialogs(); }

    void open(const std::shared_ptr<TextFormatting>& rule = nullptr)
    {
        logic.showWindow(rule);
        logic.cbCompleteEdit = [this, rule](const std::shared_ptr<TextFormatting>& r, const QString& name,
                                            qint64 type, const QString& v1, const QString& v2, bool regex,
                                            bool hidden) {
            reports.push_back({r == rule, name, type, v1, v2, regex, hidden});
            // The callback comes before the window closes, so a receiver may still rely on the
            // open editor.
            EXPECT_TRUE(logic.window()->isVisible()) << "handed over while the editor is open";
        };
    }
    bool run(const std::function<void()>& step) { return runModalWithStep(logic.window(), &activation, step); }
    // Chooses the type as the user does, in the picker.
    void chooseType(qint64 type)
    {
        QComboBox* picker = view().typePicker();
        // Looks the type up by the number stored with the item, so the helper does not depend on
        // the order of the list. A missing type gives -1.
        const int index = picker->findData(type);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GE(index, 0);
        picker->setCurrentIndex(index);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so it is sent by hand.
        Q_EMIT picker->activated(index);
    }
    static void type(QWidget* field, const QString& text) { QTest::keyClicks(field, text); }
    void typeName(const QString& text) { type(view().nameField()->field(), text); }
    LosslessPlainTextEdit* value1() const { return view().valueView()->value1Editor(); }
    LosslessPlainTextEdit* value2() const { return view().valueView()->value2Editor(); }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    SharedFakeServices fakes;
    FakeWindowActivation activation;
    // Declared after the fakes and the activation, so it is destroyed before them.
    TextFormattingEditViewLogic logic;
    std::vector<Report> reports;
    SheetRecorder sheets{[this] { return logic.window(); }};
};

TEST_F(TextFormattingEditViewLogicTest, ANewRuleOpensAsAnEmptyReplacement)
{
    open();
    EXPECT_EQ(logic.window()->windowTitle(), qtTrId("text-formatting"));
    // Opening alone already counts the dialog; no modal run has started here.
    EXPECT_EQ(openDialogs(), 1);
    EXPECT_EQ(model().name(), QString());
    // Type 1, the replacement, is what a new rule starts with, and it is why the value section and
    // its regex switch are shown.
    EXPECT_EQ(model().type(), 1);
    QStringList items;
    // Pairs the number stored with each item with its text, so a label attached to the wrong type
    // would show up here.
    for (int i = 0; i < view().typePicker()->count(); ++i)
        items << u"%1 %2"_s.arg(view().typePicker()->itemData(i).toInt()).arg(view().typePicker()->itemText(i));
    EXPECT_EQ(items, (QStringList{u"1 Replace text"_s, u"2 Insert before and after"_s,
                                  u"3 Insert before and after each line"_s, u"4 Lower case"_s, u"5 Upper case"_s,
                                  u"6 Full-width to half-width"_s, u"7 Half-width to full-width"_s,
                                  u"8 Tabs to spaces"_s, u"9 Spaces to tabs"_s, u"10 Remove line breaks"_s}));
    EXPECT_EQ(view().typePicker()->currentIndex(), 0);
    EXPECT_FALSE(view().notDisplayListCheckBox()->isChecked());
    EXPECT_FALSE(view().valueView()->isHidden());
    EXPECT_FALSE(view().valueView()->useRegexCheckBox()->isChecked());
    EXPECT_EQ(logic.window()->defaultButton(), view().okButton());
    EXPECT_EQ(logic.window()->cancelButton(), view().cancelButton());
}

// The value section by type: shown or not, its labels, the regex switch.
struct TypeCase {
    qint64 type;
    // Whether the value section is shown. When it is not, the labels below are null and must not
    // be read.
    bool values;
    const char* label1;
    const char* label2;
    // Whether the regex switch is shown within the value section; among these cases that holds for
    // type 1.
    bool regex;
};

// GoogleTest uses this to print the parameter when a test fails; otherwise it would dump the bytes
// of the struct.
void PrintTo(const TypeCase& c, std::ostream* out) { *out << "type " << c.type; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base.
class Sections : public TextFormattingEditViewLogicTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(Sections, FollowTheTypeChosen)
{
    const TypeCase& c = GetParam();
    open();
    chooseType(c.type);
    EXPECT_EQ(model().type(), c.type);
    EXPECT_EQ(logic.isValueType(), c.values);
    // isHidden() gives the widget's own state, while isVisible() would also depend on its parents
    // being on screen.
    EXPECT_EQ(!view().valueView()->isHidden(), c.values);
    // A type without values has no labels to compare, and the state of the switch inside a hidden
    // section does not matter.
    if (c.values) {
        EXPECT_EQ(view().valueView()->value1Label()->text(), qtTrId(c.label1));
        EXPECT_EQ(view().valueView()->value2Label()->text(), qtTrId(c.label2));
        EXPECT_EQ(!view().valueView()->useRegexCheckBox()->isHidden(), c.regex);
    }
    EXPECT_FALSE(view().textView()->isHidden()) << "the test is always there";
}

INSTANTIATE_TEST_SUITE_P(
    Types, Sections,
    ::testing::Values(TypeCase{1, true, "text-formatting-before-replace", "text-formatting-after-replace", true},
                      TypeCase{2, true, "text-formatting-first", "text-formatting-last", false},
                      TypeCase{3, true, "text-formatting-first", "text-formatting-last", false},
                      TypeCase{4, false, nullptr, nullptr, false}, TypeCase{7, false, nullptr, nullptr, false},
                      TypeCase{10, false, nullptr, nullptr, false}));

// Typed for one type, stored as another: OK hands everything over as the
// form holds it; the manager stores what the type uses.
struct StoreCase {
    const char* name;
    // The type chosen just before OK, after the values have been typed under type 1.
    qint64 finalType;
    // Whether the regex switch is clicked; the stored flag can still be false when the final type
    // has no use for it.
    bool regex;
    // The fields expected in the store. Its sameRule is not compared, and notDisplayList is
    // checked as true directly because the box is clicked in each case.
    Report stored;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

// Joins the editor to a real manager, so the test covers the way from the form through
// didCompleteNew() to the stored rule.
class StoredFields : public TextFormattingEditViewLogicTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoredFields, KeepWhatTheTypeUses)
{
    const StoreCase& c = GetParam();
    TextFormattingViewLogic manager;
    manager.showWindow();
    open();
    // Replaces the callback set by open(), so reports stays empty and the result has to be read
    // from the store. The manager is held by reference and lives as long as this test body.
    logic.cbCompleteEdit = [&](auto&&... values) { manager.didCompleteNew(values...); };
    ASSERT_TRUE(run([&] {
        // Values and switch are set while the type is still 1, because a later type may hide them.
        // Choosing the final type afterwards shows which of them survive.
        typeName(u"rule"_s);
        type(value1(), u"a"_s);
        type(value2(), u"b"_s);
        if (c.regex)
            click(view().valueView()->useRegexCheckBox());
        view().notDisplayListCheckBox()->setFocus();
        click(view().notDisplayListCheckBox());
        chooseType(c.finalType);
        click(view().okButton());
    }));
    EXPECT_TRUE(sheets.messages.isEmpty());
    // The new rule gets the highest sort number, so it is the last one in this order whatever was
    // stored before.
    const auto rules = TextFormattingDao::shared().findAllSorted(u"sortNo", true).toVector();
    // back() on an empty list would be undefined, so the test stops here if nothing was stored.
    ASSERT_FALSE(rules.empty());
    const TextFormatting& rule = *rules.back();
    EXPECT_EQ(rule.name, c.stored.name);
    EXPECT_EQ(rule.type, c.stored.type);
    // For type 5 the typed "a" and "b" are dropped and both values are stored empty; for type 2
    // they are kept.
    EXPECT_EQ(rule.value1, c.stored.value1);
    EXPECT_EQ(rule.value2, c.stored.value2);
    // In the case of type 2 the switch was on in the form, yet false is stored, because an
    // insertion does not use it.
    EXPECT_EQ(rule.useRegex, c.stored.useRegex);
    EXPECT_TRUE(rule.notDisplayList);
    EXPECT_EQ(rule.combination, QString());
    EXPECT_EQ(manager.obsModel()->listData().back()->key, rule.key) << "listed at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Types, StoredFields,
    ::testing::Values(StoreCase{"ReplaceByRegex", 1, true, {false, u"rule"_s, 1, u"a"_s, u"b"_s, true, true}},
                      StoreCase{"InsertKeepsValuesNotRegex", 2, true,
                                {false, u"rule"_s, 2, u"a"_s, u"b"_s, false, true}},
                      StoreCase{"EachLine", 3, false, {false, u"rule"_s, 3, u"a"_s, u"b"_s, false, true}},
                      StoreCase{"UpperCaseKeepsNoValues", 5, true, {false, u"rule"_s, 5, {}, {}, false, true}},
                      StoreCase{"DeleteNewLines", 10, false, {false, u"rule"_s, 10, {}, {}, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the stored fields: the editor does not clear what the type ignores. Type 4
// uses neither value nor regex, but both arrive in the report, and dropping them is left to the
// manager.
TEST_F(TextFormattingEditViewLogicTest, OkHandsOverWhatTheFormHoldsWhateverTheType)
{
    open();
    ASSERT_TRUE(run([&] {
        typeName(u"  "_s);
        type(value1(), u"x"_s);
        click(view().valueView()->useRegexCheckBox());
        chooseType(4);
        click(view().okButton());
    }));
    // The entries are indexed below, so the test has to stop if there is no report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].sameRule) << "none for a new rule";
    EXPECT_EQ(reports[0].name, u"  "_s) << "blanks are a name";
    EXPECT_EQ(reports[0].type, 4);
    EXPECT_EQ(reports[0].value1, u"x"_s);
    EXPECT_TRUE(reports[0].useRegex);
    EXPECT_FALSE(logic.window()->isVisible());
    EXPECT_EQ(openDialogs(), 0);
}

// Values a plain-text editor would change on the way back: a no-break
// space, CR LF, and markup.
TEST_F(TextFormattingEditViewLogicTest, AStoredRuleRoundTripsUnchanged)
{
    // Qt's toPlainText() turns a no-break space into an ordinary one, which would make this rule
    // replace a space by a space.
    const auto rule = fakes.services().textFormattingService.add(u"NBSP → space"_s, 1, u"\u00A0"_s, u"<b>x</b>"_s,
                                                                 false, true, {});
    // A text document keeps a break as a single character, so the CR would be lost if the value
    // were read back from it.
    const auto crlf = fakes.services().textFormattingService.add(u"CR LF → LF"_s, 1, u"\r\n"_s, u"\n"_s, false,
                                                                 false, {});
    for (const auto& stored : {rule, crlf}) {
        reports.clear();
        // Each rule gets an editor of its own with its own callback; the fixture's editor is not
        // used here.
        TextFormattingEditViewLogic editor;
        editor.showWindow(stored);
        editor.cbCompleteEdit = [&](const std::shared_ptr<TextFormatting>& r, const QString& name, qint64 t,
                                    const QString& v1, const QString& v2, bool regex, bool hidden) {
            reports.push_back({r == stored, name, t, v1, v2, regex, hidden});
        };
        EXPECT_EQ(editor.contentView()->valueView()->value1Editor()->text(), stored->value1);
        EXPECT_EQ(editor.contentView()->valueView()->value2Editor()->text(), stored->value2);
        // Checked on the second value, since the first holds a no-break space that toPlainText()
        // does not give back. The tags must come out as typed characters.
        EXPECT_EQ(editor.contentView()->valueView()->value2Editor()->toPlainText(), stored->value2)
            << "shown as text, not as markup";
        ASSERT_TRUE(runModalWithStep(editor.window(), &activation,
                                     [&] { click(editor.contentView()->okButton()); }));
        // One report per round, as the list is cleared at the top of the loop.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].sameRule);
        EXPECT_EQ(reports[0].name, stored->name);
        EXPECT_EQ(reports[0].type, 1);
        EXPECT_EQ(reports[0].value1, stored->value1);
        EXPECT_EQ(reports[0].value2, stored->value2);
        EXPECT_EQ(reports[0].notDisplayList, stored->notDisplayList);
    }
}

// "->": the rule as the form holds it, on the sample.
struct TestCase {
    const char* name;
    qint64 type;
    QString value1;
    QString value2;
    // Clicked for type 1 only, where the switch is shown.
    bool regex;
    QString sample;
    QString result;
};

void PrintTo(const TestCase& c, std::ostream* out) { *out << c.name; }

// Presses the test button and leaves without OK, so the result must come from the form and not
// from a stored rule.
class Tests : public TextFormattingEditViewLogicTest, public ::testing::WithParamInterface<TestCase> {};

TEST_P(Tests, ApplyTheFormToTheSampleAndStoreNothing)
{
    const TestCase& c = GetParam();
    // Counted before the editor opens and compared at the end, as the store may already hold
    // rules.
    const qint64 storedRules = TextFormattingDao::shared().findAll().count();
    open();
    ASSERT_TRUE(run([&] {
        typeName(u"test"_s);
        // The type comes first here, so the values are typed into the fields as that type shows
        // them.
        chooseType(c.type);
        if (c.type == 1 && c.regex)
            click(view().valueView()->useRegexCheckBox());
        type(value1(), c.value1);
        type(value2(), c.value2);
        // A break cannot be typed by keyClicks; the sample comes through the
        // model, which the editor shows.
        model().setTest1(c.sample);
        // Makes sure the break in the sample has reached the editor unchanged before the button is
        // pressed.
        EXPECT_EQ(view().textView()->test1Editor()->text(), c.sample);
        click(view().textView()->testButton());
        // Leaves without OK; the result is still in the model after closing.
        logic.window()->close();
    }));
    // The result is checked in the model and again in the editor, so a broken link between them
    // fails the second check.
    EXPECT_EQ(model().test2(), c.result);
    EXPECT_EQ(view().textView()->test2Editor()->text(), c.result);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(TextFormattingDao::shared().findAll().count(), storedRules);
}

// In "banana" each of the three a's becomes b, giving b b n b n b. In "a12b3" the group takes 12
// and then 3, and $1 puts each back between the brackets. By lines, "a\nb" gains a break after b
// although the sample ends without one.
INSTANTIATE_TEST_SUITE_P(
    Samples, Tests,
    ::testing::Values(TestCase{"Brackets", 2, u"["_s, u"]"_s, false, u"abc"_s, u"[abc]"_s},
                      TestCase{"Banana", 1, u"a"_s, u"b"_s, false, u"banana"_s, u"bbnbnb"_s},
                      TestCase{"Groups", 1, u"(\\d+)"_s, u"<$1>"_s, true, u"a12b3"_s, u"a<12>b<3>"_s},
                      TestCase{"EachLine", 3, u"> "_s, QString(), false, u"a\nb"_s, u"> a\n> b\n"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// What OK and "->" refuse, with the sheet; both leave the form as it was.
struct CheckCase {
    const char* name;
    QString typedName;
    qint64 type;
    bool regex;
    QString value1;
    // The sheets expected from one press of a button. An empty list means that both the test and
    // OK go through.
    QStringList sheets;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// Test and OK must apply the same checks, so each case presses both and expects the same answer
// from each.
class Checks : public TextFormattingEditViewLogicTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Checks, RefuseWithASheetOnOkAndOnTest)
{
    const CheckCase& c = GetParam();
    open();
    bool openAfterOk = false;
    ASSERT_TRUE(run([&] {
        typeName(c.typedName);
        // The switch is clicked while the type is still 1, since another type hides it. That is
        // how it can be left on for an insertion.
        if (c.regex)
            click(view().valueView()->useRegexCheckBox());
        type(value1(), c.value1);
        chooseType(c.type);
        // A marker in the result field: a refused test must not overwrite it.
        model().setTest2(u"kept"_s);
        click(view().textView()->testButton());
        click(view().okButton());
        openAfterOk = logic.window()->isVisible();
        // A refused OK leaves the window open, and the modal run would not end unless it is closed
        // here.
        if (openAfterOk)
            logic.window()->close();
    }));
    // One sheet from the test button and one from OK.
    QStringList twice = c.sheets;
    twice += c.sheets;
    EXPECT_EQ(sheets.messages, twice);
    EXPECT_EQ(sheets.critical, twice.size());
    EXPECT_EQ(openAfterOk, !c.sheets.isEmpty());
    // OK reports exactly once when it is accepted and not at all when it is refused.
    EXPECT_EQ(reports.size(), c.sheets.isEmpty() ? 1u : 0u);
    // An accepted test writes its own result over the marker, so the marker is looked at after a
    // refusal only.
    if (!c.sheets.isEmpty()) {
        EXPECT_EQ(model().test2(), u"kept"_s);
    }
}

// A lone "(" does not compile as a regular expression but is an ordinary character in a plain
// search. With both the name and the pattern wrong, one sheet about the name appears. For type 2
// the pattern is not checked even with the switch on.
INSTANTIATE_TEST_SUITE_P(
    Cases, Checks,
    ::testing::Values(
        CheckCase{"EmptyName", QString(), 1, false, u"a"_s, {u"Name: this field is required."_s}},
        CheckCase{"RegexThatDoesNotCompile", u"r"_s, 1, true, u"("_s,
                  {u"Find: this is not a valid regular expression."_s}},
        CheckCase{"EmptyNameIsToldFirst", QString(), 1, true, u"("_s, {u"Name: this field is required."_s}},
        CheckCase{"ParenthesisFoundLiterally", u"r"_s, 1, false, u"("_s, {}},
        CheckCase{"RegexSwitchLeftOnForAnInsertion", u"r"_s, 2, true, u"("_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways out that report nothing, after a test.
using Exit = std::pair<const char*, std::function<void(TextFormattingEditViewLogic&)>>;

// Each parameter is a name and an action that gets the editor and has to close its window.
class Exits : public TextFormattingEditViewLogicTest, public ::testing::WithParamInterface<Exit> {};

TEST_P(Exits, ReportNothing)
{
    open();
    ASSERT_TRUE(run([&] {
        typeName(u"rule"_s);
        // Running the test first shows that its result is not taken for an edit to report on
        // leaving.
        click(view().textView()->testButton());
        GetParam().second(logic);
    }));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(logic.window()->isVisible());
    // Each way out must release the hot keys just as OK does.
    EXPECT_EQ(openDialogs(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Exits,
    ::testing::Values(Exit{"Cancel",
                           [](TextFormattingEditViewLogic& l) {
                               QTest::mouseClick(l.contentView()->cancelButton(), Qt::LeftButton);
                           }},
                      Exit{"Escape",
                           [](TextFormattingEditViewLogic& l) {
                               QTest::keyClick(l.contentView()->nameField()->field(), Qt::Key_Escape);
                           }},
                      Exit{"TitleBarClose", [](TextFormattingEditViewLogic& l) { l.window()->close(); }}),
    [](const auto& info) { return std::string(info.param.first); });

// The key goes to the line edit, not to the button, so the field must not keep Return to itself.
TEST_F(TextFormattingEditViewLogicTest, ReturnInTheNameFieldIsOk)
{
    open();
    ASSERT_TRUE(run([&] {
        typeName(u"by return"_s);
        QTest::keyClick(view().nameField()->field(), Qt::Key_Return);
    }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, u"by return"_s);
}

} // namespace
