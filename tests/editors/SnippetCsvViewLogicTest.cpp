/*
 * Drives the dialog that exports and imports snippets as CSV through its real widgets, and
 * compares what reaches the disk, the store and the alert sheets. The fixture starts the services
 * in the harness, adds one snippet and opens the window. The tests then set the pickers or the
 * clear box and go through chooseFile(), which answers the file dialog that the export or import
 * button opens. Results are read back from the exported file and through the DAOs, and the files
 * live in a temporary folder.
 */
#include "editors/SnippetCsvView.h"
#include "editors/SnippetCsvViewLogic.h"
#include "editors/SnippetCsvViewObsModel.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "support/DialogHarness.h"
#include "support/GTestPrinters.h"
#include "widgets/ModalWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// Milliseconds at most: QTest::qWaitFor returns as soon as its condition holds.
constexpr int kDeadline = 5000;

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Picks the item of the picker as the user does, by keyboard.
void pick(QComboBox* picker, int index)
{
    picker->setFocus();
    // An index other than 0 goes to End, the last item; with two character sets that is index 1. A
    // key press counts as the user's choice, for which QComboBox emits activated(), as it does not
    // for setCurrentIndex().
    QTest::keyClick(picker, index == 0 ? Qt::Key_Home : Qt::Key_End);
}

// The CSV dialog over the shared services, with one snippet "会議メモ①" in
// "Group 1".
class SnippetCsvViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.fakes.isStarted());
        ASSERT_TRUE(folder.isValid());
        SnippetService& snippets = h.services().snippetService;
        snippets.addSnippet(snippets.findSnippetGroup(u"Group 1"_s)->key, u"会議メモ①"_s, QString(), std::nullopt);
        logic.showWindow();
    }

    SnippetCsvView& view() const { return *logic.contentView(); }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The file dialog the button opens on the window, answered with the path.
    void chooseFile(QPushButton* button, const QString& file)
    {
        click(button);
        QFileDialog* dialog = nullptr;
        // The condition stores what it finds, so dialog is set once the wait succeeds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = logic.window()->findChild<QFileDialog*>()) != nullptr; },
                                    kDeadline));
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_TRUE(name);
        name->setText(file);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
        // QFileDialog's own accept() still runs.
        static_cast<QDialog*>(dialog)->accept();
        // Deleted at once, so that the next chooseFile() of the same test cannot find this dialog
        // instead of the new one.
        delete dialog;
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Gives "group/snippet" with the groups by sortNo and the snippets of each group by theirs. A
    // group without snippets adds no entry, so the tests that care about empty groups count the
    // groups as well.
    static QStringList storedTexts()
    {
        QStringList texts;
        for (const auto& group : SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector()) {
            for (const auto& s : group->snippets.results().sorted(u"sortNo", true).toVector())
                texts << group->groupName + u"/"_s + s->snippet;
        }
        return texts;
    }

    // Members are built in this order and destroyed in reverse: the harness exists before the
    // dialog logic and outlives it.
    DialogHarness h;
    QTemporaryDir folder;
    SnippetCsvViewLogic logic;
};

TEST_F(SnippetCsvViewLogicTest, EveryOpeningStartsWithUtf8BothWaysAndNothingCleared)
{
    EXPECT_EQ(logic.window()->windowTitle(), u"Snippets as CSV"_s);
    // Both settings are moved off their defaults in the first window, so the second one would show
    // them if they were carried over.
    pick(view().exportCharSetPicker(), 1);
    view().importAllClearBox()->setChecked(true);
    EXPECT_EQ(logic.obsModel()->selectedExportCharSet(), CsvEncoding::ShiftJIS);
    EXPECT_TRUE(logic.obsModel()->importAllClear());

    SnippetCsvViewLogic again;
    again.showWindow();
    SnippetCsvView& fresh = *again.contentView();
    for (QComboBox* picker : {fresh.exportCharSetPicker(), fresh.importCharSetPicker()}) {
        ASSERT_EQ(picker->count(), 2);
        EXPECT_EQ(picker->itemText(0), u"UTF-8"_s);
        EXPECT_EQ(picker->itemText(1), u"Shift_JIS"_s);
        EXPECT_EQ(picker->currentIndex(), 0);
    }
    EXPECT_FALSE(fresh.importAllClearBox()->isChecked());
    EXPECT_EQ(again.obsModel()->selectedImportCharSet(), CsvEncoding::UTF8);
    EXPECT_FALSE(again.obsModel()->importAllClear());
}

TEST_F(SnippetCsvViewLogicTest, ExportAndImportEachTakeTheirOwnCharacterSet)
{
    pick(view().exportCharSetPicker(), 1);
    ASSERT_EQ(logic.obsModel()->selectedImportCharSet(), CsvEncoding::UTF8);
    chooseFile(view().exportButton(), path(u"sjis.csv"_s));
    const QByteArray exported = read(path(u"sjis.csv"_s));
    EXPECT_TRUE(exported.contains(QByteArray("\x87\x40"))) << "① in Shift_JIS";
    EXPECT_FALSE(exported.contains(u"①"_s.toUtf8()));

    // The same file read as UTF-8 is not valid: the import picker was not
    // changed by the export's.
    chooseFile(view().importButton(), path(u"sjis.csv"_s));
    EXPECT_EQ(h.modalAlerts, QStringList{qtTrId("msg.snippet-csv-import-fail")});
    QFile utf8(path(u"utf8.csv"_s));
    ASSERT_TRUE(utf8.open(QIODevice::WriteOnly));
    utf8.write(u"Snippet group,Snippet,Memo,Hot key\nImported,メモ②,,\n"_s.toUtf8());
    utf8.close();
    // Leaves only the sheets of the second import for the check below.
    h.sheets.clear();
    chooseFile(view().importButton(), utf8.fileName());
    EXPECT_EQ(h.sheetMessages(), QStringList{u"The snippets were imported."_s});
    EXPECT_EQ(storedTexts(), (QStringList{u"Group 1/会議メモ①"_s, u"Imported/メモ②"_s}));
    EXPECT_TRUE(logic.window()->findChild<QFileDialog*>() == nullptr);
    EXPECT_EQ(logic.obsModel()->selectedExportCharSet(), CsvEncoding::ShiftJIS) << "the choices stay";
}

TEST_F(SnippetCsvViewLogicTest, ClearingFirstReplacesTheStoreWithTheFile)
{
    QFile file(path(u"import.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The column names differ from those of the UTF-8 file above and must still be accepted; the
    // header refused in the next test has three columns instead of four.
    file.write("g,s,m,h\nOnly,from the file,,\n");
    file.close();
    view().importAllClearBox()->setChecked(true);
    chooseFile(view().importButton(), file.fileName());
    EXPECT_EQ(storedTexts(), QStringList{u"Only/from the file"_s});
    // storedTexts() would not show a leftover empty "Group 2", but this count would.
    EXPECT_EQ(SnippetGroupDao::shared().findAll().count(), 1);
}

TEST_F(SnippetCsvViewLogicTest, AFileWithAWrongHeaderLeavesEverythingAlsoWhenClearing)
{
    QFile file(path(u"three.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("g,s,m\nOnly,from the file,\n");
    file.close();
    view().importAllClearBox()->setChecked(true);
    chooseFile(view().importButton(), file.fileName());
    EXPECT_EQ(h.sheets.size(), 1);
    EXPECT_TRUE(h.sheets.first().critical);
    EXPECT_EQ(storedTexts(), QStringList{u"Group 1/会議メモ①"_s});
    EXPECT_EQ(SnippetGroupDao::shared().findAll().count(), 2);
    EXPECT_TRUE(view().importAllClearBox()->isChecked());
}

TEST_F(SnippetCsvViewLogicTest, ACancelledFileDialogWritesAndShowsNothing)
{
    click(view().exportButton());
    QFileDialog* dialog = logic.window()->findChild<QFileDialog*>();
    ASSERT_TRUE(dialog);
    dialog->reject();
    EXPECT_TRUE(h.sheets.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
