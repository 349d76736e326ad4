/*
 * Runs the entry editor on a real X11 desktop, with recorded key presses, a hot key grabbed from
 * outside and screenshots of the result. SetUp installs shared services in which some platform
 * parts are not faked, showWindow builds the dialog, and run() drives it modally while a step
 * presses keys and clicks. What the user would have saved arrives in the callbacks, which the
 * tests fill in before the run. Values are checked after run() returns, except where the dialog
 * must still be open.
 */
#include "editors/EditView.h"
#include "editors/EditViewLogic.h"
#include "editors/EditViewMenu.h"
#include "editors/EditViewObsModel.h"
#include "engine/AppServices.h"
#include "persistence/SnippetGroup.h"
#include "support/DesktopInput.h"
#include "support/FakePlatform.h"
#include "support/ForeignKeyGrab.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "support/TestSettings.h"
#include "support/X11TestKeyboard.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"
#include "widgets/ShortcutRecorderView.h"
#include "widgets/TextFieldSingleLine.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;
using HK = HotKeyCombination;
using Combination = std::optional<HotKeyCombination>;

constexpr int kDeadline = 5000;
// The grab takes a keycode, which names a key's position, not a letter. It meets the ctrl+alt+k
// sent below only while the keyboard layout has K on this key.
constexpr int K_KEYCODE = 45;
constexpr unsigned CONTROL_MASK = 0x04;
constexpr unsigned MOD1_MASK = 0x08; // Alt

// The shared services with the real hot-key centre, keyboard layout and
// window activation of the test desktop; the rest are fakes.
class EditViewLogicDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppServices::Configuration configuration = platform.configuration();
        // Clearing these four entries drops their fakes from the configuration. This has to happen
        // before AppServices is built from it. What is left, the pasteboard among others, stays
        // fake.
        configuration.platform.hotKeyCenter = nullptr;
        configuration.platform.keyboardLayout = nullptr;
        configuration.platform.keyStroker = nullptr;
        configuration.platform.windowActivation = nullptr;
        AppServices::installShared(std::make_unique<AppServices>(std::move(configuration)));
        ASSERT_TRUE(AppServices::shared().start());
        group = AppServices::shared().snippetService.addSnippetGroup(u"Meetings"_s);
    }

    void TearDown() override
    {
        // The editor goes first because an open dialog counts in the hot-key service's suspension,
        // which belongs to the shared services. TearDown also runs after a fatal failure in SetUp,
        // so each step here has to cope with a start that did not succeed.
        logic.reset();
        AppServices::resetShared();
        X11TestKeyboard::reset();
    }

    EditView& view() const { return *logic->contentView(); }

    // The limit of 30 seconds leaves room for several waits of kDeadline within one step. A result
    // of false means that the run had to be ended from outside, usually because a failed assertion
    // left the step with the dialog still open.
    bool run(const std::function<void()>& step)
    {
        return runModalWithStep(logic->window(), &AppServices::shared().windowActivation(), step,
                                std::chrono::seconds(30));
    }

    // Records a combination as a user would: a click on the recorder's button, then the keys.
    // Waiting for isRecording() in between matters, since keys sent too early would go elsewhere.
    // A failed assertion leaves this function alone, so callers check the recorded value
    // themselves.
    void record(const QString& keys)
    {
        QPushButton* face = view().hotKeyRecorder()->findChild<QPushButton*>();
        // xdotool works in screen coordinates, so the middle of the button has to be mapped from
        // the widget's own.
        ASSERT_TRUE(desktop::movePointer(face->mapToGlobal(face->rect().center()), &error)) << error.toStdString();
        ASSERT_TRUE(desktop::xdotool({u"click"_s, u"1"_s}, &error)) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view().hotKeyRecorder()->isRecording(); }, kDeadline));
        ASSERT_TRUE(desktop::xdotool({u"key"_s, keys}, &error)) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view().hotKeyRecorder()->isRecording(); }, kDeadline));
    }

    static void screenshot(const QString& name)
    {
        // Pending events are handled first, so that the picture shows the latest state. Window 0
        // stands for the whole screen, which brings sheets and menus into the picture too.
        ASSERT_TRUE(desktop::drainPostedEvents());
        const QDir folder(QCoreApplication::applicationDirPath() + u"/../screenshots"_s);
        ASSERT_TRUE(folder.mkpath(u"."_s));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path)) << path.toStdString();
    }

    TestSettings settings;
    FakePlatform platform;
    std::shared_ptr<SnippetGroup> group;
    // Held by pointer so that TearDown can destroy it before the services. It is constructed with
    // the fixture, ahead of SetUp, so showWindow may be called from the test body on but not
    // earlier.
    std::unique_ptr<EditViewLogic> logic = std::make_unique<EditViewLogic>();
    QString error;
};

TEST_F(EditViewLogicDesktop, RecordsARealHotKeyForASnippet)
{
    logic->showWindow(u"Agenda:\r\n1. Budget\r\n2. Hiring\r\n"_s, EditViewLogic::EditTypes::snippet);
    logic->snippetGroupKey = group->key;
    logic->setSnippetData(u"weekly meeting"_s, std::nullopt);
    QStringList stored;
    logic->cbCompleteSnippetEdit = [&](const QString& text, const QString& memo, const Combination& hotKey) {
        stored << text << memo << (hotKey ? hotKey->toText() : u"none"_s);
    };
    ASSERT_TRUE(run([&] {
        EXPECT_TRUE(view().editor()->hasFocus()) << "the text has the focus";
        record(u"ctrl+shift+F9"_s);
        // The Ctrl key is recorded as Command. The face shows it as Ctrl, while toText() writes
        // the same combination with symbols, hence the "⇧⌘ F9" expected at the end.
        EXPECT_EQ(logic->obsModel()->hotKey(), HK::withKey(Qt::Key_F9, HK::Command | HK::Shift));
        EXPECT_EQ(view().hotKeyRecorder()->faceText(), u"Ctrl+Shift+F9"_s);
        screenshot(u"editor-snippet.png"_s);
        QTest::mouseClick(view().registButton(), Qt::LeftButton);
    }));
    EXPECT_EQ(stored, (QStringList{u"Agenda:\r\n1. Budget\r\n2. Hiring\r\n"_s, u"weekly meeting"_s, u"⇧⌘ F9"_s}));
    EXPECT_EQ(AppServices::shared().hotKeyService.suspension().openDialogs(), 0);
}

TEST_F(EditViewLogicDesktop, AHotKeyAnotherProgramHoldsIsRefused)
{
    // Holds Ctrl+Alt+K from outside the application until the end of the test. Recording the
    // combination still works, and the refusal comes only with the attempt to register it.
    ForeignKeyGrab held(K_KEYCODE, CONTROL_MASK | MOD1_MASK);
    ASSERT_TRUE(held.isHeld());
    logic->showWindow(u"signature"_s, EditViewLogic::EditTypes::snippet);
    logic->snippetGroupKey = group->key;
    int stored = 0;
    logic->cbCompleteSnippetEdit = [&](const QString&, const QString&, const Combination&) { ++stored; };
    QString sheetText;
    bool stillOpen = false;
    ASSERT_TRUE(run([&] {
        record(u"ctrl+alt+k"_s);
        ASSERT_EQ(logic->obsModel()->hotKey(), HK::withKey(Qt::Key_K, HK::Command | HK::Option));
        QTest::mouseClick(view().registButton(), Qt::LeftButton);
        QMessageBox* sheet = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sheet = logic->window()->findChild<QMessageBox*>();
                return sheet && sheet->isVisible();
            },
            kDeadline));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        // The text and the dialog's visibility are copied while both windows exist. Answering the
        // sheet dismisses it, and Cancel then ends the modal run, so neither could be checked
        // afterwards.
        sheetText = sheet->text();
        screenshot(u"editor-snippet-hotkey-refused.png"_s);
        sheet->buttons().first()->click();
        stillOpen = logic->window()->isVisible();
        QTest::mouseClick(view().cancelButton(), Qt::LeftButton);
    }));
    EXPECT_EQ(sheetText, qtTrId("msg.hotkey-regist-error"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(stored, 0);
}

TEST_F(EditViewLogicDesktop, AHistoryEntryOpensWithItsText)
{
    logic->showWindow(u"Dear team,\r\n\r\nthe release moves to Friday.\r\n"_s, EditViewLogic::EditTypes::clipBoard);
    QStringList sent;
    logic->cbCompleteEditWithSend = [&](const QString& text) { sent << text; };
    ASSERT_TRUE(run([&] {
        // Typing happens at the cursor, so it is moved behind the last \r\n. The text sent in the
        // end must keep its \r\n breaks, which a plain QPlainTextEdit would hand back as \n.
        view().editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(view().editor(), u"Thanks"_s);
        screenshot(u"editor-entry.png"_s);
        EditViewMenu* button = view().textFormattingMenu();
        QMenu* menu = button->menu();
        // popup() returns at once, where exec() would block the step until the menu closes. The
        // menu is closed again before the click, as an open popup takes the mouse input.
        menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        EXPECT_EQ(menu->actions().size(), 3) << "the default rules";
        screenshot(u"editor-entry-format-menu.png"_s);
        menu->close();
        QTest::mouseClick(view().registAndSendButton(), Qt::LeftButton);
    }));
    EXPECT_EQ(sent, QStringList{u"Dear team,\r\n\r\nthe release moves to Friday.\r\nThanks"_s});
}

} // namespace
