/*
 * Types, pastes and presses keys in a real number row and compares the text in its field, the
 * values its callback receives, and the value it would restore. Editing only filters the text;
 * clamping to the range, reporting and remembering the new value wait for Return. With an empty
 * field or without a callback, Return brings the last remembered value back instead. The helper
 * struct builds the widget and records each reported value, and the last test places the widget in
 * a dialog to see who handles the Return key.
 */
#include "widgets/FormNumberInputText.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>
#include <vector>

namespace {

// The callback captures `this`, so a Row has to stay where it was constructed for as long as its
// view is used.
struct Row {
    std::vector<int> reports;
    std::unique_ptr<FormNumberInputText> view;

    // The maximum comes before the minimum, as in the widget's own constructor: Row(20, 10000, 10)
    // starts at 20 and allows 10 to 10000.
    Row(int initValue, int max, int min, bool withCallback = true)
    {
        // Stays an empty function when no callback is wanted, which the widget has to cope with.
        FormNumberInputText::OnComplete onComplete;
        if (withCallback)
            onComplete = [this](int value) { reports.push_back(value); };
        view = std::make_unique<FormNumberInputText>(QStringLiteral("History"),
                                                     QStringLiteral("items"), initValue, max, min,
                                                     onComplete);
    }

    // Replaces the field's text by typing, as the user would.
    void type(const QString& keys)
    {
        QLineEdit* field = view->field();
        // Select and Backspace empty the field through a key event, so an empty `keys` still
        // counts as an edit by the user.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        for (QChar c : keys) {
            // QTest's key clicks are meant for ASCII characters; others are delivered as text
            // committed by an input method.
            if (c.unicode() < 0x80) {
                QTest::keyClicks(field, QString(c));
            } else {
                // What an input method (say, for full-width digits) hands over.
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(field, &commit);
            }
        }
    }
    void pressReturn() { QTest::keyClick(view->field(), Qt::Key_Return); }
};

// One typed text, with what the field shows before and after Return. An empty `reported` means
// that Return restored the old value.
struct TypingCase {
    const char* name;
    int max;
    int min;
    QString typed;
    QString shownWhileTyping;
    std::vector<int> reported;
    QString shownAfterReturn;
};

void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormNumberInputTextTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(FormNumberInputTextTyping, FiltersWhileTypingAndCommitsOnReturn)
{
    const TypingCase& c = GetParam();
    Row row(20, c.max, c.min);
    row.type(c.typed);
    EXPECT_EQ(row.view->inputValue(), c.shownWhileTyping);
    EXPECT_TRUE(row.reports.empty()) << "typing reports nothing";

    row.pressReturn();
    EXPECT_EQ(row.reports, c.reported);
    EXPECT_EQ(row.view->inputValue(), c.shownAfterReturn);
    // The row starts at 20. "BelowMinClampsUp" reports 10, so 10 is the value to remember;
    // "EmptyRestores" reports nothing, so it remains 20.
    const int expectedInit = c.reported.empty() ? 20 : c.reported.back();
    EXPECT_EQ(row.view->initValue(), expectedInit);
}

// The numbers after the name are max, then min. The maximum's digit count limits the length: with
// 10000, "123456" is cut to "12345" and then clamped to 10000; with 72, "100" is cut to "10",
// which is in range and reported as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormNumberInputTextTyping,
    ::testing::Values(
        TypingCase{"BelowMinClampsUp", 10000, 10, "5", "5", {10}, "10"},
        TypingCase{"AboveMaxClampsDown", 10000, 10, "99999", "99999", {10000}, "10000"},
        TypingCase{"SixthDigitIsCut", 10000, 10, "123456", "12345", {10000}, "10000"},
        TypingCase{"InRangeIsReported", 10000, 10, "250", "250", {250}, "250"},
        TypingCase{"LettersSignsBlanksVanish", 10000, 10, "1a-2 3+", "123", {123}, "123"},
        TypingCase{"MinusSignNeverStays", 10000, 10, "-42", "42", {42}, "42"},
        TypingCase{"LeadingZerosDropOnCommit", 10000, 10, "0042", "0042", {42}, "42"},
        TypingCase{"FullWidthDigitsVanish", 10000, 10, QStringLiteral("１２"), "", {}, "20"},
        TypingCase{"EmptyRestores", 10000, 10, "", "", {}, "20"},
        TypingCase{"TwoDigitMaxCutsToTwo", 72, 5, "100", "10", {10}, "10"},
        TypingCase{"TwoDigitMaxClamps", 72, 5, "99", "99", {72}, "72"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormNumberInputText, LabelShowsNameWithMinBeforeMax)
{
    Row row(100, 10000, 10);
    EXPECT_EQ(row.view->name(), QStringLiteral("History (10 - 10000)"));
    const auto labels = row.view->findChildren<QLabel*>();
    // Children are found in the order they were added, so the name label comes first and the unit
    // label second.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels.at(0)->text(), QStringLiteral("History (10 - 10000)"));
    EXPECT_EQ(labels.at(1)->text(), QStringLiteral("items"));
    EXPECT_EQ(row.view->inputValue(), QStringLiteral("100"));
}

TEST(FormNumberInputText, LayoutIsAFixedRowWithNarrowRightAlignedField)
{
    Row row(100, 10000, 10);
    // The layout assigns its geometry once the widget is shown; the sizes and positions below
    // would mean nothing before that.
    row.view->show();
    EXPECT_EQ(row.view->width(), 500);
    EXPECT_EQ(row.view->field()->width(), 50);
    EXPECT_TRUE(row.view->field()->alignment() & Qt::AlignRight);
    const auto labels = row.view->findChildren<QLabel*>();
    EXPECT_LE(labels.at(1)->width(), 100);
    // The name starts at the left; the field and unit sit at the right.
    EXPECT_EQ(labels.at(0)->x(), 0);
    // Subtracting 1 gives the name label's last pixel column, so the field may start directly
    // beside it but not overlap it.
    EXPECT_GT(row.view->field()->x(), labels.at(0)->x() + labels.at(0)->width() - 1);
}

TEST(FormNumberInputText, PastedNumberWithSeparatorsKeepsItsDigits)
{
    Row row(20, 10000, 10);
    QGuiApplication::clipboard()->setText(QStringLiteral("1,234"));
    // Without this the old "20" would still be there and mix with the pasted digits.
    row.view->field()->clear();
    QTest::keyClick(row.view->field(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row.view->inputValue(), QStringLiteral("1234"));
    row.pressReturn();
    EXPECT_EQ(row.reports, std::vector<int>{1234});
}

TEST(FormNumberInputText, FilteringKeepsTheCaretWhereTheUserTyped)
{
    Row row(20, 10000, 10);
    row.type(QStringLiteral("15"));
    // Puts the caret between 1 and 5. The "x" is dropped and the 3 lands at the caret, giving 135;
    // a filter that sent the caret to the end would give 153.
    QTest::keyClick(row.view->field(), Qt::Key_Left);
    QTest::keyClicks(row.view->field(), QStringLiteral("x3"));
    EXPECT_EQ(row.view->inputValue(), QStringLiteral("135"));
}

TEST(FormNumberInputText, WithoutCallbackReturnRestores)
{
    Row row(20, 10000, 10, false);
    row.type(QStringLiteral("50"));
    row.pressReturn();
    // 50 is within the range, so it is the missing callback alone that makes Return go back to 20.
    EXPECT_EQ(row.view->inputValue(), QStringLiteral("20"));
    EXPECT_EQ(row.view->initValue(), 20);
}

TEST(FormNumberInputText, RestoreGoesBackToTheLastCommittedValue)
{
    Row row(20, 10000, 10);
    row.type(QStringLiteral("300"));
    row.pressReturn();
    // An empty field restores 300, the value committed last, and not the initial 20; nothing is
    // reported a second time.
    row.type(QString());
    row.pressReturn();
    EXPECT_EQ(row.reports, std::vector<int>{300});
    EXPECT_EQ(row.view->inputValue(), QStringLiteral("300"));
}

TEST(FormNumberInputText, OnlyReturnCommits)
{
    Row row(20, 10000, 10);
    row.type(QStringLiteral("300"));
    // Neither Tab nor the loss of focus may commit, so the typed text just stays in the field.
    QTest::keyClick(row.view->field(), Qt::Key_Tab);
    row.view->field()->clearFocus();
    EXPECT_TRUE(row.reports.empty());
    EXPECT_EQ(row.view->inputValue(), QStringLiteral("300"));
    // Enter on the keypad is a key code of its own and has to commit like Return.
    QTest::keyClick(row.view->field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(row.reports, std::vector<int>{300});
}

TEST(FormNumberInputText, ReturnIsNotAlsoTheDialogsDefaultButton)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    std::vector<int> reports;
    auto* row = new FormNumberInputText(QStringLiteral("Width"), QStringLiteral("px"), 300, 999,
                                        255, [&](int v) { reports.push_back(v); });
    auto* ok = new QPushButton(QStringLiteral("OK"));
    // A QDialog clicks its default button when a Return key press reaches it unhandled, so a click
    // here would mean that the field let the key through.
    ok->setDefault(true);
    // Adding the widgets to the dialog's layout makes them its children, and so the dialog deletes
    // them.
    layout->addWidget(row);
    layout->addWidget(ok);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { ++clicks; });
    dialog.show();

    row->field()->selectAll();
    QTest::keyClicks(row->field(), QStringLiteral("400"));
    QTest::keyClick(row->field(), Qt::Key_Return);
    EXPECT_EQ(reports, std::vector<int>{400});
    EXPECT_EQ(clicks, 0);
}

} // namespace
