#pragma once

#include <QWidget>

class LosslessPlainTextEdit;
class QCheckBox;
class QLabel;
class TextFormattingEditViewObsModel;

// The rule editor's values: shown only for the types that take them
// (replacement and the two insertions), labelled for the type chosen, with
// the regular-expression switch for a replacement alone.
class TextFormattingEditValueView final : public QWidget {
    Q_OBJECT
public:
    explicit TextFormattingEditValueView(TextFormattingEditViewObsModel& obsModel, QWidget* parent = nullptr);

    QLabel* value1Label() const { return m_value1Label; }
    QLabel* value2Label() const { return m_value2Label; }
    LosslessPlainTextEdit* value1Editor() const { return m_value1; }
    LosslessPlainTextEdit* value2Editor() const { return m_value2; }
    QCheckBox* useRegexCheckBox() const { return m_useRegex; }

private:
    void showType(qint64 type);

    QLabel* m_value1Label = nullptr;
    QLabel* m_value2Label = nullptr;
    LosslessPlainTextEdit* m_value1 = nullptr;
    LosslessPlainTextEdit* m_value2 = nullptr;
    QCheckBox* m_useRegex = nullptr;
};
