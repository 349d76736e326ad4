#pragma once

#include "preferences/ColorValueViewObsModel.h"

#include <QPointer>
#include <QWidget>

class ColorValueViewLogic;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The colour-text dialog's view: a label saying what to do with the text,
// the text box, and OK (with Cancel before it in read mode only). Its
// buttons reach the controller, and do nothing once it is gone.
class ColorValueView final : public QWidget {
    Q_OBJECT
public:
    // moc refuses nested Q_OBJECT classes, so the model is its own class.
    using ViewObsModel = ColorValueViewObsModel;

    static constexpr int Width = 300;
    static constexpr int Height = 220;

    explicit ColorValueView(ColorValueViewLogic* logic, QWidget* parent = nullptr);

    ViewObsModel& obsModel() { return m_obsModel; }
    QLabel* label() const { return m_label; }
    QPlainTextEdit* textBox() const { return m_textBox; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }

private:
    void showViewTypes(ViewObsModel::ViewTypes viewTypes);
    void showColorValue(const QString& colorValue);

    ViewObsModel m_obsModel;
    QPointer<ColorValueViewLogic> m_logic;
    QLabel* m_label = nullptr;
    QPlainTextEdit* m_textBox = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};
