// The two managers whose rows have an order, the rule manager and the
// excluded-text manager, over the shared services on fakes: every button
// against the store, the list's order and its selection, with the editors
// run as the manager runs them and the delete sheet answered by a hook.
#include "engine/AppServices.h"
#include "engine/TextFormattingType.h"
#include "persistence/ExcludeText.h"
#include "persistence/ExcludeTextDao.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "platform/SqlDatabase.h"
#include "rule_managers/ExcludeTextEditView.h"
#include "rule_managers/ExcludeTextEditViewLogic.h"
#include "rule_managers/ExcludeTextView.h"
#include "rule_managers/ExcludeTextViewLogic.h"
#include "rule_managers/TextFormattingCombinationEditView.h"
#include "rule_managers/TextFormattingCombinationEditViewLogic.h"
#include "rule_managers/TextFormattingEditView.h"
#include "rule_managers/TextFormattingEditViewLogic.h"
#include "rule_managers/TextFormattingView.h"
#include "rule_managers/TextFormattingViewLogic.h"
#include "support/GTestPrinters.h"
#include "support/SharedFakeServices.h"
#include "support/SheetRecorder.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

// In milliseconds, as QTest::qWaitFor takes it. It limits only how long a failing wait lasts,
// since a wait returns as soon as its condition holds.
constexpr int kDeadline = 5000;

enum class Manager { rules, texts };
// deleteOk and deleteCancel press the same button; they differ in the answer that SetUp gives the
// sheet hook before anything is shown.
enum class Action { none, up, down, add, edit, deleteOk, deleteCancel };

// A manager and its store, as the table below needs them: rows named r1,
// r2, ... by the name (rules) or the pattern (texts).
class Driver {
public:
    // The fixture owns its driver through a pointer to this base, so the destructor has to be
    // virtual for the manager inside to be destroyed too.
    virtual ~Driver() = default;
    // One row per sortNo; the one at `combination` is a combination rule.
    virtual void seed(const std::vector<qint64>& sortNos, int combination) = 0;
    virtual void open() = 0;
    virtual ModalViewLogicBase& logic() = 0;
    // Null while no editor exists. runEditor relies on this twice: to see that a press opened
    // nothing, and to see that an editor's run has ended.
    virtual ModalViewLogicBase* editor() = 0;
    virtual void press(const char* key) = 0;
    virtual QLineEdit* editorField() = 0;
    virtual QPushButton* editorOk() = 0;
    virtual const char* table() const = 0;
    // "name:sortNo" of each stored row, by sortNo.
    virtual QStringList store() const = 0;
    // "name:sortNo" of each row of the list, in order.
    virtual QStringList list() = 0;
    // The index counts rows of the list as shown, not of the seed: seeded with 2, 7, 1 the list
    // starts with r3.
    virtual void select(int index) = 0;
    // The selected row's name, "-" for none.
    virtual QString selected() = 0;
    virtual QString keyOf(int index) = 0;
};

// Works for both managers because their logic classes share the member names used here. The text
// that stands for a row is the one thing read differently, so the subclass passes it in as a
// function.
template <class Logic, class Dao, class T>
class DriverOf : public Driver {
public:
    explicit DriverOf(QString (*name)(const T&)) : m_name(name) {}

    void open() override { m_logic.showWindow(); }
    ModalViewLogicBase& logic() override { return m_logic; }
    ModalViewLogicBase* editor() override { return m_logic.editor(); }
    void press(const char* key) override { QTest::mouseClick(m_logic.contentView()->button(key), Qt::LeftButton); }
    QLineEdit* editorField() override
    {
        // The template keyword is needed because the type of m_logic depends on a template
        // parameter. The lookup is by type alone, so the test counts on the name or pattern field
        // being the one that findChild returns.
        return m_logic.editor()->window()->contentView()->template findChild<TextFieldSingleLine*>()->field();
    }
    QPushButton* editorOk() override
    {
        return m_logic.editor()->window()->contentView()->template findChild<QPushButton*>(u"button.ok"_s);
    }
    // Read through the DAO and not from the manager's model, so that a list which has drifted from
    // the store shows up as a difference between store() and list().
    QStringList store() const override { return texts(Dao::shared().findAllSorted(u"sortNo", true).toVector()); }
    QStringList list() override { return texts(m_logic.obsModel()->listData()); }
    void select(int index) override { m_logic.obsModel()->select(m_logic.obsModel()->at(index)); }
    QString selected() override
    {
        const auto row = m_logic.obsModel()->getSelectedItem();
        return row ? m_name(*row) : u"-"_s;
    }
    QString keyOf(int index) override { return m_logic.obsModel()->at(index)->key; }

protected:
    QStringList texts(const std::vector<std::shared_ptr<T>>& rows) const
    {
        QStringList out;
        // A row named new with sortNo 8 becomes "new:8", so one string comparison covers the
        // names, the numbers and the order.
        for (const auto& row : rows)
            out << u"%1:%2"_s.arg(m_name(*row)).arg(row->sortNo);
        return out;
    }

    Logic m_logic;
    QString (*m_name)(const T&);
};

class RulesDriver final
    : public DriverOf<TextFormattingViewLogic, TextFormattingDao, TextFormatting> {
public:
    RulesDriver() : DriverOf([](const TextFormatting& r) { return r.name; }) {}
    void seed(const std::vector<qint64>& sortNos, int combination) override
    {
        // The expected lists of the table hold only seeded rows, so the rules that are there from
        // the start have to go first.
        ASSERT_TRUE(TextFormattingDao::shared().deleteAll()) << "no default rules";
        TextFormattingService& service = AppServices::shared().textFormattingService;
        for (size_t i = 0; i < sortNos.size(); ++i) {
            // With combination at -1 no index matches, and every row becomes an ordinary rule.
            const bool isCombination = int(i) == combination;
            // The type number alone makes the row a combination: 999 for that one, 5 for the
            // others. The edit button is expected to choose its editor by it.
            const auto rule = service.add(u"r%1"_s.arg(i + 1), isCombination ? 999 : 5, {}, {}, false, false, {});
            // Overwrites the number the row got when it was added. The sortNos 2, 7, 1 thus give
            // r1:2, r2:7 and r3:1, an order that differs from the order of creation.
            service.updateSortNo(rule, sortNos[i]);
        }
    }
    const char* table() const override { return "TextFormatting"; }
};

class TextsDriver final
    : public DriverOf<ExcludeTextViewLogic, ExcludeTextDao, ExcludeText> {
public:
    TextsDriver() : DriverOf([](const ExcludeText& r) { return r.pattern; }) {}
    // The combination index is ignored here; the one case that sets it is filtered out for this
    // manager.
    void seed(const std::vector<qint64>& sortNos, int) override
    {
        ExcludeTextService& service = AppServices::shared().excludeTextService;
        for (size_t i = 0; i < sortNos.size(); ++i)
            service.updateSortNo(service.add(u"r%1"_s.arg(i + 1), u"memo"_s), sortNos[i]);
    }
    const char* table() const override { return "ExcludeText"; }
};

// The cases fill these fields by position, and those that need only the first ones leave the rest
// to the defaults. Moving or inserting a field changes the meaning of entries such as "nullptr,
// -1, false, 1", whose last number is the refused row.
struct ManagerCase {
    const char* name;
    std::vector<qint64> sortNos;
    int selected; // -1: none
    Action action;
    QStringList store;
    QStringList list;
    QString selection;
    // The rule manager's editor, by its title; none when no editor opens.
    // The excluded-text manager has one editor.
    const char* editorTitle = nullptr;
    int combination = -1; // the row that is a combination rule
    bool rulesOnly = false; // the excluded-text manager has no combinations
    // The store refuses to write the row at this index (the new row: its
    // index to come).
    int refused = -1;
};

// GoogleTest finds these overloads by the argument's namespace and uses them to print a parameter;
// without them it would fall back to a generic dump of the value.
void PrintTo(const ManagerCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(Manager m, std::ostream* out) { *out << (m == Manager::rules ? "rules" : "texts"); }

class ListManagers : public ::testing::TestWithParam<std::tuple<Manager, ManagerCase>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fakes.isStarted());
        // Answer 0 confirms the deletion and 1 cancels it. Actions that should show no sheet get 1
        // as well, where it has no effect.
        sheets.answer = std::get<1>(GetParam()).action == Action::deleteOk ? 0 : 1;
        if (std::get<0>(GetParam()) == Manager::rules)
            driver = std::make_unique<RulesDriver>();
        else
            driver = std::make_unique<TextsDriver>();
    }

    // Makes the store refuse every write of the row with that key, or of
    // any new row.
    void refuse(const QString& key)
    {
        const QByteArray table = driver->table();
        // RAISE(ABORT) makes the single statement fail and undoes what it did, which is how a
        // store error looks to the code under test. A new row's key is not known beforehand, so an
        // empty key blocks inserts as a whole, while a given key blocks updates of that row only.
        const QByteArray sql = key.isEmpty()
            ? "CREATE TEMP TRIGGER refuse BEFORE INSERT ON \"" + table + "\" BEGIN SELECT RAISE(ABORT, 'refused'); END"
            : "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON \"" + table + "\" WHEN NEW.\"key\" = '" + key.toLatin1()
                + "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
        // A TEMP trigger exists only on the connection that created it, so it has to be made on
        // the one the services write through. The rule DAO's connection is used for both tables.
        ASSERT_TRUE(TextFormattingDao::shared().database()->execute(sql.constData()));
    }

    // The editor that the press opened, typed into and confirmed inside its
    // own modal run; its title.
    QString runEditor(const char* button, const QString& typed)
    {
        QString title;
        bool ran = false;
        driver->press(button);
        // The press has created the editor, but its modal run starts only on a later turn of the
        // event loop. That leaves room to queue the steps below first.
        ModalViewLogicBase* editor = driver->editor();
        if (!editor)
            return {};
        // The window is the timer's context object, so the steps are dropped if it is destroyed
        // before they run. The captured locals stay alive because this function waits below until
        // the editor is gone.
        QTimer::singleShot(0, editor->window(), [&, editor] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
            ran = true;
            title = editor->window()->windowTitle();
            QLineEdit* field = driver->editorField();
            // Moves the cursor to the end and clears any selection, so the typed text is appended:
            // "r2" and "+" give "r2+". With the old text selected, typing would replace it.
            field->end(false);
            QTest::keyClicks(field, typed);
            QTest::mouseClick(driver->editorOk(), Qt::LeftButton);
        });
        // This wait also turns the event loop in which the editor runs. It holds for refused
        // writes too: the editor is expected to end whether or not its row was stored.
        EXPECT_TRUE(QTest::qWaitFor([&] { return driver->editor() == nullptr; }, kDeadline))
            << "the editor's run did not end";
        EXPECT_TRUE(ran);
        return title;
    }

    // Declared before the driver and so destroyed after it: the manager goes away while the
    // services it uses still exist.
    SharedFakeServices fakes;
    std::unique_ptr<Driver> driver;
    // The hook looks the window up when it is called, because the driver is still null while this
    // member is constructed.
    SheetRecorder sheets{[this] { return driver->logic().window(); }};
};

TEST_P(ListManagers, ButtonsChangeTheStoreTheOrderAndTheSelection)
{
    // No structured binding: clang 14 cannot capture one in a lambda.
    const Manager manager = std::get<0>(GetParam());
    const auto& c = std::get<1>(GetParam());
    driver->seed(c.sortNos, c.combination);
    driver->open();
    if (c.selected >= 0)
        driver->select(c.selected);
    // Comes after seeding and opening, since an insert trigger would already stop the seeds. An
    // index equal to the number of rows, such as 3 with three rows, means the row still to be
    // added; it has no key to ask for, so an empty one is passed.
    if (c.refused >= 0)
        refuse(c.refused < int(c.sortNos.size()) ? driver->keyOf(c.refused) : QString());

    QString editorTitle;
    switch (c.action) {
    case Action::none:
        break;
    case Action::up:
        driver->press("button.up");
        break;
    case Action::down:
        driver->press("button.down");
        break;
    case Action::add:
        editorTitle = runEditor("button.new", u"new"_s);
        break;
    case Action::edit:
        editorTitle = runEditor("button.edit", u"+"_s);
        break;
    case Action::deleteOk:
    case Action::deleteCancel:
        driver->press("button.delete");
        // One confirmation when a row is selected and none otherwise, whichever way the sheet is
        // answered.
        EXPECT_EQ(sheets.messages, c.selected >= 0 ? QStringList{qtTrId("msg.confirm-delete")} : QStringList());
        break;
    }

    // A null title stays null for both managers and means that no editor may open. Any other title
    // is the rule manager's, and the excluded-text manager's single editor title takes its place.
    const char* title = c.editorTitle && manager == Manager::texts ? "exclude-text" : c.editorTitle;
    EXPECT_EQ(editorTitle, title ? qtTrId(title) : QString());
    EXPECT_EQ(driver->store(), c.store);
    EXPECT_EQ(driver->list(), c.list) << "each row shows what is stored";
    // A new row is selected on a later turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver->selected() == c.selection; }, kDeadline))
        << "selected: " << driver->selected().toStdString();
}

// The gap between 2 and 7 is deliberate input: a move has to exchange two numbers and leave the
// rest alone, and renumbering the rows 1, 2, 3 would fail the comparison.
const QStringList Rows127{u"r1:1"_s, u"r2:2"_s, u"r3:7"_s};

// A swap exchanges the sortNos: r1:2 and r2:4 become r2:2 and r1:4, and the moved row stays
// selected. A new row gets the highest number plus one, 7 to 8, or 1 in an empty store. The two
// refused swaps cover both writes, the moved row's (up, row 1 refused) and its neighbour's (down,
// row 2 refused); in each the other row must keep its number too.
const std::vector<ManagerCase> Cases{
    ManagerCase{"Opened", {2, 7, 1}, -1, Action::none, {u"r3:1"_s, u"r1:2"_s, u"r2:7"_s},
                {u"r3:1"_s, u"r1:2"_s, u"r2:7"_s}, u"-"_s},
    ManagerCase{"UpOnTheFirstRow", {1, 2, 7}, 0, Action::up, Rows127, Rows127, u"r1"_s},
    ManagerCase{"UpWithoutSelection", {1, 2, 7}, -1, Action::up, Rows127, Rows127, u"-"_s},
    ManagerCase{"UpSwapsWithTheRowAbove", {2, 4}, 1, Action::up, {u"r2:2"_s, u"r1:4"_s},
                {u"r2:2"_s, u"r1:4"_s}, u"r2"_s},
    ManagerCase{"DownOnTheLastRow", {1, 2, 7}, 2, Action::down, Rows127, Rows127, u"r3"_s},
    ManagerCase{"DownSwapsWithTheRowBelow", {1, 2, 7}, 0, Action::down,
                {u"r2:1"_s, u"r1:2"_s, u"r3:7"_s}, {u"r2:1"_s, u"r1:2"_s, u"r3:7"_s}, u"r1"_s},
    ManagerCase{"ASwapWhoseSecondWriteIsRefusedChangesNothing", {1, 2, 7}, 1, Action::up, Rows127,
                Rows127, u"r2"_s, nullptr, -1, false, 1},
    ManagerCase{"ASwapWhoseFirstWriteIsRefusedChangesNothing", {1, 2, 7}, 1, Action::down, Rows127,
                Rows127, u"r2"_s, nullptr, -1, false, 2},
    ManagerCase{"NewAfter127", {1, 2, 7}, 1, Action::add, {u"r1:1"_s, u"r2:2"_s, u"r3:7"_s, u"new:8"_s},
                {u"r1:1"_s, u"r2:2"_s, u"r3:7"_s, u"new:8"_s}, u"new"_s, "text-formatting"},
    ManagerCase{"FirstRowEver", {}, -1, Action::add, {u"new:1"_s}, {u"new:1"_s}, u"new"_s,
                "text-formatting"},
    ManagerCase{"ANewRowTheStoreRefusesIsNotListed", {1, 2, 7}, 0, Action::add, Rows127, Rows127,
                u"r1"_s, "text-formatting", -1, false, 3},
    ManagerCase{"EditAnOrdinaryRule", {1, 2, 7}, 1, Action::edit, {u"r1:1"_s, u"r2+:2"_s, u"r3:7"_s},
                {u"r1:1"_s, u"r2+:2"_s, u"r3:7"_s}, u"r2+"_s, "text-formatting"},
    ManagerCase{"EditACombination", {1, 2, 7}, 1, Action::edit, {u"r1:1"_s, u"r2+:2"_s, u"r3:7"_s},
                {u"r1:1"_s, u"r2+:2"_s, u"r3:7"_s}, u"r2+"_s, "text-formatting-combination", 1, true},
    ManagerCase{"AnEditTheStoreRefusesKeepsTheRow", {1, 2, 7}, 1, Action::edit, Rows127, Rows127,
                u"r2"_s, "text-formatting", -1, false, 1},
    ManagerCase{"EditWithoutSelection", {1, 2, 7}, -1, Action::edit, Rows127, Rows127, u"-"_s},
    ManagerCase{"DeleteOk", {1, 2, 7}, 1, Action::deleteOk, {u"r1:1"_s, u"r3:7"_s},
                {u"r1:1"_s, u"r3:7"_s}, u"-"_s},
    ManagerCase{"DeleteCancel", {1, 2, 7}, 1, Action::deleteCancel, Rows127, Rows127, u"r2"_s},
    ManagerCase{"DeleteWithoutSelectionAsksNothing", {1, 2, 7}, -1, Action::deleteOk, Rows127, Rows127,
                u"-"_s}};

// Takes the cases by value, so the erasing leaves the shared table whole for the rule manager.
std::vector<ManagerCase> withoutRulesOnly(std::vector<ManagerCase> cases)
{
    std::erase_if(cases, [](const ManagerCase& c) { return c.rulesOnly; });
    return cases;
}

// Both suites can reuse the same names because the instantiation prefix, Rules or Texts, tells
// them apart. GoogleTest wants such names unique within a suite and without spaces or punctuation.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Manager, ManagerCase>>& info)
{
    return std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Rules, ListManagers,
                         ::testing::Combine(::testing::Values(Manager::rules), ::testing::ValuesIn(Cases)), caseName);
INSTANTIATE_TEST_SUITE_P(Texts, ListManagers,
                         ::testing::Combine(::testing::Values(Manager::texts),
                                            ::testing::ValuesIn(withoutRulesOnly(Cases))),
                         caseName);

TEST(ListManagerEditors, ClosingAnEditorKeepsTheHotKeysSuspendedUnderItsManager)
{
    SharedFakeServices fakes;
    ASSERT_TRUE(fakes.isStarted());
    // Asks the service anew at each call, so the count can be followed as windows open and close.
    const auto openDialogs = [&] { return fakes.services().hotKeyService.suspension().openDialogs(); };
    {
        TextFormattingViewLogic manager;
        manager.showWindow();
        EXPECT_EQ(openDialogs(), 1);
        manager.newTextFormatting();
        // The editor already exists although its run has not begun, so this call must leave it in
        // place instead of replacing it; the title below tells the two apart.
        manager.newCombination(); // a second click before the first editor runs
        ASSERT_NE(manager.editor(), nullptr);
        EXPECT_EQ(manager.editor()->window()->windowTitle(), qtTrId("text-formatting")) << "the first one stays";
        EXPECT_EQ(openDialogs(), 2);
        // No count can be -1, so this value in a failure shows that the steps never got as far as
        // reading it.
        int seen = -1;
        // The editor is captured by value, since manager.editor() turns null once the run is over.
        // The count is read right after close(), before the manager has dropped the editor.
        QTimer::singleShot(0, manager.editor()->window(), [&, editor = manager.editor()] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
            editor->window()->close();
            seen = openDialogs();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return manager.editor() == nullptr; }, kDeadline));
        EXPECT_EQ(seen, 1) << "the manager is still open";
        EXPECT_TRUE(manager.obsModel()->count() == 3) << "nothing stored";
    }
    // The inner block has destroyed the manager by now, so its own suspension must be gone as
    // well.
    EXPECT_EQ(openDialogs(), 0);
}

} // namespace
