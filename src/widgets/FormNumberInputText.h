#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

// One 500-pixel row of a settings form for a bounded integer: the name with
// its range, a narrow digits-only field and a unit. Typing only filters the
// text; Return commits it, clamped to [min, max], to onComplete. A commit
// without a usable number, or without a callback, puts the last committed
// value back.
class FormNumberInputText final : public QWidget {
    Q_OBJECT
public:
    using OnComplete = std::function<void(int)>;

    // Note the order: the upper bound comes before the lower one.
    FormNumberInputText(const QString& name, const QString& unit, int initValue, int max, int min,
                        OnComplete onComplete, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    QString unit() const { return m_unit; }
    int initValue() const { return m_initValue; }
    int max() const { return m_max; }
    int min() const { return m_min; }
    QString inputValue() const;

    QLineEdit* field() const { return m_field; }

    // Runs on every change the user makes to the field's text.
    void filterDigits();
    // Runs on Return in the field.
    void commitInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QString m_name;
    QString m_unit;
    int m_initValue;
    int m_max;
    int m_min;
    OnComplete m_onComplete;
    QLineEdit* m_field = nullptr;
};
