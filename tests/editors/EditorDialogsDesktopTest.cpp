// The snippet and history dialogs of the program on the test desktop, over
// every real layer: opened from the tray, driven by the pointer and the
// keyboard (xdotool), with xclip as another application's clipboard and a
// window of another program to paste into. Also takes the dialogs'
// screenshots (build/screenshots).
#include "editors/ClipDataMultiSelectView.h"
#include "editors/EditView.h"
#include "editors/SnippetCsvView.h"
#include "editors/SnippetGroupEditView.h"
#include "editors/SnippetGroupPicker.h"
#include "editors/SnippetGroupView.h"
#include "editors/SnippetMoveView.h"
#include "editors/SnippetView.h"
#include "engine/AppServices.h"
#include "engine/CsvTextCodec.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "support/ClipboardDesktop.h"
#include "support/DesktopInput.h"
#include "support/DialogDesktop.h"
#include "support/ModalSteps.h"
#include "support/PasteTarget.h"
#include "support/ProgramOnDesktop.h"
#include "support/Screenshots.h"
#include "support/TestSettings.h"
#include "support/TrayDesktop.h"
#include "support/X11TestClient.h"
#include "support/X11TestKeyboard.h"
#include "support/XclipClipboard.h"
#include "tray/StatusBarLogic.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"
#include "widgets/ShortcutRecorderView.h"
#include "widgets/TextFieldSingleLine.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;
using Item = StatusBarLogic::DialogItem;

// Milliseconds. qWaitFor() returns as soon as its condition holds, so the full time is spent only
// when a step fails.
constexpr int kDeadline = 5000;

// Most helpers return bool and leave the ASSERT to the caller, because a fatal assertion leaves
// only the function it stands in. Input goes through the X server and is handled later by the
// event loop, so each action is followed by a wait for its effect before the next one relies on
// it.
class EditorDialogsDesktop : public ProgramOnDesktop {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ProgramOnDesktop::SetUp();
    }

    static StatusBarLogic& statusBar() { return StatusBarLogic::shared(); }
    static AppServices& services() { return AppServices::shared(); }

    // The program records a copy some time after xclip makes it, so callers wait for the history
    // to show it.
    void copyWithXclip(const QString& text) { ASSERT_TRUE(xclip.copy(text)); }

    // Each argument one key or combination, pressed in turn.
    static bool press(const QStringList& keys)
    {
        QString error;
        // All keys go to whichever window has the focus, so the caller must make sure of that
        // first.
        const bool pressed = desktop::xdotool(QStringList{u"key"_s} + keys, &error);
        if (!pressed)
            ADD_FAILURE() << error.toStdString();
        return pressed;
    }
    static bool type(const QString& text)
    {
        QString error;
        // The delay leaves 20 ms between keystrokes.
        const bool typed = desktop::xdotool({u"type"_s, u"--delay"_s, u"20"_s, text}, &error);
        if (!typed)
            ADD_FAILURE() << error.toStdString();
        return typed;
    }
    static bool click(QWidget* widget, QPoint at = {}, const QStringList& held = {})
    {
        QString error;
        const bool clicked = desktop::click(widget, at, held, &error);
        if (!clicked)
            ADD_FAILURE() << error.toStdString();
        return clicked;
    }
    static bool clickRow(QTableView* table, int row, const QStringList& held = {})
    {
        // visualRect() is relative to the viewport, so the click goes to the viewport; on the
        // table itself, a header would shift the point.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        return click(table->viewport(), cell.center(), held);
    }
    // Chooses the picker's last or first item through its list, as the user does.
    static bool pickEnd(QComboBox* picker, bool last)
    {
        if (!click(picker))
            return false;
        // The list is a popup of its own, and the keys reach it only once it is visible.
        QAbstractItemView* list = picker->view();
        if (!QTest::qWaitFor([&] { return list->isVisible(); }, kDeadline))
            return false;
        // With three items, the last is index 2. The wait below needs both the closed list and
        // this index, so a Return that left the choice unchanged does not pass.
        const int wanted = last ? picker->count() - 1 : 0;
        return press({last ? u"End"_s : u"Home"_s, u"Return"_s})
            && QTest::qWaitFor([&] { return !list->isVisible() && picker->currentIndex() == wanted; }, kDeadline);
    }
    // Only waits; something else must have asked the window to close.
    static bool closes(QWidget* window)
    {
        return QTest::qWaitFor([&] { return !window->isVisible(); }, kDeadline);
    }
    static bool answerSheet(QWidget* window)
    {
        // Return presses the sheet's default button. The wait is for the box to be gone from the
        // window's children, not merely hidden, so a later search cannot find the old one.
        return press({u"Return"_s})
            && QTest::qWaitFor([&] { return window->findChild<QMessageBox*>() == nullptr; }, kDeadline);
    }
    // Alt+F4: openbox closes the active window.
    static bool closeByWindowManager(QWidget* window)
    {
        // The keys name no window, so the given one must be the active one; otherwise another is
        // closed and the wait runs out.
        return press({u"alt+F4"_s}) && closes(window);
    }

    // The file dialog now open on the window: the path typed into its name
    // field (in place of what it holds), then Return.
    static bool typeIntoFileDialog(QWidget* window, const QString& path)
    {
        QFileDialog* dialog = nullptr;
        // The assignment inside the condition keeps the dialog found by the last poll for use
        // below.
        if (!QTest::qWaitFor([&] { return (dialog = window->findChild<QFileDialog*>()) && dialog->isVisible(); },
                             kDeadline)
            || !QTest::qWaitForWindowActive(dialog))
            return false;
        // This is the object name in Qt's own file dialog; without such a field the helper gives
        // up.
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        if (!name)
            return false;
        // Its list of completions comes up as the folder is read, at no
        // telling when, and Return in it would confirm a second time.
        name->setCompleter(nullptr);
        // The focus must be in the field before Ctrl+A, which selects the old name so that the
        // typed path replaces it.
        if (!click(name) || !QTest::qWaitFor([&] { return name->hasFocus(); }, kDeadline) || !press({u"ctrl+a"_s})
            || !type(path))
            return false;
        // Typed characters arrive one by one; Return before the last of them would confirm a
        // shortened path.
        if (!QTest::qWaitFor([&] { return name->text() == path; }, kDeadline))
            return false;
        // It deletes itself once closed.
        const QPointer<QFileDialog> open(dialog);
        return press({u"Return"_s}) && QTest::qWaitFor([&] { return !open || !open->isVisible(); }, kDeadline);
    }

    // Opens the dialog of the tray menu's item, with the steps queued into its
    // modal run; true once the steps ran and the dialog has closed.
    bool fromTray(Item item, const std::function<void(ModalWindow*)>& steps)
    {
        bool ran = false;
        QString error;
        if (!desktop::openTrayMenu(statusBar().rightClickMenu(), &error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        // Queued before the click, because the dialog runs its modal loop inside that click; steps
        // queued afterwards would come too late.
        whenDialogOpens(steps, &ran, nullptr, std::chrono::seconds(60));
        if (!desktop::clickMenuItem(statusBar().rightClickMenu(), statusBar().dialogItem(item), &error))
            ADD_FAILURE() << error.toStdString();
        // No wait is needed here: the steps have to be done by the time the click returns. A modal
        // widget still active means that a dialog stayed open.
        return ran && !QApplication::activeModalWidget();
    }
    // The child dialog that the click opens over `over`, with the steps in its
    // modal run; true once they ran and it has closed.
    static bool inChild(QWidget* over, QWidget* button, const std::function<void(ModalWindow*)>& steps)
    {
        bool ran = false;
        ModalWindow* child = nullptr;
        whenDialogOpens(
            [&](ModalWindow* window) {
                child = window;
                steps(window);
            },
            &ran, over);
        // Waits longer than kDeadline, since the steps run during this wait and contain several
        // waits of that length themselves.
        return click(button) && QTest::qWaitFor([&] { return ran && child && !child->isVisible(); }, 30000);
    }

    QTemporaryDir folder;
    XclipClipboard xclip;
};

TEST_F(EditorDialogsDesktop, AJoinOfTwoCopiesIsTheClipboardAndTheNewestEntryUnformatted)
{
    copyWithXclip(u"B"_s);
    // B must be recorded before A replaces it on the clipboard; otherwise it could be missing from
    // the history. The newest entry comes first, hence A, B below.
    ASSERT_TRUE(QTest::qWaitFor([] { return desktop::historyTexts() == QStringList{u"B"_s}; }, kDeadline));
    copyWithXclip(u"A"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return desktop::historyTexts() == (QStringList{u"A"_s, u"B"_s}); }, kDeadline));

    // An automatic rule, chosen in the tray, which a join must not take.
    QString error;
    ASSERT_TRUE(desktop::openTrayMenu(statusBar().rightClickMenu(), &error)) << error.toStdString();
    QMenu* menu = statusBar().rightClickMenu();
    const QPoint automatic = menu->mapToGlobal(menu->actionGeometry(statusBar().menuTextFormatting()).center());
    // Two moves, so that the pointer really travels over the item, by one pixel, even if it was
    // there already. That motion opens the submenu.
    ASSERT_TRUE(desktop::movePointer(automatic + QPoint(0, 1)));
    ASSERT_TRUE(desktop::movePointer(automatic));
    QMenu* rules = statusBar().textFormattingMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rules->isVisible(); }, kDeadline));
    // A widget counts as visible before the X server has mapped its window, and a click in between
    // would miss it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rules));
    ASSERT_GE(rules->actions().size(), 2);
    ASSERT_TRUE(desktop::clickMenuItem(rules, rules->actions().at(1), &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return statusBar().selectedTextFormattingKey().has_value(); }, kDeadline));
    // fromTray() opens this menu afresh below.
    menu->hide();

    // Each text is followed by a line break, the dashes and another break, the last one included.
    const QString joined = u"A\n---\nB\n---\n"_s;
    // An ASSERT in the steps leaves only this lambda; the enclosing one checks that the steps ran
    // and the dialog closed.
    ASSERT_TRUE(fromTray(Item::clipDataMultiSelect, [&](ModalWindow* window) {
        auto* view = qobject_cast<ClipDataMultiSelectView*>(window->contentView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(clickRow(view->table(), 1)); // B first: the order picked does not count
        // Ctrl adds the row to the selection; a bare click would replace it.
        ASSERT_TRUE(clickRow(view->table(), 0, {u"ctrl"_s}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->obsModel().selectedDatas().size() == 2; }, kDeadline));
        desktop::screenshot(window, u"multiple-selection"_s);
        ASSERT_TRUE(click(view->concatButton()));
        QMessageBox* sheet = desktop::sheetOn(window);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->text(), qtTrId("msg.multiple-selection-of-history-complete"));
        desktop::screenshot(window, u"multiple-selection-joined"_s);
        ASSERT_TRUE(answerSheet(window));
        // Recorded while the dialog is open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop::historyTexts().isEmpty() && desktop::historyTexts().first() == joined; }, kDeadline))
            << desktop::historyTexts().first().toStdString();
        // The history already has three entries here, while the open dialog still shows the two it
        // started with.
        EXPECT_EQ(view->obsModel().listData().size(), 2u) << "the list is not read again";
        ASSERT_TRUE(closeByWindowManager(window));
    }));
    // Read by xclip, so this is what another application gets: the joined text without the chosen
    // rule applied.
    EXPECT_EQ(XclipClipboard::read(), joined);
    EXPECT_EQ(desktop::historyTexts(), (QStringList{joined, u"A"_s, u"B"_s}));
}

// Follows one snippet through the program: its group is created, then the snippet with its hot
// key, which pastes into another program. The store is then exported, emptied and imported, and
// the same hot key must paste again. Each stage needs what the one before it left behind.
TEST_F(EditorDialogsDesktop, SnippetsMadeInTheDialogsPasteByTheirHotKeyAndSurviveACsvRoundTrip)
{
    X11TestClient client;
    ASSERT_TRUE(client.isOpen());
    PasteTarget target;
    QString error;
    ASSERT_TRUE(target.start(&error)) << error.toStdString();

    // A group, through the group manager and its editor.
    ASSERT_TRUE(fromTray(Item::snippetGroup, [&](ModalWindow* window) {
        auto* view = qobject_cast<SnippetGroupView*>(window->contentView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(inChild(window, view->newButton(), [&](ModalWindow* editorWindow) {
            auto* editor = qobject_cast<SnippetGroupEditView*>(editorWindow->contentView());
            ASSERT_NE(editor, nullptr);
            // The name is typed without a click, so the field must have the focus when the editor
            // opens.
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->nameField()->field()->hasFocus(); }, kDeadline));
            ASSERT_TRUE(type(u"Meetings"_s));
            // Return submits the name, so the model must have received all of it first.
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->obsModel().groupName() == u"Meetings"_s; }, kDeadline));
            desktop::screenshot(editorWindow, u"snippet-group-editor"_s);
            ASSERT_TRUE(press({u"Return"_s}));
            ASSERT_TRUE(closes(editorWindow));
        }));
        // The new group is selected as the third row, behind two groups that were there before.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->obsModel().getSelectedIndex() == 2; }, kDeadline));
        desktop::screenshot(window, u"snippet-group-manager"_s);
        ASSERT_TRUE(closeByWindowManager(window));
    }));
    ASSERT_NE(services().snippetService.findSnippetGroup(u"Meetings"_s), nullptr);

    // A snippet in it, typed, pasted into and given a recorded hot key.
    copyWithXclip(u"会議メモ①"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return !desktop::historyTexts().isEmpty() && desktop::historyTexts().first() == u"会議メモ①"_s; }, kDeadline));
    // "Notes: " is typed and the rest pasted, so the expected text covers both ways of entering
    // it.
    const QString text = u"Notes: 会議メモ①"_s;
    ASSERT_TRUE(fromTray(Item::snippet, [&](ModalWindow* window) {
        auto* view = qobject_cast<SnippetView*>(window->contentView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->newButton()->isEnabled(); }, kDeadline));
        // The group made above is the last item in the picker.
        ASSERT_TRUE(pickEnd(view->groupPicker()->comboBox(), true));
        ASSERT_EQ(view->groupPicker()->comboBox()->currentText(), u"Meetings"_s);
        ASSERT_TRUE(inChild(window, view->newButton(), [&](ModalWindow* editorWindow) {
            auto* editor = qobject_cast<EditView*>(editorWindow->contentView());
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->editor()->hasFocus(); }, kDeadline));
            ASSERT_TRUE(type(u"Notes: "_s));
            ASSERT_TRUE(press({u"ctrl+v"_s}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->obsModel().editData() == text; }, kDeadline))
                << editor->obsModel().editData().toStdString();
            ShortcutRecorderView* recorder = editor->hotKeyRecorder();
            ASSERT_TRUE(click(recorder->findChild<QPushButton*>()));
            // Before recording starts, the combination would be handled as ordinary input and not
            // be captured.
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->isRecording(); }, kDeadline));
            ASSERT_TRUE(press({u"ctrl+shift+F9"_s}));
            // Recording ends by itself once a combination is taken; only then is the snippet
            // registered.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder->isRecording(); }, kDeadline));
            ASSERT_TRUE(click(editor->registButton()));
            ASSERT_TRUE(closes(editorWindow));
        }));
        ASSERT_EQ(view->obsModel().count(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->obsModel().getSelectedIndex() == 0; }, kDeadline));
        desktop::screenshot(window, u"snippet-manager"_s);
        // The move dialog is opened for its screenshot and left with Escape, so the snippet stays
        // in Meetings, where it is looked up after the import.
        ASSERT_TRUE(inChild(window, view->moveButton(), [&](ModalWindow* moveWindow) {
            desktop::screenshot(moveWindow, u"snippet-move"_s);
            ASSERT_TRUE(press({u"Escape"_s}));
            ASSERT_TRUE(closes(moveWindow));
        }));
        ASSERT_TRUE(closeByWindowManager(window));
    }));

    // Brings the other program to the front so that the paste lands there. The argument is the
    // target's whole content, which grows with each paste, not just the text added by this one.
    const auto pressHotKey = [&](const QString& expected) {
        ASSERT_TRUE(client.bringToFront(target.windowId()));
        ASSERT_TRUE(press({u"ctrl+shift+F9"_s}));
        ASSERT_TRUE(target.waitForText(expected)) << "the target holds \"" << target.text().toStdString() << '"';
    };
    pressHotKey(text);

    // Exported in Shift_JIS (whose set has no modifier glyphs) and UTF-8,
    // then imported again into an emptied store.
    const QString sjis = QDir(folder.path()).filePath(u"snippets-sjis.csv"_s);
    const QString utf8 = QDir(folder.path()).filePath(u"snippets-utf8.csv"_s);
    const auto exportTo = [&](ModalWindow* window, SnippetCsvView* view, const QString& path) {
        ASSERT_TRUE(click(view->exportButton()));
        ASSERT_TRUE(typeIntoFileDialog(window, path));
        // The file appears at some point after the file dialog closes. Its content is read only
        // after the export dialog has closed too.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, kDeadline));
    };
    ASSERT_TRUE(fromTray(Item::snippetCsv, [&](ModalWindow* window) {
        auto* view = qobject_cast<SnippetCsvView*>(window->contentView());
        ASSERT_NE(view, nullptr);
        desktop::screenshot(window, u"snippet-csv"_s);
        // Shift_JIS is the last character set in the picker and UTF-8 the first, hence true here
        // and false below.
        ASSERT_TRUE(pickEnd(view->exportCharSetPicker(), true));
        exportTo(window, view, sjis);
        QMessageBox* sheet = desktop::sheetOn(window);
        ASSERT_NE(sheet, nullptr);
        // The two replaced characters are the glyphs for Ctrl and Shift in the hot key; the
        // snippet's own text can be encoded.
        EXPECT_EQ(sheet->text(), qtTrId("msg.snippet-csv-export-replaced").arg(2));
        desktop::screenshot(window, u"snippet-csv-export-replaced"_s);
        ASSERT_TRUE(answerSheet(window));

        ASSERT_TRUE(pickEnd(view->exportCharSetPicker(), false));
        // No sheet is answered after this export, so the click that follows must reach the dialog
        // itself.
        exportTo(window, view, utf8);

        ASSERT_TRUE(click(view->importAllClearBox()));
        // The import depends on this setting, so it must have reached the model before the button
        // is pressed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->obsModel().importAllClear(); }, kDeadline));
        ASSERT_TRUE(click(view->importButton()));
        // Imports the UTF-8 file, since the other one has lost the hot key's modifier glyphs.
        ASSERT_TRUE(typeIntoFileDialog(window, utf8));
        sheet = desktop::sheetOn(window);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->text(), qtTrId("msg.snippet-csv-import-complete"));
        ASSERT_TRUE(answerSheet(window));
        ASSERT_TRUE(closeByWindowManager(window));
    }));

    QFile sjisFile(sjis);
    ASSERT_TRUE(sjisFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sjisFile.readAll().contains(QByteArray("\x87\x40"))) << "① in Shift_JIS";
    QFile utf8File(utf8);
    ASSERT_TRUE(utf8File.open(QIODevice::ReadOnly));
    // The file was written before the import and the text on the right is made from the store
    // after it, so equality shows that the whole round trip kept the content.
    EXPECT_EQ(CsvTextCodec::decode(utf8File.readAll(), CsvEncoding::UTF8), services().snippetService.makeCsvText());

    // Looked up again, because the import cleared the store and created the group anew.
    const auto meetings = services().snippetService.findSnippetGroup(u"Meetings"_s);
    ASSERT_NE(meetings, nullptr);
    ASSERT_EQ(meetings->snippets.count(), 1);
    EXPECT_EQ(meetings->snippets.at(0)->snippet, text);
    // At least three groups existed before; only Meetings had a snippet and so came back from the
    // CSV.
    EXPECT_EQ(SnippetGroupDao::shared().findAll().count(), 1) << "the groups without snippets were cleared";
    // The target still holds the first paste, so a second one makes the text appear twice. This
    // shows that the hot key works again after the import.
    pressHotKey(text + text);
}

} // namespace
