// The preferences window of the program on the test desktop, over every real
// layer: opened from the tray, driven by xdotool, closed through openbox.
// Also takes the screenshots of its tabs (build/screenshots).
#include "engine/AppServices.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/Settings.h"
#include "platform/HotKeyCenter.h"
#include "platform/HotKeyCombination.h"
#include "main_screen/MainListRowView.h"
#include "main_screen/MainView.h"
#include "preferences/ColorText.h"
#include "preferences/ColorValueView.h"
#include "preferences/ColorValueViewLogic.h"
#include "preferences/ColorWell.h"
#include "preferences/PreferencesView.h"
#include "preferences/TabColorView.h"
#include "preferences/TabHotKeyView.h"
#include "preferences/TabVersionView.h"
#include "support/ClipboardDesktop.h"
#include "support/DesktopInput.h"
#include "support/DesktopProgram.h"
#include "support/DialogDesktop.h"
#include "support/LocalHttpServer.h"
#include "support/Screenshots.h"
#include "support/TestSettings.h"
#include "support/TrayDesktop.h"
#include "support/X11TestKeyboard.h"
#include "support/XclipClipboard.h"
#include "tray/StatusBarLogic.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"
#include "widgets/ShortcutRecorderView.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {


// In milliseconds. QTest::qWaitFor returns as soon as its condition holds, so a passing run does
// not spend this time. The update check and the nested dialogs wait longer and give their own
// limits.
constexpr int kDeadline = 5000;
// Has to equal what the recorder stores for the keys xdotool calls ctrl+alt+p, so Command is Ctrl
// here and Option is Alt.
const HotKeyCombination CtrlAltP = *HotKeyCombination::withKey(Qt::Key_P, HotKeyCombination::Command | HotKeyCombination::Option);

// Each test calls launch() itself rather than SetUp() doing it, because an update server has to be
// in place before the program starts and one test starts the program twice.
class PreferencesViewDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body, but TearDown() still runs, so quit() is also reached
        // for a program that was not launched.
        ASSERT_TRUE(program.isValid());
        // Stored before launch(), so the program already finds it at start-up and the version
        // page's check comes from the test's own click.
        settings.store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, false);
    }

    void TearDown() override
    {
        // The runner may hold a reference to a local of the test body, which is gone by now, so it
        // is removed before quit() can run any more of the program.
        alerts::setModalRunnerForTesting({});
        program.quit();
        X11TestKeyboard::reset();
    }

    // The program's start-up, with the update check sent to updateServer
    // when there is one.
    bool launch()
    {
        // Stays empty without a server; launch() then hands over no options of its own.
        std::optional<AppService::Options> update;
        if (updateServer) {
            // Starts from the standard options and replaces the address, the TLS settings and the
            // opening of links; everything else runs as in the program.
            update = AppService::Options::standard();
            update->baseAddress = updateServer->baseAddress();
            update->sslConfiguration = LocalHttpServer::clientConfiguration();
            // Drops the address, so no browser comes up over the window under test.
            update->openUrl = [](const QUrl&) { return false; };
        }
        if (!program.launch(std::move(update)))
            return false;
        // Pressed after the keys under test: once its action has run, the
        // program has handled every earlier press.
        return AppServices::shared().hotKeyCenter().registerHotKey(std::make_shared<HotKey>(
            HotKey{QStringLiteral("sentinel"), *HotKeyCombination::withKey(Qt::Key_F12, HotKeyCombination::Option),
                   [this](const HotKey&) { ++sentinelPresses; }}));
    }

    // Each argument one key or combination, pressed in turn.
    bool press(const QStringList& keys)
    {
        QString error;
        const bool pressed = desktop::xdotool(QStringList{QStringLiteral("key")} + keys, &error);
        if (!pressed)
            ADD_FAILURE() << error.toStdString();
        return pressed;
    }

    // Needed before a check that something did not happen: there is no event to wait for, so the
    // sentinel marks the point where the earlier keys have been dealt with. It waits for a count
    // above the one at entry, so presses from earlier calls do not satisfy it.
    bool settle()
    {
        const int before = sentinelPresses;
        return press({QStringLiteral("alt+F12")})
            && QTest::qWaitFor([&] { return sentinelPresses > before; }, kDeadline);
    }

    // The point is in the widget's own coordinates, such as rect().center().
    static bool click(QWidget* widget, const QPoint& at)
    {
        QString error;
        const bool clicked = desktop::click(widget, at, {}, &error);
        if (!clicked)
            ADD_FAILURE() << error.toStdString();
        return clicked;
    }

    // Relies on the Page values being the tab indexes: the same number finds the tab's rectangle
    // and is compared with currentIndex(). If the page is already current, the wait ends at once.
    static bool showPage(PreferencesView* view, PreferencesView::Page page)
    {
        QTabBar* bar = view->tabView()->tabBar();
        return click(bar, bar->tabRect(page).center())
            && QTest::qWaitFor([&] { return view->tabView()->currentIndex() == page; }, kDeadline);
    }

    // Looked up at each use, so no pointer to the window is held across a quit() and the next
    // launch().
    static PPWindow* popup() { return MainViewLogic::shared().window(); }

    // Opens the popup by its hot key, a double tap of Ctrl.
    bool openPopup()
    {
        // Works while the double tap is still the popup's hot key and no dialog suspends it. Being
        // visible is not enough, because the window manager may give the focus later.
        const bool opened = press({QStringLiteral("Control_L"), QStringLiteral("Control_L")})
            && QTest::qWaitFor([] { return popup()->isVisible() && popup()->isActiveWindow(); }, kDeadline);
        if (!opened)
            ADD_FAILURE() << "the hot key did not open the popup";
        return opened;
    }

    // What the X server shows of the popup: the background of row 1 (at its
    // left, where it holds no text), and the border.
    static QStringList popupColors()
    {
        const std::vector<MainListRowView*>& rows = MainViewLogic::shared().contentView()->rowViews();
        // An empty list equals no expected pair of colours, so popupShows() goes on waiting until
        // there are rows.
        if (rows.empty())
            return {};
        const MainListRowView* row = rows.front();
        const QRect frame = popup()->frameGeometry();
        // Grabbed from the screen and not rendered from the widget: a render would paint the popup
        // afresh and hide that the window still shows old colours.
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                .toImage();
        // The grab begins at the corner of the frame, but widget positions count from the client
        // area. With a border of 1 pixel and a title of 20, origin is (1, 20), and both sample
        // points are moved by it.
        const QPoint origin = popup()->mapToGlobal(QPoint()) - frame.topLeft();
        const QPoint inRow = row->mapTo(popup(), QPoint(2, row->height() / 2));
        // name() gives "#535353" in small letters and mid(1) drops the sign, so expected colours
        // are written as "535353". The order is row background, then border.
        return {shot.pixelColor(origin + inRow).name().mid(1),
                shot.pixelColor(origin + QPoint(1, popup()->height() / 2)).name().mid(1)};
    }

    // The popup shows the colours once it has painted with them.
    bool popupShows(const QStringList& colors)
    {
        // Grabs again until the colours match, since a window can be visible before it has
        // painted. The popup stays open afterwards; a caller that needs it closed hides it.
        const bool shown = openPopup() && QTest::qWaitFor([&] { return popupColors() == colors; }, kDeadline);
        if (!shown)
            ADD_FAILURE() << "the popup shows " << popupColors().join(u' ').toStdString();
        return shown;
    }

    // Opens the preferences from the tray menu on the page and runs the steps
    // there; returns once the window has closed (openbox closes it, by
    // alt+F4, when the steps leave it open).
    template <class Tab>
    void inPreferencesTab(PreferencesView::Page page, const std::function<void(ModalWindow*, Tab*)>& steps)
    {
        StatusBarLogic& statusBar = StatusBarLogic::shared();
        QString error;
        ASSERT_TRUE(desktop::openTrayMenu(statusBar.rightClickMenu(), &error)) << error.toStdString();
        bool ran = false;
        // Has to be arranged before the menu item is clicked: the click runs the window and comes
        // back after it has closed, so the steps are already waiting when it opens and ran can be
        // checked straight after the click.
        desktop::whenDialogOpens(
            [&](ModalWindow* window) {
                auto* view = qobject_cast<PreferencesView*>(window->contentView());
                ASSERT_NE(view, nullptr);
                ASSERT_TRUE(showPage(view, page));
                // The cast gives null when the page is not a Tab. A fatal assertion leaves just
                // the function or lambda it stands in, so the steps check the pointer themselves
                // before using it.
                steps(window, qobject_cast<Tab*>(view->tabView()->currentWidget()));
                // Steps may have closed the window themselves; alt+F4 would then go to some other
                // window.
                if (window->isVisible()) {
                    // The key goes to the active window, and after a nested dialog or sheet that
                    // may not be this one yet.
                    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
                    ASSERT_TRUE(press({QStringLiteral("alt+F4")}));
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kDeadline))
                        << "openbox closes it";
                }
            },
            &ran);
        ASSERT_TRUE(desktop::clickMenuItem(statusBar.rightClickMenu(),
                                           statusBar.dialogItem(StatusBarLogic::DialogItem::preferences), &error))
            << error.toStdString();
        ASSERT_TRUE(ran) << "the preferences window did not open";
    }
    void inColorTab(const std::function<void(ModalWindow*, TabColorView*)>& steps)
    {
        // Tab is deduced from the type of steps. A bare lambda gives nothing to deduce from, which
        // is why the hot key test names TabHotKeyView in its call.
        inPreferencesTab(PreferencesView::ColorScheme, steps);
    }

    // Clicks the tab's button and runs the steps in the colour-text dialog it
    // opens; returns once the dialog's run has returned.
    static void inColorText(ModalWindow* preferences, TabColorView* tab, QPushButton* button,
                            const std::function<void(ModalWindow*, ColorValueView*)>& steps)
    {
        bool ran = false;
        desktop::whenDialogOpens(
            [&](ModalWindow* window) {
                auto* view = qobject_cast<ColorValueView*>(window->contentView());
                ASSERT_NE(view, nullptr);
                steps(window, view);
            },
            &ran, preferences);
        ASSERT_TRUE(click(button, button->rect().center()));
        // The flag tells that the steps have run, the null pointer that the tab has let go of the
        // dialog; both are needed before the next dialog is opened. The limit is long because the
        // steps, with waits of up to kDeadline each, can run inside this one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !tab->colorValueDialog(); }, 30000)) << "the dialog stays";
        // Keys pressed next go to the active window, so the caller must not go on while focus is
        // still moving back.
        ASSERT_TRUE(QTest::qWaitForWindowActive(preferences)) << "the preferences are active again";
    }



    // Declared before the program, so the store exists first and is destroyed last. It also
    // outlives quit(), which lets a second launch() find what the first one saved.
    TestSettings settings;
    DesktopProgram program;
    // Null unless a test checks for updates. It must be set and listening before launch(), which
    // reads its address.
    std::unique_ptr<LocalHttpServer> updateServer;
    // Counts up and is not reset; settle() compares it with its value at entry.
    int sentinelPresses = 0;
};

// Follows one combination through its life: stored as soon as it is recorded, without effect while
// the window is open, in force once the window has closed, and read from the store after a
// restart.
TEST_F(PreferencesViewDesktopTest, AHotKeyRecordedInTheWindowActsOnceItHasClosedAndAfterARestart)
{
    ASSERT_TRUE(launch());
    inPreferencesTab<TabHotKeyView>(PreferencesView::HotKey, [&](ModalWindow*, TabHotKeyView* tab) {
        ASSERT_NE(tab, nullptr);
        ShortcutRecorderView* recorder = tab->recorder(TabHotKeyView::MainScreen);
        auto* face = recorder->findChild<QPushButton*>();
        ASSERT_TRUE(click(face, face->rect().center()));
        // Keys pressed before recording has begun would not reach the recorder as a combination.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->isRecording(); }, kDeadline));
        ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
        // The store is read while the window is still open: recording saves at once, not at
        // closing.
        ASSERT_TRUE(QTest::qWaitFor([] { return Settings::hotKeyMainScreen() == CtrlAltP; }, kDeadline));
        EXPECT_EQ(recorder->combination(), CtrlAltP);

        // The same keys again, now as a stored hot key and no longer as input to a recording.
        // settle() makes the hidden popup meaningful, as the press has been handled by then.
        ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(popup()->isVisible()) << "hot keys are suspended while the window is open";
    });
    EXPECT_FALSE(AppServices::shared().hotKeyService.disabledAllFlg());

    ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
    ASSERT_TRUE(QTest::qWaitFor([] { return popup()->isVisible(); }, kDeadline));
    // The popup has to be gone before the old hot key is tried, or the check that it stays hidden
    // would see this opening.
    MainViewLogic::shared().hideWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return !popup()->isVisible(); }, kDeadline));
    ASSERT_TRUE(press({QStringLiteral("Control_L"), QStringLiteral("Control_L")}));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(popup()->isVisible()) << "the double tap of Ctrl is no longer the popup's";

    // The new run shares nothing with the old one but the settings store, so the combination can
    // come from nowhere else.
    program.quit();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
    EXPECT_TRUE(QTest::qWaitFor([] { return popup()->isVisible(); }, kDeadline)) << "after a restart";
}

TEST_F(PreferencesViewDesktopTest, EveryTabAsTheDesktopShowsIt)
{
    // Has to listen before launch(), which takes its address for the update check.
    updateServer = std::make_unique<LocalHttpServer>();
    ASSERT_TRUE(updateServer->listen());
    HttpAnswer answer;
    // Meant to be above the running program's version, so that the check reports a newer one and
    // the notice appears.
    answer.body = R"({"id":"com.morvane.Tovaly","version":"99.0"})";
    updateServer->setAnswer(answer);
    QStringList modalAlerts;
    // Answers the alert without showing a box, which would otherwise stop the test until somebody
    // clicked. The messages are kept so that the test can tell which alert came, and how often.
    alerts::setModalRunnerForTesting([&modalAlerts](const AlertSpec& spec) {
        modalAlerts.append(spec.message);
        return 1; // "button.cancel": no download page
    });
    ASSERT_TRUE(launch());

    bool ran = false;
    // Arranged directly because inPreferencesTab() clicks a tab before its steps run; here the
    // first screenshot needs the window as it opens, on the General page.
    desktop::whenDialogOpens(
        [&](ModalWindow* window) {
            auto* view = qobject_cast<PreferencesView*>(window->contentView());
            ASSERT_NE(view, nullptr);
            desktop::screenshot(window, QStringLiteral("preferences-general"));
            ASSERT_TRUE(showPage(view, PreferencesView::Screen));
            desktop::screenshot(window, QStringLiteral("preferences-screen"));

            ASSERT_TRUE(showPage(view, PreferencesView::Version));
            desktop::screenshot(window, QStringLiteral("preferences-version"));
            auto* version = qobject_cast<TabVersionView*>(view->tabView()->currentWidget());
            QPushButton* checkNow = version->checkUpdateButton();
            ASSERT_TRUE(click(checkNow, checkNow->rect().center()));
            // The notice appears after the request, the answer and the alert, hence a limit three
            // times kDeadline.
            ASSERT_TRUE(QTest::qWaitFor([&] { return version->newVersionNotice()->isVisible(); }, 15000));
            EXPECT_EQ(modalAlerts, QStringList{qtTrId("msg.new-version-download")});
            desktop::screenshot(window, QStringLiteral("preferences-version-newer"));

            ASSERT_TRUE(showPage(view, PreferencesView::HotKey));
            desktop::screenshot(window, QStringLiteral("preferences-hotkey"));
            auto* hotKeys = qobject_cast<TabHotKeyView*>(view->tabView()->currentWidget());
            ShortcutRecorderView* fifo = hotKeys->recorder(TabHotKeyView::FIFO);
            auto* face = fifo->findChild<QPushButton*>();
            ASSERT_TRUE(click(face, face->rect().center()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return fifo->isRecording(); }, kDeadline));
            // A combination the recorder refuses: it answers with a sheet on the preferences
            // window and stores nothing.
            ASSERT_TRUE(press({QStringLiteral("ctrl+v")}));
            QMessageBox* sheet = desktop::sheetOn(window);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->text(), qtTrId("msg.hotkey-regist-error"));
            desktop::screenshot(window, QStringLiteral("preferences-hotkey-refused"));
            ASSERT_TRUE(press({QStringLiteral("Return")}));
            // Looks for the box itself and not for its visibility, so the test goes on when it has
            // been removed from the window.
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QMessageBox*>() == nullptr; }, kDeadline));
            // FIFO had no combination before, and the refused one has not been left in the
            // recorder.
            EXPECT_EQ(fifo->combination(), std::nullopt);
            // Ends the window's run; showPreferencesWindow() below returns after that.
            window->close();
        },
        &ran);
    StatusBarLogic::shared().showPreferencesWindow();
    EXPECT_TRUE(ran) << "the preferences window did not open";
}

TEST_F(PreferencesViewDesktopTest, ColoursImportedFromAnotherApplicationShowInThePopupWithoutARestart)
{
    ASSERT_TRUE(launch());
    const QString scheme3 = TabColorView::presetColorString(TabColorView::ColorScheme3);
    // On X11 the owner of the clipboard hands out its content when asked, so this object has to
    // live until the paste below.
    XclipClipboard xclip;
    ASSERT_TRUE(xclip.copy(scheme3));

    inColorTab([&](ModalWindow* window, TabColorView* tab) {
        ASSERT_NE(tab, nullptr);
        desktop::screenshot(window, QStringLiteral("preferences-colors"));

        inColorText(window, tab, tab->importButton(), [&](ModalWindow* dialog, ColorValueView* view) {
            EXPECT_EQ(dialog->windowTitle(), qtTrId("conf.color-read"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->textBox()->hasFocus(); }, kDeadline));
            // A typo first: refused, and the text stays for correction.
            QString error;
            // Five digits, one short of f7e397, so the line is not a colour.
            ASSERT_TRUE(desktop::xdotool({QStringLiteral("type"), QStringLiteral("f7e39")}, &error))
                << error.toStdString();
            // OK reads what the model holds, so the click waits until all five typed characters
            // have arrived there.
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->obsModel().colorValue() == u"f7e39"; }, kDeadline));
            ASSERT_TRUE(click(view->okButton(), view->okButton()->rect().center()));
            QMessageBox* sheet = desktop::sheetOn(dialog);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->text(), qtTrId("msg.conf-color-read-fail"));
            desktop::screenshot(dialog, QStringLiteral("color-text-read-refused"));
            ASSERT_TRUE(press({QStringLiteral("Return")}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<QMessageBox*>() == nullptr; }, kDeadline));
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(view->textBox()->toPlainText(), QStringLiteral("f7e39"));

            // Brings the focus back into the box after OK and the sheet. ctrl+a then selects the
            // typo, so the paste replaces it instead of following it.
            ASSERT_TRUE(click(view->textBox(), view->textBox()->rect().center()));
            ASSERT_TRUE(press({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->obsModel().colorValue() == scheme3; }, kDeadline))
                << view->obsModel().colorValue().toStdString();
            desktop::screenshot(dialog, QStringLiteral("color-text-read"));
            ASSERT_TRUE(click(view->okButton(), view->okButton()->rect().center()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, kDeadline));
        });
        QStringList stored;
        for (const Settings::ColorKey& key : ColorText::KEYS)
            stored.append(settings.store()->value(key.key).toString().toLower());
        // KEYS is in the order of the text's lines, and the last line ends in a line feed too,
        // hence the one added after join(). The small letters are needed because wells store
        // changed colours in capitals.
        EXPECT_EQ(stored.join(u'\n') + u'\n', scheme3) << "the eight keys hold it";

        // The dialog has closed; the preferences are still open.
        ASSERT_TRUE(press({QStringLiteral("Control_L"), QStringLiteral("Control_L")}));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(popup()->isVisible()) << "hot keys stay suspended while the preferences are open";

        // Taken before the export, so it serves twice: as the text the dialog must put on the
        // clipboard, and as the state that the cancelled colour dialog must leave.
        const QString written = ColorText::makeColorString();
        inColorText(window, tab, tab->exportButton(), [&](ModalWindow* dialog, ColorValueView* view) {
            EXPECT_EQ(dialog->windowTitle(), qtTrId("conf.color-confirm"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->textBox()->hasFocus(); }, kDeadline));
            desktop::screenshot(dialog, QStringLiteral("color-text-confirm"));
            ASSERT_TRUE(press({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
            EXPECT_TRUE(desktop::clipboardHolds(written)) << XclipClipboard::read().toStdString();
            ASSERT_TRUE(click(view->okButton(), view->okButton()->rect().center()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, kDeadline));
        });

        // The wells' colour dialog, cancelled: nothing changes.
        ColorWell* well = tab->well(0);
        ASSERT_TRUE(click(well, well->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return well->colorDialog() && well->colorDialog()->isActiveWindow(); },
                                    kDeadline));
        desktop::screenshot(window, QStringLiteral("preferences-color-dialog"));
        ASSERT_TRUE(press({QStringLiteral("Escape")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !well->colorDialog(); }, kDeadline));
        EXPECT_EQ(ColorText::makeColorString(), written);

        // Saving a scheme asks first; Escape answers Cancel.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The slot has not been saved before, so the absent key at the end shows that Cancel wrote
        // nothing.
        ASSERT_TRUE(click(tab->saveButton(1), tab->saveButton(1)->rect().center()));
        QMessageBox* sheet = desktop::sheetOn(window);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->text(), qtTrId("msg.confirm-save"));
        desktop::screenshot(window, QStringLiteral("preferences-colors-save"));
        ASSERT_TRUE(press({QStringLiteral("Escape")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QMessageBox*>() == nullptr; }, kDeadline));
        EXPECT_FALSE(settings.store()->contains(Settings::COLOR_USER_1));
    });

    // Nothing told the popup: it shows the colours at its next paint.
    ASSERT_TRUE(popupShows({QStringLiteral("535353"), QStringLiteral("000000")}));
    desktop::screenshot(popup(), QStringLiteral("popup-scheme-3"));
    // Hidden so that the last check opens the popup anew, with the default colours.
    MainViewLogic::shared().hideWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return !popup()->isVisible(); }, kDeadline));

    inColorTab([&](ModalWindow*, TabColorView* tab) {
        ASSERT_NE(tab, nullptr);
        QPushButton* defaults = tab->presetButton(TabColorView::DefaultColors);
        ASSERT_TRUE(click(defaults, defaults->rect().center()));
        // Waits until the first well shows f7e397, so the click has taken effect before the window
        // is closed by alt+F4.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tab->well(0)->color() == QColor(0xf7, 0xe3, 0x97); }, kDeadline));
    });
    EXPECT_TRUE(popupShows({QStringLiteral("f7e397"), QStringLiteral("ff8040")}));
}

} // namespace
