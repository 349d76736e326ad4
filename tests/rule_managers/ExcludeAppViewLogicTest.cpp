// The excluded-application manager over the shared services on fakes, with
// desktop entries written to a private $XDG_DATA_HOME/applications: what a
// choice of entries adds, the chooser itself, and deleting.
#include "persistence/ExcludeApp.h"
#include "persistence/ExcludeAppDao.h"
#include "platform/DesktopEntry.h"
#include "rule_managers/ExcludeAppView.h"
#include "rule_managers/ExcludeAppViewLogic.h"
#include "support/GTestPrinters.h"
#include "support/SharedFakeServices.h"
#include "support/SheetRecorder.h"
#include "widgets/ModalWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

// Upper limit in milliseconds for waiting on the event loop; a wait ends as soon as its condition
// holds.
constexpr int kDeadline = 5000;

// Desktop entries by file name below applications/.
const std::vector<std::pair<const char*, QByteArray>> Entries{
    {"firefox.desktop", "[Desktop Entry]\nType=Application\nName=Firefox\nExec=true\nStartupWMClass=Firefox\n"},
    {"org.gnome.gedit.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=true\n"},
    {"kde4/kate.desktop", "[Desktop Entry]\nType=Application\nName=Kate\nExec=true\n"},
    {"ARandR.desktop", "[Desktop Entry]\nType=Application\nName=Screen Layout\nExec=true\n"},
    {".desktop", "[Desktop Entry]\nType=Application\nName=No Identifier\nExec=true\nStartupWMClass=\n"},
    {"site.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org/\n"},
    {"broken.desktop", "no entry at all\n"},
};

// Shared by the plain tests and, through Choices, by the parameterised ones. The set-up writes
// every entry to disk, and each test then decides what is listed before the window opens.
class ExcludeAppViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fakes.isStarted());
        ASSERT_TRUE(dataHome.isValid());
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        // The members, logic among them, are already constructed at this point, so the new value
        // reaches only code that reads the environment from here on.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        for (const auto& [file, content] : Entries) {
            const QString path = entry(file);
            // An entry such as kde4/kate.desktop needs its subdirectory before the file can be
            // created.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            // Closed at the end of each pass, which flushes the content before a test reads it.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_oldDataHome); }

    // Builds the path without checking that the file exists, so a case can also name one that was
    // never written, such as missing.desktop.
    QString entry(const char* file) const
    {
        return QDir(dataHome.path()).filePath(u"applications/"_s + QString::fromUtf8(file));
    }
    // Adds through the service and not the window, so a test calls it before showWindow() to have
    // the row there on opening.
    void list(const QString& identifier, const QString& name)
    {
        ASSERT_NE(fakes.services().excludeAppService.addExcludeApp(identifier, name), nullptr);
    }
    // "name=identifier" of each row, in list order.
    QStringList rows() const
    {
        QStringList out;
        for (const auto& row : logic.obsModel()->listData())
            out << row->name + u'=' + row->identifier;
        return out;
    }
    // Reads the store directly, in the same form as rows() but sorted by name, so a row that
    // reached only the visible list would be noticed.
    QStringList stored() const
    {
        QStringList out;
        for (const auto& row : ExcludeAppDao::shared().findAllSorted(u"name", true).toVector())
            out << row->name + u'=' + row->identifier;
        return out;
    }
    // A dash means that nothing is selected; no entry in these tests has that name.
    QString selected() const
    {
        const auto row = logic.obsModel()->getSelectedItem();
        return row ? row->name : u"-"_s;
    }

    // First member, so destroyed last: logic and the sheet recorder go before the services they
    // work with.
    SharedFakeServices fakes;
    QTemporaryDir dataHome;
    ExcludeAppViewLogic logic;
    // Looks the window up at the time of the call instead of holding a pointer taken at
    // construction.
    SheetRecorder sheets{[this] { return logic.window(); }};

private:
    QByteArray m_oldDataHome;
};

// Listed before, chosen in the chooser's order -> the list, the store and
// the selection afterwards.
struct ChoiceCase {
    const char* name;
    std::vector<std::pair<QString, QString>> listed; // identifier, name
    // File names below applications/, which entry() turns into full paths.
    std::vector<const char*> chosen;
    // Name first, the reverse of the pairs in listed. The expected identifier is StartupWMClass
    // where the entry has one, as with Firefox; otherwise it is the path below applications/
    // without the suffix and with slashes turned into dashes, so kde4/kate.desktop gives
    // kde4-kate.
    QStringList rows;
    // The name of the last row added, or a dash when nothing was added.
    QString selection;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter to the existing fixture, so TEST_F and TEST_P can share
// one set-up.
class Choices : public ExcludeAppViewLogicTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, AddWhatIsNotListedYet)
{
    const ChoiceCase& c = GetParam();
    // Listed before the window opens, so these rows stand ahead of whatever the choice adds.
    for (const auto& [identifier, name] : c.listed)
        list(identifier, name);
    logic.showWindow();
    QStringList paths;
    for (const char* file : c.chosen)
        paths << entry(file);
    // Hands over the paths directly, as if the chooser had returned them.
    logic.addSelectedApps(paths);
    EXPECT_EQ(rows(), c.rows);
    // The visible list keeps the order of adding, while stored() sorts by name. In
    // AppendedUnsorted the list reads Zed, Kate and the store Kate, Zed, so a sorted copy is
    // compared.
    QStringList sortedRows = c.rows;
    std::sort(sortedRows.begin(), sortedRows.end());
    EXPECT_EQ(stored(), sortedRows) << "every row listed is stored, and no other";
    // The selection may follow only once events have been processed, so it is waited for. A case
    // that expects a dash passes at once if nothing is selected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selected() == c.selection; }, kDeadline))
        << "selected: " << selected().toStdString();
}

// Identifiers are compared without regard to letter case: with "firefox" listed, the entry's
// "Firefox" adds nothing and the listed name stays. With "FIREFOX" listed, choosing Firefox and
// Screen Layout adds just the second. The entry named ".desktop" has an empty class and nothing
// before its suffix, so no identifier is left. A link, a file without an entry group and a missing
// file are passed over without adding a row.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Choices,
    ::testing::Values(
        ChoiceCase{"TwoInTheChoosersOrder", {}, {"org.gnome.gedit.desktop", "firefox.desktop"},
                   {u"Text Editor=org.gnome.gedit"_s, u"Firefox=Firefox"_s}, u"Firefox"_s},
        ChoiceCase{"AppendedUnsorted", {{u"Zed"_s, u"Zed"_s}}, {"kde4/kate.desktop"},
                   {u"Zed=Zed"_s, u"Kate=kde4-kate"_s}, u"Kate"_s},
        ChoiceCase{"ListedInAnotherLetterCase", {{u"firefox"_s, u"Firefox (listed)"_s}}, {"firefox.desktop"},
                   {u"Firefox (listed)=firefox"_s}, u"-"_s},
        ChoiceCase{"ListedTogetherWithANewOne", {{u"FIREFOX"_s, u"Fx"_s}}, {"firefox.desktop", "ARandR.desktop"},
                   {u"Fx=FIREFOX"_s, u"Screen Layout=ARandR"_s}, u"Screen Layout"_s},
        ChoiceCase{"TheSameTwiceInOneChoice", {}, {"ARandR.desktop", "ARandR.desktop"},
                   {u"Screen Layout=ARandR"_s}, u"Screen Layout"_s},
        ChoiceCase{"NoIdentifierAddsNothing", {}, {".desktop"}, {}, u"-"_s},
        ChoiceCase{"NoApplicationAddsNothing", {}, {"site.desktop", "broken.desktop", "missing.desktop"}, {},
                   u"-"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExcludeAppViewLogicTest, OpensWithTheRowsByName)
{
    // Added as Beta, Alpha, Gamma, so the order by name cannot be mistaken for the order of
    // adding.
    list(u"b"_s, u"Beta"_s);
    // The line break must show as a backslash and an n, which keeps the row to one line.
    list(u"a"_s, u"Alpha\nline"_s);
    list(u"c"_s, u"Gamma"_s);
    logic.showWindow();
    EXPECT_EQ(logic.window()->windowTitle(), qtTrId("exclude-app"));
    QTableView* table = logic.contentView()->table();
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, 0).data().toString();
    EXPECT_EQ(cells, (QStringList{u"Alpha\\nline"_s, u"Beta"_s, u"Gamma"_s}));
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), qtTrId("exclude-app"));
    EXPECT_EQ(selected(), u"-"_s);
}

TEST_F(ExcludeAppViewLogicTest, TheChooserOpensOnTheSystemEntriesAndAddsTheChosenOnes)
{
    QTemporaryDir system;
    ASSERT_TRUE(QDir(system.path()).mkpath(u"applications"_s));
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    // The first directory does not exist, so the chooser has to go on to the next one that has an
    // applications folder.
    qputenv("XDG_DATA_DIRS", (u"/nonexistent:"_s + system.path()).toUtf8());
    logic.showWindow();
    QTest::mouseClick(logic.contentView()->button("button.new"), Qt::LeftButton);
    // Put back right after the click, before an ASSERT could leave the test with the changed value
    // still set. The start directory must therefore be settled during the click.
    qputenv("XDG_DATA_DIRS", oldDirs);
    QFileDialog* panel = logic.openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), logic.window());
    // The click above returns while the panel is still up, so the test can inspect and operate it.
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFiles);
    // The native dialog has no Qt widgets inside, so the button box used below could not be found
    // in it.
    EXPECT_TRUE(panel->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(panel->testOption(QFileDialog::DontResolveSymlinks)) << "the id is the entry's own path";
    EXPECT_EQ(panel->directory().absolutePath(), system.path() + u"/applications"_s);
    EXPECT_EQ(panel->nameFilters(), QStringList{qtTrId("exclude-app-desktop-entries")});

    // Moves from the empty system folder to the one SetUp() filled.
    panel->setDirectory(QDir(dataHome.path()).filePath(u"applications"_s));
    // Quoted names separated by a space are how the file name field takes several files at once.
    panel->selectFile(u"\"firefox.desktop\" \"ARandR.desktop\""_s);
    QTest::mouseClick(panel->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
    EXPECT_EQ(rows(), (QStringList{u"Firefox=Firefox"_s, u"Screen Layout=ARandR"_s}));
    // The rows are there as soon as the click returns, but the panel may need the event loop
    // before it goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return logic.openPanel() == nullptr; }, kDeadline)) << "gone once answered";

    QTest::mouseClick(logic.contentView()->button("button.new"), Qt::LeftButton);
    ASSERT_NE(logic.openPanel(), nullptr);
    // The same chooser a second time, now dismissed, so the two rows from before must be all there
    // is.
    logic.openPanel()->reject();
    EXPECT_EQ(rows().size(), 2) << "Cancel adds nothing";
}

TEST_F(ExcludeAppViewLogicTest, DeleteAsksThenTheRowLeavesListAndStore)
{
    list(u"a"_s, u"Alpha"_s);
    list(u"b"_s, u"Beta"_s);
    logic.showWindow();
    QPushButton* remove = logic.contentView()->button("button.delete");
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(sheets.messages.isEmpty()) << "nothing selected, nothing asked";

    // Rows are in order of name on opening, so index 1 is Beta.
    logic.obsModel()->select(logic.obsModel()->at(1));
    // Here 1 answers Cancel and 0 confirms. It is set before the click because the sheet is
    // answered during it.
    sheets.answer = 1;
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(stored(), (QStringList{u"Alpha=a"_s, u"Beta=b"_s})) << "Cancel keeps it";
    sheets.answer = 0;
    // The selection survives the Cancel, so the second click asks again without selecting anew.
    QTest::mouseClick(remove, Qt::LeftButton);
    // Two questions for three clicks, since the first one had no row selected.
    EXPECT_EQ(sheets.messages, (QStringList{qtTrId("msg.confirm-delete"), qtTrId("msg.confirm-delete")}));
    EXPECT_EQ(rows(), QStringList{u"Alpha=a"_s});
    EXPECT_EQ(stored(), QStringList{u"Alpha=a"_s});
    // The selection becomes empty and does not move on to the neighbouring row.
    EXPECT_EQ(selected(), u"-"_s);
    EXPECT_EQ(fakes.services().excludeAppService.getExcludeApp(u"b"_s), nullptr);
}

} // namespace
