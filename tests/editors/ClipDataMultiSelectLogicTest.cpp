/*
 * Tests the dialog that joins or deletes several history entries at once, driven through its
 * table, buttons and separator editor over faked services. A test stores texts, builds the dialog
 * with showWindow, selects rows and clicks a button. The keys of the selected rows reach the
 * model, the texts come from the store, and the outcome is read from the fake pasteboard, the
 * recorded sheets and the store itself. Storing has to come before showWindow, since that call
 * fills the list. Tests on reading costs watch the counters of the cell previews.
 */
#include "common/ListCellText.h"
#include "editors/ClipDataMultiSelectLogic.h"
#include "editors/ClipDataMultiSelectView.h"
#include "editors/ClipDataMultiSelectViewObsModel.h"
#include "editors/ClipDataPreviews.h"
#include "engine/AppServices.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "support/DialogHarness.h"
#include "support/GTestPrinters.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The multiple selection over the shared services, with a history of the
// given texts, the first the newest.
class ClipDataMultiSelectLogicTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.fakes.isStarted()); }

    // Adds all the texts within one write call. The assertion ends this function alone on a
    // failure: a test that called it, or open(), still goes on to its next line.
    void store(const QStringList& newestFirst)
    {
        ClipBoardDao& dao = ClipBoardDao::shared();
        const QDateTime newest = QDateTime::currentDateTime();
        ASSERT_TRUE(dao.write([&] {
            for (qsizetype i = 0; i < newestFirst.size(); ++i) {
                auto entry = std::make_shared<ClipBoard>();
                entry->clipData = newestFirst[i];
                // Each entry is one second older than the one before, so three texts get now, now
                // - 1 s and now - 2 s. With equal dates the sort by createDate would not fix their
                // order, and the row numbers used by the tests would mean nothing.
                entry->createDate = newest.addSecs(-i);
                dao.add(entry);
            }
        }));
    }
    void open(const QStringList& newestFirst)
    {
        store(newestFirst);
        logic.showWindow();
    }

    ClipDataMultiSelectView& view() const { return *logic.contentView(); }
    ClipDataMultiSelectViewObsModel& model() const { return *logic.obsModel(); }
    // Takes the key from the model's list, so it stays available after the entry itself has been
    // deleted from the store.
    QString keyAt(int row) const { return model().listData()[size_t(row)].key; }
    // Selects the rows in the table, as a click with Ctrl would.
    void selectRows(std::initializer_list<int> rows)
    {
        // Select without Clear adds to what is already selected, so calls accumulate, and the
        // order of the calls is the order of the picks. Rows widens the index in column 0 to its
        // whole row.
        QItemSelectionModel* selection = view().table()->selectionModel();
        for (int row : rows)
            selection->select(view().table()->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Asks the table's model for the display text, as painting does. This can make the previews
    // read the store, so a call counts towards readCount().
    QString cell(int row) const
    {
        QAbstractItemModel* rows = view().table()->model();
        return rows->data(rows->index(row, 0)).toString();
    }
    // Reads the store directly and not the dialog's list, so a test can tell a deleted entry from
    // a row that merely went away. The false asks for descending dates, the newest first.
    static QStringList history()
    {
        QStringList texts;
        for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
            texts << entry->clipData;
        return texts;
    }
    const QStringList& pasted() const { return h.fakes.platform.pasteboard.writes(); }

    // Declared before the logic, so the services exist when the logic is constructed and outlive
    // it when the fixture is destroyed.
    DialogHarness h;
    ClipDataMultiSelectLogic logic;
};

TEST_F(ClipDataMultiSelectLogicTest, ListsTheWholeHistoryNewestFirstWithNothingSelected)
{
    open({u"A"_s, u"B"_s, u"C"_s});
    EXPECT_EQ(logic.window()->windowTitle(), u"History Entries"_s);
    EXPECT_EQ(view().table()->model()->headerData(0, Qt::Horizontal).toString(), u"History Entries"_s);
    ASSERT_EQ(model().listData().size(), 3u);
    // The expected order comes from the store's own sort by date, so the check compares the list
    // key by key instead of relying on the texts in the cells.
    std::vector<QString> keys;
    for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
        keys.push_back(entry->key);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(model().listData()[i].key, keys[i]);
    EXPECT_EQ(cell(0), u"A"_s);
    EXPECT_TRUE(model().selectedDatas().isEmpty());
    EXPECT_EQ(model().strBetween(), u"\n---\n"_s);
    EXPECT_EQ(view().separatorEditor()->text(), u"\n---\n"_s);
    EXPECT_EQ(view().table()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// A join: the rows selected (in the order picked), the separator, and what
// the clipboard receives.
struct JoinCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it has to
    // be unique among the cases and free of blanks and punctuation.
    const char* name;
    std::vector<int> picked;
    QString separator;
    // The separator follows the last entry too: A and B joined with "-" would be "A-B-", not
    // "A-B".
    QString joined;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class Joins : public ClipDataMultiSelectLogicTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(Joins, FollowTheListOrderWithTheSeparatorAfterEach)
{
    const JoinCase& c = GetParam();
    open({u"A"_s, u"B"_s, u"C\r\nwith\nbreaks"_s});
    // One call for each row keeps the order of the picks. Passing the rows together would do the
    // same here, but the point of the cases {0, 1} and {1, 0} is that both orders give the same
    // join.
    for (int row : c.picked)
        selectRows({row});
    model().setStrBetween(c.separator);
    click(view().concatButton());
    EXPECT_EQ(pasted(), QStringList{c.joined});
    EXPECT_EQ(h.fakes.platform.keyStroker.posts(), 0) << "nothing is pasted into another window";
    EXPECT_EQ(h.sheetMessages(), QStringList{u"The selected entries were joined and put on the clipboard."_s});
    EXPECT_FALSE(h.sheets.first().critical);
    EXPECT_EQ(model().selectedDatas().size(), qsizetype(c.picked.size())) << "the selection stays";
    EXPECT_EQ(model().listData().size(), 3u) << "the list is not read again";
}

// The picks differ from the list order on purpose. In BreaksAsTheyAre row 2 is picked before row
// 0, yet "A" comes first: "A" + ", " + the text of row 2 + ", ". The \r\n and the \n inside that
// text both survive, so the join must not normalise line breaks.
INSTANTIATE_TEST_SUITE_P(
    Selections, Joins,
    ::testing::Values(JoinCase{"NewerPickedFirst", {0, 1}, u"\n---\n"_s, u"A\n---\nB\n---\n"_s},
                      JoinCase{"OlderPickedFirst", {1, 0}, u"\n---\n"_s, u"A\n---\nB\n---\n"_s},
                      JoinCase{"NoSeparator", {1, 0}, QString(), u"AB"_s},
                      JoinCase{"One", {1}, u"\n---\n"_s, u"B\n---\n"_s},
                      JoinCase{"BreaksAsTheyAre", {2, 0}, u", "_s, u"A, C\r\nwith\nbreaks, "_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipDataMultiSelectLogicTest, TheCaptureRecordsTheJoinUnformattedOnce)
{
    open({u"A"_s, u"B"_s});
    selectRows({0, 1});
    click(view().concatButton());
    ClipBoardService& capture = h.services().clipBoardService;
    // The count after the click identifies the dialog's own write. The capture holds this number
    // as the change whose formatting it ignores, while ignoreChangeEvent stays empty, so the
    // change is still recorded as a new history entry.
    const qint64 change = h.fakes.platform.pasteboard.changeCount();
    EXPECT_EQ(capture.ignoreTextFormatting(), change);
    EXPECT_EQ(capture.ignoreChangeEvent(), std::nullopt) << "recorded, not skipped";
    // Called by hand to let the capture look at the pasteboard. The history grows from two entries
    // to three, with the join on top.
    capture.changeClipBoard();
    EXPECT_EQ(history(), (QStringList{u"A\n---\nB\n---\n"_s, u"A"_s, u"B"_s}));
    // The same join again moves nothing and adds nothing.
    click(view().concatButton());
    capture.changeClipBoard();
    EXPECT_EQ(history().size(), 3);
}

TEST_F(ClipDataMultiSelectLogicTest, TheSeparatorIsWhatTheEditorHolds)
{
    open({u"A"_s, u"B"_s});
    LosslessPlainTextEdit* editor = view().separatorEditor();
    editor->setFocus();
    // With everything selected the first key typed replaces the default separator. The model has
    // to follow the editor without any further step, since the join takes the separator from
    // there.
    editor->selectAll();
    QTest::keyClicks(editor, u" + "_s);
    EXPECT_EQ(model().strBetween(), u" + "_s);
    selectRows({0, 1});
    click(view().concatButton());
    EXPECT_EQ(pasted(), QStringList{u"A + B + "_s});
}

TEST_F(ClipDataMultiSelectLogicTest, WithNothingSelectedNeitherButtonActs)
{
    // An empty selection ends both actions early: no text is written, no sheet asks or reports,
    // and the entry stays in the store.
    open({u"A"_s});
    click(view().concatButton());
    click(view().deleteButton());
    EXPECT_TRUE(pasted().isEmpty());
    EXPECT_TRUE(h.sheets.isEmpty());
    EXPECT_EQ(history(), QStringList{u"A"_s});
}

TEST_F(ClipDataMultiSelectLogicTest, ALongEntryIsCutInItsCellButJoinedWhole)
{
    const QString long_ = u"first line\n"_s + QString(300, u'x');
    open({long_});
    // The line break is shown as a backslash and an n, two characters. The cell thus holds 10 + 2
    // + 188 = 200 characters, while the join below uses the full text with its real break.
    EXPECT_EQ(cell(0), u"first line\\n"_s + QString(188, u'x'));
    selectRows({0});
    click(view().concatButton());
    EXPECT_EQ(pasted(), QStringList{long_ + u"\n---\n"_s});
}

TEST_F(ClipDataMultiSelectLogicTest, ACellOfFewUserPerceivedCharactersPerCodePointIsReadFurther)
{
    // Each "é" is two code points; 1,024 of them hold 512, too few to tell.
    QString accents;
    for (int i = 0; i < 800; ++i)
        accents += u"e\u0301"_s;
    open({accents});
    // Compares with the cell text made from all 1,600 code units, so whatever part the preview
    // fetched must lead to the same cut as the whole text would. The longer read still counts as
    // one preview.
    EXPECT_EQ(cell(0), listCellText(accents));
    EXPECT_EQ(view().previews().readCount(), 1);
}

TEST_F(ClipDataMultiSelectLogicTest, EntriesTheHistoryLostMeanwhileAreLeftOutAndTheirRowsGo)
{
    open({u"A"_s, u"gone"_s, u"C"_s});
    const QString goneKey = keyAt(1);
    // Deletes behind the dialog's back. The list keeps the key and its row, the cell turns up
    // empty, and the join skips the entry together with its separator, so no doubled separator
    // appears between A and C.
    ClipBoardDao::shared().deleteObject(ClipBoardDao::shared().findByKey(goneKey));
    EXPECT_EQ(cell(1), QString());
    selectRows({0, 1, 2});
    click(view().concatButton());
    EXPECT_EQ(pasted(), QStringList{u"A\n---\nC\n---\n"_s});

    h.sheets.clear();
    // Sets the selection in the model directly, so that it holds nothing but the lost key.
    // Deleting must then drop the row although the store has no entry left to remove.
    model().setSelectedDatas({goneKey});
    click(view().deleteButton());
    EXPECT_EQ(model().listData().size(), 2u);
    EXPECT_EQ(model().indexOf(goneKey), -1);
}

TEST_F(ClipDataMultiSelectLogicTest, AJoinOfOnlyLostEntriesWritesNothing)
{
    open({u"gone"_s});
    // Empties the store while the dialog still lists the key. The row can be selected, but no text
    // is found for it, so the pasteboard is left alone and no sheet claims success.
    ClipBoardDao::shared().clearAll();
    selectRows({0});
    click(view().concatButton());
    EXPECT_TRUE(pasted().isEmpty());
    EXPECT_TRUE(h.sheets.isEmpty());
}

TEST_F(ClipDataMultiSelectLogicTest, AJoinPastTheLimitWritesNothingAndSaysSo)
{
    // With the separator, one character past the limit.
    open({QString(ClipDataMultiSelectLogic::JOIN_LIMIT - 4, u'x'), u"small"_s});
    // The separator has 5 characters, so the first entry with its separator alone comes to
    // JOIN_LIMIT - 4 + 5 = JOIN_LIMIT + 1. The second entry only adds to that.
    selectRows({0, 1});
    click(view().concatButton());
    EXPECT_TRUE(pasted().isEmpty());
    ASSERT_EQ(h.sheets.size(), 1);
    EXPECT_TRUE(h.sheets.first().critical);
    EXPECT_EQ(h.sheets.first().message,
              u"The selected entries are too long to join: together with their separators they have more than "
              "67,108,864 characters. Nothing was put on the clipboard."_s);
}

TEST_F(ClipDataMultiSelectLogicTest, TheLimitCountsTextsAndSeparatorsAndStopsReading)
{
    store({u"abc"_s, u"de"_s});
    std::vector<QString> keys;
    for (const auto& row : ClipBoardDao::shared().findAllKeysNewestFirst())
        keys.push_back(row.key);
    // "abc-" has 4 characters and "de-" has 3, 7 in all, so a limit of 7 is still allowed and 6 is
    // passed by the second entry. With a limit of 3 the first text would fit alone, but its
    // separator makes it 4.
    EXPECT_EQ(ClipDataMultiSelectLogic::joinEntries(keys, u"-"_s, 7), u"abc-de-"_s);
    EXPECT_EQ(ClipDataMultiSelectLogic::joinEntries(keys, u"-"_s, 6), std::nullopt);
    EXPECT_EQ(ClipDataMultiSelectLogic::joinEntries(keys, u"-"_s, 3), std::nullopt);
}

TEST_F(ClipDataMultiSelectLogicTest, DeleteAsksOnceThenRemovesTheRowsAndEmptiesTheSelection)
{
    open({u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    selectRows({0, 2, 3});
    // Answer 1 declines the question and answer 0 below agrees to it. Declining must leave the
    // entries as well as the selection, so the second click can work on the same three rows.
    h.answer = 1;
    click(view().deleteButton());
    EXPECT_EQ(history().size(), 4);
    EXPECT_EQ(model().selectedDatas().size(), 3);

    h.answer = 0;
    // Reads all four cells first, so their previews are already there when the count is taken. B
    // moves from row 1 to row 0 by the deletion, and the unchanged count shows that its preview is
    // found again after the move.
    for (int row = 0; row < 4; ++row)
        cell(row);
    const qint64 reads = view().previews().readCount();
    click(view().deleteButton());
    EXPECT_EQ(h.sheetMessages(), (QStringList{u"Delete the selected item?"_s, u"Delete the selected item?"_s}));
    EXPECT_EQ(history(), QStringList{u"B"_s});
    ASSERT_EQ(model().listData().size(), 1u);
    EXPECT_EQ(cell(0), u"B"_s);
    EXPECT_TRUE(model().selectedDatas().isEmpty());
    EXPECT_TRUE(view().table()->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(view().previews().readCount(), reads) << "no text is read to delete";
}

TEST_F(ClipDataMultiSelectLogicTest, AnEntryTheStoreWillNotDeleteKeepsItsRowAndTheOthersGo)
{
    open({u"A"_s, u"kept"_s, u"C"_s});
    // The trigger makes SQLite abort the deletion of this one entry. Being TEMP, it belongs to the
    // connection and is gone when that closes. The refused entry sits between two others, so the
    // test also shows that a failure does not stop the ones after it.
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE DELETE ON "ClipBoard")"
                         R"( WHEN OLD."clipData" = 'kept' BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    selectRows({0, 1, 2});
    click(view().deleteButton());
    EXPECT_EQ(history(), QStringList{u"kept"_s});
    ASSERT_EQ(model().listData().size(), 1u);
    EXPECT_EQ(cell(0), u"kept"_s);
}

TEST_F(ClipDataMultiSelectLogicTest, AHistoryOfThousandsReadsOnlyThePaintedCellsAndNoWholeText)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    const QDateTime newest = QDateTime::currentDateTime();
    ASSERT_TRUE(dao.write([&] {
        for (int i = 0; i < 2000; ++i) {
            auto entry = std::make_shared<ClipBoard>();
            entry->clipData = u"entry %1 "_s.arg(i) + QString(3000, u'z');
            entry->createDate = newest.addSecs(-i);
            dao.add(entry);
        }
    }));
    logic.showWindow();
    logic.window()->show();
    QTableView* table = view().table();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logic.window()));
    (void)logic.window()->grab();
    // The division rounds down, and the 1 added allows for a row that is partly visible: a
    // viewport of 400 pixels with rows of 24 gives 16 + 1 = 17. The grab above forces the painting
    // that reads the cells.
    const int screen = table->viewport()->height() / table->verticalHeader()->defaultSectionSize() + 1;
    const qint64 firstScreen = view().previews().readCount();
    EXPECT_GT(firstScreen, 0);
    EXPECT_LE(firstScreen, screen);
    table->scrollToBottom();
    (void)logic.window()->grab();
    EXPECT_EQ(cell(1999), listCellText(u"entry 1999 "_s + QString(3000, u'z')));
    // Two screens of rows have been painted, the top and the bottom, so the 1,998 or so rows
    // between must not have been read. The next check bounds the characters: each text has over
    // 3,000, and no more than PREFIX_LENGTH may be read for a preview on average.
    EXPECT_LE(view().previews().readCount(), 2 * screen);
    EXPECT_LE(view().previews().charactersRead(), view().previews().readCount() * ClipDataPreviews::PREFIX_LENGTH);
    logic.window()->close();
}

TEST_F(ClipDataMultiSelectLogicTest, ThePreviewsQueryReadsTheStartOfATextOrNothing)
{
    store({u"0123456789"_s});
    const QString key = ClipBoardDao::shared().findAllKeysNewestFirst().front().key;
    // A length beyond the end gives the whole text without padding. An unknown key and a null key
    // both give nullopt, which a caller can tell apart from an entry whose text is empty.
    EXPECT_EQ(ClipBoardDao::shared().findClipDataPrefix(key, 4), u"0123"_s);
    EXPECT_EQ(ClipBoardDao::shared().findClipDataPrefix(key, 100), u"0123456789"_s);
    EXPECT_EQ(ClipBoardDao::shared().findClipDataPrefix(u"no such key"_s, 4), std::nullopt);
    EXPECT_EQ(ClipBoardDao::shared().findClipDataPrefix(QString(), 4), std::nullopt);
}

} // namespace
