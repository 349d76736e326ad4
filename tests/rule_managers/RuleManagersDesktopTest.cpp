// The rule managers of the program on the test desktop, over every real
// layer: opened from the tray, typed into with xdotool, their effect on
// what xclip copies afterwards, and the screenshots of their six dialogs
// (build/screenshots).
#include "engine/AppServices.h"
#include "persistence/Settings.h"
#include "rule_managers/ExcludeAppView.h"
#include "rule_managers/ExcludeTextEditView.h"
#include "rule_managers/ExcludeTextView.h"
#include "rule_managers/TextFormattingCombinationEditView.h"
#include "rule_managers/TextFormattingEditTextView.h"
#include "rule_managers/TextFormattingEditValueView.h"
#include "rule_managers/TextFormattingEditView.h"
#include "rule_managers/TextFormattingView.h"
#include "support/ClipboardDesktop.h"
#include "support/DesktopInput.h"
#include "support/DialogDesktop.h"
#include "support/GTestPrinters.h"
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
#include "widgets/TextFieldSingleLine.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace Qt::Literals::StringLiterals;

// In milliseconds, for one step of the interface. A whole editor session gets a longer limit in
// openEditor.
constexpr int kDeadline = 5000;

class RuleManagersDesktopTest : public ProgramOnDesktop {
protected:
    StatusBarLogic& statusBar() { return StatusBarLogic::shared(); }

    // Opens the dialog of the tray menu's item and runs the steps in it;
    // returns once it has closed.
    void openFromTray(StatusBarLogic::DialogItem item, const std::function<void(ModalWindow*)>& steps)
    {
        QString error;
        ASSERT_TRUE(desktop::openTrayMenu(statusBar().rightClickMenu(), &error)) << error.toStdString();
        bool ran = false;
        // Has to be arranged before the click. The dialog's whole run falls inside clickMenuItem,
        // which is why ran can be checked right after it without a wait.
        desktop::whenDialogOpens(steps, &ran);
        ASSERT_TRUE(desktop::clickMenuItem(statusBar().rightClickMenu(), statusBar().dialogItem(item), &error))
            << error.toStdString();
        ASSERT_TRUE(ran) << "the dialog did not open";
    }

    // Clicks the button of the manager and runs the steps in the editor it
    // opens; returns once the editor has closed.
    static void openEditor(ModalWindow* manager, QPushButton* button, const std::function<void(ModalWindow*)>& steps)
    {
        bool ran = false;
        // The manager drops the editor once its run has returned.
        QPointer<ModalWindow> editor;
        // Registered before the click for the same reason as in openFromTray, but here the click
        // returns early and the steps run during the wait below.
        desktop::whenDialogOpens(
            [&](ModalWindow* window) {
                // Kept before the steps run, because they normally end by closing this window.
                editor = window;
                steps(window);
            },
            &ran, manager);
        ASSERT_TRUE(click(button));
        // The editor counts as closed when it is hidden or already deleted, in which case the
        // QPointer is null. The 30 seconds cover all the steps, with their typing and screenshots,
        // not a single reaction.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran && (!editor || !editor->isVisible()); }, 30000))
            << "the editor stays";
        // Keys from xdotool go to whichever window is active, so the next step must not start
        // before the manager has the focus back.
        ASSERT_TRUE(QTest::qWaitForWindowActive(manager)) << "the manager is active again";
    }

    // Like type and press below, this records the failure with the tool's message and also returns
    // it, so callers can chain steps with && and stop at the first that fails.
    static bool click(QWidget* widget, QPoint at = {})
    {
        QString error;
        const bool clicked = desktop::click(widget, at, {}, &error);
        if (!clicked)
            ADD_FAILURE() << error.toStdString();
        return clicked;
    }

    // Clicks into the field and waits until it has the focus.
    static bool clickInto(QWidget* field)
    {
        // The click returns before Qt has handled it. Text typed before the focus arrives would
        // land in the field that had it before.
        const bool focused = click(field) && QTest::qWaitFor([&] { return field->hasFocus(); }, kDeadline);
        if (!focused)
            ADD_FAILURE() << "no focus in " << field->objectName().toStdString() << " at "
                          << field->mapToGlobal(field->rect().center()).x() << ","
                          << field->mapToGlobal(field->rect().center()).y();
        return focused;
    }

    // Clicks the row and waits until it is the selected one.
    static bool clickRow(QTableView* table, int row)
    {
        // visualRect is in the viewport's coordinates, so the click goes to the viewport; measured
        // from the table itself the point would be off by the header.
        const QModelIndex index = table->model()->index(row, 0);
        const bool selected = click(table->viewport(), table->visualRect(index).center())
            && QTest::qWaitFor([&] { return table->selectionModel()->isRowSelected(row); }, kDeadline);
        if (!selected)
            ADD_FAILURE() << "row " << row << " is not selected";
        return selected;
    }

    static bool type(const QString& text)
    {
        QString error;
        // The delay is 20 milliseconds between keystrokes. The text goes to whatever has the
        // focus, so the caller has to see to that first.
        const bool typed = desktop::xdotool({u"type"_s, u"--delay"_s, u"20"_s, text}, &error);
        if (!typed)
            ADD_FAILURE() << error.toStdString();
        return typed;
    }

    static bool press(const QString& keys)
    {
        QString error;
        const bool pressed = desktop::xdotool({u"key"_s, keys}, &error);
        if (!pressed)
            ADD_FAILURE() << error.toStdString();
        return pressed;
    }

    // Waits until the click or key has closed the dialog: xdotool returns
    // before Qt has handled it.
    static bool closes(ModalWindow* window, bool done)
    {
        // The input is sent while the arguments are evaluated, so in closes(window, press(...))
        // the key comes first and the wait second. If the input failed, the result is false at
        // once without waiting.
        return done && QTest::qWaitFor([&] { return !window->isVisible(); }, kDeadline);
    }

    // openbox closes the active window, as its title-bar button does.
    static void closeByTheWindowManager(ModalWindow* window)
    {
        // Alt+F4 acts on the active window, so without this wait it could close another one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(closes(window, press(u"alt+F4"_s))) << "openbox closes it";
    }


    // Answers the sheet with its button of that string-table key.
    static bool answer(QMessageBox* sheet, const char* key)
    {
        for (QAbstractButton* button : sheet->buttons()) {
            // Buttons are found by their visible text, so the key has to translate to exactly what
            // the sheet shows.
            if (button->text() == qtTrId(key)) {
                // The click may delete the sheet as well as hide it; the guarded pointer lets the
                // wait below ask safely either way.
                const QPointer<QMessageBox> open(sheet);
                return click(button) && QTest::qWaitFor([&] { return !open || !open->isVisible(); }, kDeadline);
            }
        }
        ADD_FAILURE() << "no button " << key;
        return false;
    }

    // Reads the first column only, from top to bottom, so a memo or other further column never
    // appears in the comparisons.
    static QStringList cells(QTableView* table)
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, 0).data().toString();
        return texts;
    }

    // The copy is made and polled; true when it was recorded.
    bool copyIsRecorded(const QString& text)
    {
        // Read before the copy, so that the change the copy causes is counted as new even if it is
        // noticed at once.
        const qint64 seen = desktop::clipboardChangeCount();
        EXPECT_TRUE(copies.copy(text));
        EXPECT_TRUE(desktop::waitForPollAfterChange(seen));
        // Looks for the text anywhere in the history, so each call within a test needs a text not
        // used before; an earlier entry with the same text would pass for this copy.
        return desktop::historyTexts().contains(text);
    }

    XclipClipboard copies;
};

TEST_F(RuleManagersDesktopTest, ANewRuleChosenForCapturesFormatsTheNextCopy)
{
    openFromTray(StatusBarLogic::DialogItem::textFormatting, [&](ModalWindow* manager) {
        auto* view = dynamic_cast<TextFormattingView*>(manager->contentView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(manager->windowTitle(), qtTrId("text-formatting"));
        // These take rows 0 to 2, so the rules added below start at row 3.
        EXPECT_EQ(cells(view->table()).size(), 3) << "the default rules";
        desktop::screenshot(manager, u"rule-manager"_s);

        openEditor(manager, view->button("button.new"), [&](ModalWindow* window) {
            auto* editor = dynamic_cast<TextFormattingEditView*>(window->contentView());
            ASSERT_NE(editor, nullptr);
            // The name is typed without a click, so the editor has to open with the focus in this
            // field.
            ASSERT_TRUE(editor->nameField()->field()->hasFocus());
            ASSERT_TRUE(type(u"Brackets"_s));
            // The picker's list: one down from the first type.
            ASSERT_TRUE(click(editor->typePicker()));
            // The keys are meant for the open list; sent earlier they would reach the closed
            // picker.
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->typePicker()->view()->isVisible(); }, kDeadline));
            ASSERT_TRUE(press(u"Down"_s) && press(u"Return"_s));
            // The model is checked and not the picker's text, because the model's type is what the
            // test button and the stored rule work with.
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->obsModel().type() == 2; }, kDeadline));
            ASSERT_TRUE(clickInto(editor->valueView()->value1Editor()) && type(u"["_s));
            ASSERT_TRUE(clickInto(editor->valueView()->value2Editor()) && type(u"]"_s));
            ASSERT_TRUE(clickInto(editor->textView()->test1Editor()) && type(u"abc"_s));
            ASSERT_TRUE(click(editor->textView()->testButton()));
            // The chosen type puts the first value before the text and the second after it: "[",
            // "abc" and "]" give "[abc]". The details printed on failure show which of the inputs
            // did not arrive.
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->obsModel().test2() == u"[abc]"_s; }, kDeadline))
                << "type " << editor->obsModel().type() << " [" << editor->obsModel().value1().toStdString() << "] ["
                << editor->obsModel().value2().toStdString() << "] [" << editor->obsModel().test1().toStdString()
                << "] -> [" << editor->obsModel().test2().toStdString() << "]";
            EXPECT_EQ(editor->valueView()->value1Label()->text(), qtTrId("text-formatting-first"));
            desktop::screenshot(window, u"rule-editor"_s);
            ASSERT_TRUE(closes(window, click(editor->okButton())));
        });
        // The new row is selected on a later turn of the event loop, after the editor has closed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->getSelectedItem() != nullptr; }, kDeadline));
        EXPECT_EQ(view->getSelectedItem()->name, u"Brackets"_s);

        openEditor(manager, view->button("text-formatting-combination"), [&](ModalWindow* window) {
            auto* editor = dynamic_cast<TextFormattingCombinationEditView*>(window->contentView());
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(type(u"Quoted brackets"_s));
            // Row 3 is taken before row 2, so index 2 points at the same row whether or not a
            // chosen row leaves this table.
            ASSERT_TRUE(clickRow(editor->table2(), 3) && click(editor->button("<-")));
            ASSERT_TRUE(clickRow(editor->table2(), 2) && click(editor->button("<-")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return cells(editor->table1()).size() == 2; }, kDeadline));
            desktop::screenshot(window, u"combination-editor"_s);
            ASSERT_TRUE(closes(window, press(u"Return"_s))) << "OK";
        });
        // New rules are appended in the order they were made, after the three that were there.
        EXPECT_EQ(cells(view->table()).mid(3), (QStringList{u"Brackets"_s, u"Quoted brackets"_s}));
        desktop::screenshot(manager, u"rule-manager-new-rules"_s);
        // Has to be the last step, since openFromTray returns only when the manager has closed.
        closeByTheWindowManager(manager);
    });

    // The new rule, chosen in the automatic submenu.
    QString error;
    QMenu* menu = statusBar().rightClickMenu();
    ASSERT_TRUE(desktop::openTrayMenu(menu, &error)) << error.toStdString();
    const QPoint automatic = menu->mapToGlobal(menu->actionGeometry(statusBar().menuTextFormatting()).center());
    // Two moves, one pixel apart, make sure that the pointer really moves over the item, even if
    // it was already resting at its centre; the submenu opens on hovering.
    ASSERT_TRUE(desktop::movePointer(automatic + QPoint(0, 1)) && desktop::movePointer(automatic));
    QMenu* submenu = statusBar().textFormattingMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return submenu && submenu->isVisible(); }, kDeadline));
    QAction* brackets = nullptr;
    for (QAction* action : submenu->actions()) {
        // The entry may have something in front of the rule's name, so only the end is compared.
        // The combination is kept out twice: its "brackets" has a small b, which the
        // case-sensitive endsWith rejects, and its name contains "Quoted".
        if (action->text().endsWith(u"Brackets"_s) && !action->text().contains(u"Quoted"_s))
            brackets = action;
    }
    ASSERT_NE(brackets, nullptr);
    ASSERT_TRUE(desktop::clickMenuItem(submenu, brackets, &error)) << error.toStdString();
    ASSERT_TRUE(statusBar().selectedTextFormattingKey().has_value());

    ASSERT_TRUE(copies.copy(u"abc"_s));
    // The whole history is compared, so the plain "abc" must not be recorded beside the formatted
    // text.
    EXPECT_TRUE(QTest::qWaitFor([] { return desktop::historyTexts() == QStringList{u"[abc]"_s}; }, kDeadline))
        << desktop::historyTexts().join(u" | "_s).toStdString();
    EXPECT_TRUE(desktop::clipboardHolds(u"[abc]"_s)) << "the clipboard holds the formatted text";
}

TEST_F(RuleManagersDesktopTest, APatternAddedWhileTheManagerIsOpenKeepsMatchingCopiesOut)
{
    openFromTray(StatusBarLogic::DialogItem::excludeText, [&](ModalWindow* manager) {
        auto* view = dynamic_cast<ExcludeTextView*>(manager->contentView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(manager->windowTitle(), qtTrId("exclude-text"));

        // One that does not compile is refused, and the editor stays.
        openEditor(manager, view->button("button.new"), [&](ModalWindow* window) {
            // The group is never closed, so the pattern cannot compile. Return asks for OK, which
            // has to bring up the sheet instead of closing the editor.
            ASSERT_TRUE(type(u"(secret"_s) && press(u"Return"_s));
            QMessageBox* sheet = desktop::sheetOn(window);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->text(), u"Pattern: this is not a valid regular expression."_s);
            desktop::screenshot(window, u"exclude-text-editor-refused"_s);
            ASSERT_TRUE(answer(sheet, "button.ok"));
            EXPECT_TRUE(window->isVisible());
            // The sheet had the focus until now; Escape must reach the editor, not a sheet that is
            // still going away.
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            ASSERT_TRUE(closes(window, press(u"Escape"_s)));
        });
        // Neither the refused OK nor the Escape after it may leave a row behind.
        EXPECT_TRUE(cells(view->table()).isEmpty());

        openEditor(manager, view->button("button.new"), [&](ModalWindow* window) {
            auto* editor = dynamic_cast<ExcludeTextEditView*>(window->contentView());
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(type(u"^secret-[0-9]+$"_s) && press(u"Tab"_s));
            // Until the focus has moved, typed characters would still be added to the pattern.
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->memoField()->field()->hasFocus(); }, kDeadline));
            ASSERT_TRUE(type(u"test tokens"_s));
            desktop::screenshot(window, u"exclude-text-editor"_s);
            ASSERT_TRUE(closes(window, press(u"Return"_s))) << "OK";
        });
        EXPECT_EQ(cells(view->table()), QStringList{u"^secret-[0-9]+$"_s});
        desktop::screenshot(manager, u"exclude-text-manager"_s);

        // From the next copy on, with the manager still open.
        EXPECT_FALSE(copyIsRecorded(u"secret-42"_s));
        // The pattern wants the whole text to be "secret-" and digits, so "secret-42" matches and
        // "public-42" does not. This copy also proves that recording works at all, which the
        // refused one alone could not show.
        EXPECT_TRUE(copyIsRecorded(u"public-42"_s));
        EXPECT_EQ(desktop::historyTexts(), QStringList{u"public-42"_s});
        closeByTheWindowManager(manager);
    });
}

TEST_F(RuleManagersDesktopTest, ApplicationsChosenInTheChooserKeepTheirCopiesOut)
{
    PasteTarget target;
    QString error;
    ASSERT_TRUE(target.start(&error)) << error.toStdString();
    QString wmClass;
    // xprop prints WM_CLASS as two quoted strings, the instance name and then the class; the
    // second is the one written to the desktop entry below.
    ASSERT_TRUE(desktop::runTool(u"xprop"_s, {u"-id"_s, QString::number(target.windowId()), u"WM_CLASS"_s}, &wmClass));
    const QRegularExpressionMatch quoted = QRegularExpression(u"\"([^\"]*)\", \"([^\"]*)\""_s).match(wmClass);
    ASSERT_TRUE(quoted.hasMatch()) << wmClass.toStdString();
    const QString targetClass = quoted.captured(2);

    X11TestClient client;
    ASSERT_TRUE(client.isOpen());
    // Carries a GTK application id that equals the base name of its desktop file, while its window
    // class is a different string.
    const auto gtkWindow =
        client.createWindow("excluded", "TovalyGtkWindow", {{"_GTK_APPLICATION_ID", "org.example.TovalyExcluded"}});
    // Has no desktop entry and is never chosen: the control whose copies must go on being
    // recorded.
    const auto thirdWindow = client.createWindow("third", "TovalyThird");
    ASSERT_NE(gtkWindow, 0u);
    ASSERT_NE(thirdWindow, 0u);

    // Their desktop entries, in a system data folder of their own, where
    // the chooser opens.
    QTemporaryDir system;
    ASSERT_TRUE(system.isValid());
    const QString applications = system.path() + u"/applications"_s;
    ASSERT_TRUE(QDir().mkpath(applications));
    // The file is flushed and closed when the local QFile goes out of scope, so each entry is
    // complete on disk before the chooser reads the folder.
    const auto write = [&](const QString& file, const QByteArray& content) {
        QFile out(QDir(applications).filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    };
    // This entry is tied to the window by StartupWMClass, with the class just read from the
    // running program.
    write(u"tovaly-paste-target.desktop"_s, "[Desktop Entry]\nType=Application\nName=Paste Target\nExec=true\n"
                                            "StartupWMClass=" + targetClass.toUtf8() + "\n");
    // Without a StartupWMClass, this entry can be tied to its window only through the file name,
    // which is the application id.
    write(u"org.example.TovalyExcluded.desktop"_s, "[Desktop Entry]\nType=Application\nName=Excluded Gtk\nExec=true\n");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    // Set before the manager opens, and with the test's folder in front, since the chooser is
    // expected to start there and not in the standard folders behind it.
    qputenv("XDG_DATA_DIRS", system.path().toUtf8() + ":/usr/local/share:/usr/share");
    // Runs on every way out of the test, including a failed assertion, so later tests do not
    // inherit the folder, which is deleted at the end of this one.
    const auto restoreDataDirs = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", dataDirs); });

    openFromTray(StatusBarLogic::DialogItem::excludeApp, [&](ModalWindow* manager) {
        auto* view = dynamic_cast<ExcludeAppView*>(manager->contentView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(manager->windowTitle(), qtTrId("exclude-app"));
        ASSERT_TRUE(click(view->button("button.new")));
        QFileDialog* chooser = nullptr;
        // The chooser comes into being through the click, so it is looked up again on each try and
        // must also be visible before it counts.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (chooser = manager->findChild<QFileDialog*>()) && chooser->isVisible(); }, kDeadline));
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
        EXPECT_EQ(chooser->directory().absolutePath(), applications);
        // Both entries picked in its list, the second with Ctrl held.
        auto* files = chooser->findChild<QTreeView*>(u"treeView"_s);
        // The view's object name and this model belong to Qt's own file dialog; a native dialog
        // would have neither, and the check below would stop the test.
        auto* model = chooser->findChild<QFileSystemModel*>();
        ASSERT_TRUE(files && model);
        // Works out the position at the moment of each click, from the file's path, so the order
        // of the list does not matter.
        const auto fileAt = [&](const char* name) {
            return files->visualRect(model->index(QDir(applications).filePath(QString::fromLatin1(name)))).center();
        };
        // QFileSystemModel fills a folder in the background; before both rows are there, the
        // positions to click would be wrong.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(applications)) == 2; }, kDeadline));
        ASSERT_TRUE(click(files->viewport(), fileAt("tovaly-paste-target.desktop")));
        QString keyError;
        ASSERT_TRUE(desktop::xdotool({u"keydown"_s, u"ctrl"_s}, &keyError)) << keyError.toStdString();
        // The result is kept and checked only after the key is released. An assertion here would
        // leave the test with Ctrl held down on the whole desktop.
        const bool picked = click(files->viewport(), fileAt("org.example.TovalyExcluded.desktop"));
        ASSERT_TRUE(desktop::xdotool({u"keyup"_s, u"ctrl"_s}, &keyError)) << keyError.toStdString();
        ASSERT_TRUE(picked);
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->selectedFiles().size() == 2; }, kDeadline));
        desktop::screenshot(chooser, u"exclude-app-chooser"_s);
        ASSERT_TRUE(click(chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cells(view->table()).size() == 2; }, kDeadline));
        QStringList names = cells(view->table());
        // Sorted because the order in which the chooser hands over the two files is not what is
        // tested.
        names.sort();
        EXPECT_EQ(names, (QStringList{u"Excluded Gtk"_s, u"Paste Target"_s}));
        ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
        desktop::screenshot(manager, u"exclude-app-manager"_s);

        // Either in front, until the poll that sees the copy: left out.
        ASSERT_TRUE(client.bringToFront(target.windowId()));
        EXPECT_FALSE(copyIsRecorded(u"copied in the paste target"_s));
        ASSERT_TRUE(client.bringToFront(gtkWindow));
        EXPECT_FALSE(copyIsRecorded(u"copied in the GTK application"_s));
        // Same steps with an application that is not listed. It shows that the two copies before
        // were left out because of their windows and not because recording had stopped.
        ASSERT_TRUE(client.bringToFront(thirdWindow));
        EXPECT_TRUE(copyIsRecorded(u"copied in a third application"_s));

        // The paste target's row deleted: its copies are recorded again.
        ASSERT_TRUE(client.bringToFront(manager->winId()));
        // The manager had lost the front to the other windows and has to be active again for the
        // clicks to reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
        // The row is found by its name because the order of the two is not fixed.
        ASSERT_TRUE(clickRow(view->table(), int(cells(view->table()).indexOf(u"Paste Target"_s))));
        ASSERT_TRUE(click(view->button("button.delete")));
        QMessageBox* sheet = desktop::sheetOn(manager);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->text(), qtTrId("msg.confirm-delete"));
        ASSERT_TRUE(answer(sheet, "button.ok"));
        // Waits until the row is gone from the list before copying again, as the answer to the
        // sheet takes effect only once Qt has handled it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cells(view->table()) == QStringList{u"Excluded Gtk"_s}; }, kDeadline))
            << cells(view->table()).join(u" | "_s).toStdString();
        ASSERT_TRUE(client.bringToFront(target.windowId()));
        EXPECT_TRUE(copyIsRecorded(u"copied in the paste target again"_s));
        ASSERT_TRUE(client.bringToFront(gtkWindow));
        // Deleting one row must not lift the exclusion of the other. The texts end in "again" so
        // that they differ from the earlier copies.
        EXPECT_FALSE(copyIsRecorded(u"copied in the GTK application again"_s));

        // The window manager closes the active window, which at this point is still the GTK one.
        ASSERT_TRUE(client.bringToFront(manager->winId()));
        closeByTheWindowManager(manager);
    });
    // Newest first, and complete: of the five copies made, only the two from windows that were not
    // excluded at that moment are in the history.
    EXPECT_EQ(desktop::historyTexts(),
              (QStringList{u"copied in the paste target again"_s, u"copied in a third application"_s}));
}

} // namespace
