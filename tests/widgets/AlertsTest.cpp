/*
 * Drives the alert functions both through real Qt message boxes and through hooks that stand in
 * for them. A test of a window-modal sheet calls the function, finds the box among the children of
 * the fixture's window, answers it with a synthetic click or key, and waits until the box is
 * destroyed before it counts callbacks. An application-modal alert blocks its caller, so there the
 * answer is scheduled first, on a timer that fires inside the alert's own event loop. The hooks
 * are set through free functions and would outlast a test, so the fixture clears them afterwards.
 */
#include "support/GTestPrinters.h"
#include "widgets/Alerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Compares the whole label, so callers pass the same translated string the box was built with. The
// result is null when no label matches, and also when the matching button is not a QPushButton.
QPushButton* buttonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

// Answers the next application-modal box from inside its own modal run.
// `answer` gets the box; it is called at most once.
void answerNextModalBox(std::function<void(QMessageBox*)> answer)
{
    // Parented to the application because this function returns long before the box appears; the
    // timer then deletes itself on either way out.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    // 500 ticks of 10 ms. The count sits behind a shared pointer because the lambda is not mutable
    // and could not decrement an int captured by value.
    auto remaining = std::make_shared<int>(500); // 5 s
    QObject::connect(poll, &QTimer::timeout, poll, [poll, remaining, answer = std::move(answer)] {
        // A modal widget of another type does not match and uses up a tick like no widget at all.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The timer is stopped before the answer runs, so no further tick can call the answer
            // again if answering processes events itself.
            poll->deleteLater();
            poll->stop();
            answer(box);
        } else if (--*remaining <= 0) {
            // Gives up after the last tick, so that the timer does not go on into later tests. A
            // box that opens after this gets no answer from here.
            poll->deleteLater();
            poll->stop();
        }
    });
    poll->start();
}

// Gives each test a visible window of its own to hang sheets on, and takes out whatever hooks the
// test installed.
class AlertsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_window->show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test clicks into a
        // window that never came up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void TearDown() override
    {
        // Tests install lambdas that capture their locals by reference. Those locals are gone by
        // now, so the hooks must not stay for the next test.
        alerts::setModalRunnerForTesting({});
        alerts::setSheetRunnerForTesting({});
        // Also fine after a test that has already destroyed the window, since resetting an empty
        // pointer does nothing.
        m_window.reset();
    }

    // The one window-modal box the window shows right now.
    QMessageBox* sheet() const
    {
        // The search covers hidden children too, so a closed box that still waits for its deletion
        // counts as well.
        const QList<QMessageBox*> boxes = m_window->findChildren<QMessageBox*>();
        // ASSERT macros need a function returning void, so this one records the failure and then
        // returns null by hand. Callers have to check the result.
        EXPECT_EQ(boxes.size(), 1);
        if (boxes.size() != 1)
            return nullptr;
        QMessageBox* box = boxes.first();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->parentWidget(), m_window.get());
        return box;
    }

    std::unique_ptr<QWidget> m_window;
};

enum class Answer { Ok, Cancel, EscapeKey, ReturnKey, Closed };

// One way of answering one of the two confirmations, with the number of calls each callback must
// have received in the end.
struct ConfirmCase {
    const char* name;
    bool deleteConfirmation; // showConfirmDelete, else showConfirmSave
    Answer answer;
    int expectedOk;
    // Stays 0 in the save cases, because showConfirmSave is given no cancel callback: there
    // cancelling must simply not call ok.
    int expectedCancel;
};

class ConfirmSheetTest : public AlertsTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmSheetTest, CallsExactlyTheRightCallbackOnce)
{
    const ConfirmCase& c = GetParam();
    int ok = 0;
    int cancel = 0;
    if (c.deleteConfirmation)
        showConfirmDelete(m_window.get(), [&ok] { ++ok; }, [&cancel] { ++cancel; });
    else
        showConfirmSave(m_window.get(), [&ok] { ++ok; });

    // The call has returned; the sheet waits for its answer.
    QPointer<QMessageBox> box = sheet();
    // The guarded pointer turns null once the box is deleted, and the wait further down relies on
    // that.
    ASSERT_TRUE(box);
    EXPECT_EQ(QApplication::activeModalWidget(), box.data());
    EXPECT_EQ(box->text(), qtTrId(c.deleteConfirmation ? "msg.confirm-delete" : "msg.confirm-save"));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->buttons().size(), 2);
    // The key cases depend on these two roles: Return presses the default button, while Escape and
    // closing the box count as the escape button.
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->defaultButton()->text(), qtTrId("button.ok"));
    ASSERT_TRUE(box->escapeButton());
    EXPECT_EQ(box->escapeButton()->text(), qtTrId("button.cancel"));
    // Both counters can only grow, so a sum of 0 shows that neither callback ran before the
    // answer.
    EXPECT_EQ(ok + cancel, 0);

    switch (c.answer) {
    case Answer::Ok:
        QTest::mouseClick(buttonWithText(box, qtTrId("button.ok")), Qt::LeftButton);
        break;
    case Answer::Cancel:
        QTest::mouseClick(buttonWithText(box, qtTrId("button.cancel")), Qt::LeftButton);
        break;
    case Answer::EscapeKey:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Answer::ReturnKey:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Answer::Closed:
        // QMessageBox treats being closed as a press of its escape button, hence the one cancel
        // call expected for "delete_closed".
        box->close();
        break;
    }

    // Waits for the deletion and not just for the box to hide. The wait keeps the event loop
    // running, so deferred work gets done meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 5000));
    // One more round of events, so that a surplus callback still in the queue would show up in the
    // counts.
    QApplication::processEvents();
    EXPECT_EQ(ok, c.expectedOk);
    EXPECT_EQ(cancel, c.expectedCancel);
}

// The two numbers are the expected ok and cancel calls. GoogleTest builds the test names from the
// case names, which therefore have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmSheetTest,
    ::testing::Values(ConfirmCase{"delete_ok", true, Answer::Ok, 1, 0},
                      ConfirmCase{"delete_cancel", true, Answer::Cancel, 0, 1},
                      ConfirmCase{"delete_escape", true, Answer::EscapeKey, 0, 1},
                      ConfirmCase{"delete_return", true, Answer::ReturnKey, 1, 0},
                      ConfirmCase{"delete_closed", true, Answer::Closed, 0, 1},
                      ConfirmCase{"save_ok", false, Answer::Ok, 1, 0},
                      ConfirmCase{"save_cancel", false, Answer::Cancel, 0, 0},
                      ConfirmCase{"save_escape", false, Answer::EscapeKey, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoticeCase {
    const char* name;
    // Wraps the call together with its message, so functions with different parameters can share
    // one test body.
    std::function<void(QWidget*)> show;
    QString text; // qtTrId(textKey) when that is given
    QMessageBox::Icon icon;
    // Looked up when the test body runs and not while the case values are being built. Being last
    // and null by default, it can be left out by cases with a literal text.
    const char* textKey = nullptr;
};

// GoogleTest finds these overloads through the namespace of the types, and prints the case name in
// failure messages in place of raw bytes.
void PrintTo(const ConfirmCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

class NoticeSheetTest : public AlertsTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeSheetTest, ShowsTheTextWithOneOkButton)
{
    GetParam().show(m_window.get());
    QPointer<QMessageBox> box = sheet();
    ASSERT_TRUE(box);
    // "complete_save" has a key, so its empty text is ignored; "error" and "info" have none and
    // are compared with their literal text.
    EXPECT_EQ(box->text(), GetParam().textKey ? qtTrId(GetParam().textKey) : GetParam().text);
    EXPECT_EQ(box->icon(), GetParam().icon);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().first()->text(), qtTrId("button.ok"));

    QTest::mouseClick(buttonWithText(box, qtTrId("button.ok")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeSheetTest,
    ::testing::Values(
        NoticeCase{"error", [](QWidget* w) { showErrorAlert(w, QStringLiteral("Name is required.")); },
                   QStringLiteral("Name is required."), QMessageBox::Critical},
        NoticeCase{"info", [](QWidget* w) { showInfoAlert(w, QStringLiteral("<b>3</b> rows read.")); },
                   QStringLiteral("<b>3</b> rows read."), QMessageBox::Information},
        NoticeCase{"complete_save", [](QWidget* w) { showCompleteSave(w); }, QString(), QMessageBox::Information,
                   "msg.complete-save"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertsTest, MessagesAreShownAsPlainText)
{
    showInfoAlert(m_window.get(), QStringLiteral("<b>3</b> rows read."));
    QMessageBox* box = sheet();
    ASSERT_TRUE(box);
    // The text() of a box returns the raw string in either format, so the notice cases could not
    // tell tags shown literally from tags rendered as bold. The format has to be checked by
    // itself.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    box->close();
}

TEST_F(AlertsTest, SheetGoneWithItsWindowCallsNothing)
{
    int calls = 0;
    showConfirmDelete(m_window.get(), [&calls] { ++calls; }, [&calls] { ++calls; });
    QPointer<QMessageBox> box = sheet();
    ASSERT_TRUE(box);

    // The box is a child of the window and is destroyed along with it, without having been
    // answered.
    m_window.reset();
    QApplication::processEvents();
    EXPECT_TRUE(box.isNull());
    // Both callbacks raise the same counter, so 0 rules out the cancel call as well as the ok
    // call.
    EXPECT_EQ(calls, 0);
}

TEST_F(AlertsTest, SheetRunnerHookAnswersInsteadOfABox)
{
    std::vector<AlertSpec> specs;
    std::vector<std::function<void(int)>> answers;
    // The hook stores the answer function and returns without calling it, which leaves three
    // confirmations open at once, to be answered later one by one.
    alerts::setSheetRunnerForTesting([&](QWidget* window, const AlertSpec& spec, std::function<void(int)> answer) {
        EXPECT_EQ(window, m_window.get());
        specs.push_back(spec);
        answers.push_back(std::move(answer));
    });
    int ok = 0;
    int cancel = 0;
    for (int i = 0; i < 3; ++i)
        showConfirmDelete(m_window.get(), [&ok] { ++ok; }, [&cancel] { ++cancel; });
    EXPECT_TRUE(m_window->findChildren<QMessageBox*>().isEmpty());
    ASSERT_EQ(answers.size(), 3u);
    // The order matters, because an answer is an index into this list: 0 is OK and 1 is Cancel.
    EXPECT_EQ(specs[0].buttons, (QStringList{qtTrId("button.ok"), qtTrId("button.cancel")}));
    EXPECT_FALSE(specs[0].critical);

    // Index 0 gives the one ok; index 1 and the -1 each give a cancel, which makes two.
    answers[0](0);
    answers[1](1);
    answers[2](-1); // dismissed without a button
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 2);
}

TEST_F(AlertsTest, ModalAlertBlocksUntilAnswered)
{
    bool returned = false;
    bool answeredWhileBlocked = false;
    QString shownText;
    // Has to be scheduled before the alert is shown, as the next statement does not return until
    // the box is answered.
    answerNextModalBox([&](QMessageBox* box) {
        // `returned` becomes true only after showModalAlert, so it is still false here if the call
        // is really blocking.
        answeredWhileBlocked = !returned;
        shownText = box->text();
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->buttons().size(), 1);
        QTest::mouseClick(buttonWithText(box, qtTrId("button.ok")), Qt::LeftButton);
    });
    showModalAlert(QStringLiteral("A new version is out."));
    returned = true;
    EXPECT_TRUE(answeredWhileBlocked);
    EXPECT_EQ(shownText, QStringLiteral("A new version is out."));
}

TEST_F(AlertsTest, ModalRunnerAnswersWithTheChosenButton)
{
    answerNextModalBox([](QMessageBox* box) {
        QTest::mouseClick(buttonWithText(box, QStringLiteral("Later")), Qt::LeftButton);
    });
    // The result is the position of the pressed button in the list given: "Later" is the second,
    // so 1.
    EXPECT_EQ(runModalAlert(AlertSpec{QStringLiteral("Download?"), false,
                                      {QStringLiteral("Download"), QStringLiteral("Later")}}),
              1);

    // Each scheduled answer serves one box, so the second run needs its own. Return picks
    // "Download", index 0, which shows that the first button is the default.
    answerNextModalBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(runModalAlert(AlertSpec{QStringLiteral("Download?"), false,
                                      {QStringLiteral("Download"), QStringLiteral("Later")}}),
              0);
}

TEST_F(AlertsTest, ModalRunnerHookReplacesTheBox)
{
    std::vector<AlertSpec> specs;
    // Returning 0 stands for a press of the first button, here the only one.
    alerts::setModalRunnerForTesting([&specs](const AlertSpec& spec) {
        specs.push_back(spec);
        return 0;
    });
    showModalAlert(QStringLiteral("hello"));
    ASSERT_EQ(specs.size(), 1u);
    EXPECT_EQ(specs[0].message, QStringLiteral("hello"));
    EXPECT_FALSE(specs[0].critical);
    EXPECT_EQ(specs[0].buttons, QStringList{qtTrId("button.ok")});
}

TEST_F(AlertsTest, FatalAlertShowsBothTextsAndReturnsOnceAnswered)
{
    std::vector<std::string> events;
    AlertSpec shown;
    alerts::setModalRunnerForTesting([&](const AlertSpec& spec) {
        shown = spec;
        events.push_back("alert");
        return 0;
    });

    // The "%1" must come through untouched: a detail text may contain place markers and must not
    // be treated as a format string.
    showFatalErrorAlert(QStringLiteral("The key %1 cannot be read."));
    events.push_back("returned");

    // The alert has to come first: the function returns to its caller, and does so only after the
    // runner has given its answer.
    EXPECT_EQ(events, (std::vector<std::string>{"alert", "returned"}));
    EXPECT_EQ(shown.message, qtTrId("msg.fatal-error") + QStringLiteral("\n\nThe key %1 cannot be read."));
    EXPECT_TRUE(shown.critical);
    EXPECT_EQ(shown.buttons, QStringList{qtTrId("button.ok")});
}

TEST_F(AlertsTest, FatalAlertIsARealCriticalModalBox)
{
    QString text;
    // Starts with an icon the test does not expect, so the check below fails if the box was never
    // answered.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answerNextModalBox([&](QMessageBox* box) {
        text = box->text();
        icon = box->icon();
        QTest::mouseClick(buttonWithText(box, qtTrId("button.ok")), Qt::LeftButton);
    });
    showFatalErrorAlert(QStringLiteral("detail"));
    EXPECT_EQ(text, qtTrId("msg.fatal-error") + QStringLiteral("\n\ndetail"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

} // namespace
