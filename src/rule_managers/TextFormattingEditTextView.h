#pragma once

#include <QWidget>

class LosslessPlainTextEdit;
class QPushButton;
class TextFormattingEditViewLogic;
class TextFormattingEditViewObsModel;

// The rule editor's test: a sample, the button that applies the rule as the
// form holds it, and the result, which stays editable until the next test.
class TextFormattingEditTextView final : public QWidget {
    Q_OBJECT
public:
    TextFormattingEditTextView(TextFormattingEditViewObsModel& obsModel, TextFormattingEditViewLogic* logic,
                               QWidget* parent = nullptr);

    LosslessPlainTextEdit* test1Editor() const { return m_test1; }
    LosslessPlainTextEdit* test2Editor() const { return m_test2; }
    QPushButton* testButton() const { return m_test; }

private:
    LosslessPlainTextEdit* m_test1 = nullptr;
    LosslessPlainTextEdit* m_test2 = nullptr;
    QPushButton* m_test = nullptr;
};
