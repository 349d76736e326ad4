// The combination editor over the shared services on fakes: the entries of
// a stored combination, the rules offered, the list buttons, and what OK
// hands over.
#include "engine/AppServices.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "rule_managers/TextFormattingCombinationEditView.h"
#include "rule_managers/TextFormattingCombinationEditViewLogic.h"
#include "rule_managers/TextFormattingCombinationEditViewObsModel.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "support/SharedFakeServices.h"
#include "support/SheetRecorder.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;

// SetUp gives each test the same five rules: three ordinary ones (A, B and Hidden) and two
// combinations of type 999. A test calls open() first and, where it presses buttons, run() with a
// step that leaves the window closed at its end. What OK handed over is then read from reports.
class TextFormattingCombinationEditViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fakes.isStarted());
        // Tests compare whole lists, so the store must hold nothing but the rules added here.
        ASSERT_TRUE(TextFormattingDao::shared().deleteAll());
        TextFormattingService& service = fakes.services().textFormattingService;
        a = service.add(u"A"_s, 5, {}, {}, false, false, {});
        // The CR LF in this name shows how the lists print a break: as a backslash and an n, on
        // one row.
        b = service.add(u"B\r\nline"_s, 2, u"q"_s, u"q"_s, false, false, {});
        hidden = service.add(u"Hidden"_s, 4, {}, {}, false, true, {});
        other = service.add(u"Other combination"_s, 999, {}, {}, false, false, a->key);
        // A combination is kept as rule keys joined by commas. This one names A twice, so entries
        // that share a rule can be told apart.
        mine = service.add(u"Mine"_s, 999, {}, {}, false, false, a->key + u',' + b->key + u',' + a->key);
    }

    TextFormattingCombinationEditView& view() const { return *logic.contentView(); }
    TextFormattingCombinationEditViewObsModel& model() const { return *logic.obsModel(); }
    bool run(const std::function<void()>& step) { return runModalWithStep(logic.window(), &activation, step); }

    // The first figure of a report is 1 when OK hands back the very object the editor was opened
    // with. For a new combination both are null, which also gives 1.
    void open(const std::shared_ptr<TextFormatting>& rule)
    {
        logic.showWindow(rule);
        logic.cbCompleteEdit = [this, rule](const std::shared_ptr<TextFormatting>& r, const QString& name,
                                            const QString& combination) {
            reports << u"%1 %2 %3"_s.arg(r == rule).arg(name, combination);
        };
    }
    // Reads column 0 through the table's own model, so the texts compared are those the user sees.
    static QStringList cells(QTableView* table)
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, 0).data().toString();
        return texts;
    }
    QStringList entries() const { return cells(view().table1()); }
    void click(const char* key) { QTest::mouseClick(view().button(key), Qt::LeftButton); }
    // Both select helpers go through the model while buttons are clicked in the view, so the tests
    // also show that the two are connected.
    void selectEntry(int index) { model().listData1().select(model().listData1().at(index)); }
    void selectAvailable(int index) { model().listData2().select(model().listData2().at(index)); }

    SharedFakeServices fakes;
    FakeWindowActivation activation;
    // Members are destroyed in reverse order, so the editor goes before the activation and the
    // services declared above it.
    TextFormattingCombinationEditViewLogic logic;
    std::shared_ptr<TextFormatting> a, b, hidden, other, mine;
    QStringList reports;
    SheetRecorder sheets{[this] { return logic.window(); }};
};

TEST_F(TextFormattingCombinationEditViewLogicTest, AStoredCombinationRoundTripsWithItsRepeats)
{
    open(mine);
    EXPECT_EQ(logic.window()->windowTitle(), qtTrId("text-formatting-combination"));
    EXPECT_EQ(view().nameField()->text(), u"Mine"_s);
    EXPECT_EQ(entries(), (QStringList{u"A"_s, u"B\\nline"_s, u"A"_s}));
    // Each entry is a row of its own, named by its rule's key.
    const auto& rows = model().listData1().listData();
    // Two entries of one rule must be separate objects, or selecting or moving one could not be
    // told from the other.
    EXPECT_NE(rows[0], rows[2]);
    EXPECT_TRUE(rows[0]->key.startsWith(a->key + u'_'));
    // After the rule's key of 36 characters and the underscore come 36 more, which differ between
    // the two entries of A.
    EXPECT_EQ(rows[0]->key.size(), 36 + 1 + 36);
    EXPECT_NE(rows[0]->key, rows[2]->key);
    // The text is built from the rules' keys again, without the suffixes of the rows.
    EXPECT_EQ(logic.combination(), mine->combination);
    ASSERT_TRUE(run([&] { click("button.ok"); }));
    EXPECT_EQ(reports, QStringList{u"1 Mine "_s + mine->combination});
}

TEST_F(TextFormattingCombinationEditViewLogicTest, OnlyOrdinaryRulesAreOfferedHiddenOnesToo)
{
    open(mine);
    // Both combinations are missing, so a combination cannot be put inside another. The hidden
    // flag does not keep a rule out.
    EXPECT_EQ(cells(view().table2()), (QStringList{u"A"_s, u"B\\nline"_s, u"Hidden"_s}));
    EXPECT_TRUE(model().listData1().getSelectedItem() == nullptr);
    EXPECT_TRUE(model().listData2().getSelectedItem() == nullptr);
}

TEST_F(TextFormattingCombinationEditViewLogicTest, ADeletedRuleIsDroppedFromTheText)
{
    // The stored text still names B after this. Opening skips the key that finds no rule, and OK
    // then reports the text built from the two remaining entries.
    ASSERT_TRUE(TextFormattingDao::shared().deleteObject(b));
    open(mine);
    EXPECT_EQ(entries(), (QStringList{u"A"_s, u"A"_s}));
    ASSERT_TRUE(run([&] { click("button.ok"); }));
    EXPECT_EQ(reports, QStringList{u"1 Mine %1,%1"_s.arg(a->key)});
}

TEST_F(TextFormattingCombinationEditViewLogicTest, TheListButtonsBuildTheOrder)
{
    open(nullptr);
    ASSERT_TRUE(run([&] {
        click("<-"); // nothing chosen: nothing added
        click("->");
        click("button.up");
        // Index 2 of the available rules is Hidden and index 0 is A.
        selectAvailable(2);
        click("<-");
        click("<-"); // the same rule again, at once
        selectAvailable(0);
        click("<-");
        EXPECT_EQ(entries(), (QStringList{u"Hidden"_s, u"Hidden"_s, u"A"_s}));
        click("button.up"); // nothing selected in the entries
        selectEntry(2);
        // A climbs from 2 to 1 to 0 because the selection moves along with it; the third click
        // changes nothing.
        click("button.up");
        click("button.up");
        click("button.up"); // already first
        EXPECT_EQ(entries(), (QStringList{u"A"_s, u"Hidden"_s, u"Hidden"_s}));
        EXPECT_EQ(model().listData1().getSelectedIndex(), 0) << "the selection follows the entry";
        click("button.down");
        EXPECT_EQ(entries(), (QStringList{u"Hidden"_s, u"A"_s, u"Hidden"_s}));
        // Hidden is now last, so moving down does nothing and the removal leaves Hidden, A. With
        // no entry selected, the second removal click takes nothing more away.
        selectEntry(2);
        click("button.down"); // already last
        click("->");
        EXPECT_EQ(model().listData1().getSelectedItem(), nullptr) << "no entry selected after a removal";
        click("->");
        QTest::keyClicks(view().nameField()->field(), u"Built"_s);
        click("button.ok");
    }));
    EXPECT_EQ(reports, QStringList{u"1 Built %1,%2"_s.arg(hidden->key, a->key)});
}

TEST_F(TextFormattingCombinationEditViewLogicTest, ANameIsRequiredAnEmptyListIsNot)
{
    open(nullptr);
    bool openAfterRefusal = false;
    ASSERT_TRUE(run([&] {
        selectAvailable(0);
        click("<-");
        // With the name still empty, OK shows a sheet and leaves both the window and the entry in
        // place.
        click("button.ok");
        openAfterRefusal = logic.window()->isVisible();
        EXPECT_EQ(entries(), QStringList{u"A"_s}) << "kept";
        selectEntry(0);
        click("->");
        // One blank is enough for a name, so this time OK goes through although the list is empty.
        QTest::keyClicks(view().nameField()->field(), u" "_s);
        click("button.ok");
    }));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(sheets.messages, QStringList{u"Name: this field is required."_s});
    EXPECT_EQ(sheets.critical, 1);
    // After the 1 come three blanks: a separator, the name itself and a second separator before
    // the empty text.
    EXPECT_EQ(reports, QStringList{u"1   "_s}) << "a blank name and the empty text";
}

TEST_F(TextFormattingCombinationEditViewLogicTest, CancelEscapeAndCloseReportNothing)
{
    for (const auto& leave : std::vector<std::function<void()>>{
             [&] { click("button.cancel"); },
             [&] { QTest::keyClick(view().nameField()->field(), Qt::Key_Escape); },
             [&] { logic.window()->close(); }}) {
        // The same editor is opened again for each way out, so leaving must also make it ready for
        // the next opening.
        open(mine);
        ASSERT_TRUE(run([&] {
            // An entry is added first, so there is a change that could wrongly be reported.
            selectAvailable(0);
            click("<-");
            leave();
        }));
    }
    EXPECT_TRUE(reports.isEmpty());
    // Three openings must be matched by three closings, or hot keys would stay suspended.
    EXPECT_EQ(fakes.services().hotKeyService.suspension().openDialogs(), 0);
}

} // namespace
