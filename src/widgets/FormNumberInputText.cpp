/*
 * An integer row whose text passes two stages. Each user edit is stripped to digits and cut to the
 * length of the maximum, without regard to the range. Return, caught by an event filter on the
 * field, then parses and clamps the text, reports it to the callback and stores it as the value to
 * fall back on. Until that happens the typed text has no effect outside the field.
 */
#include "widgets/FormNumberInputText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int RowWidth = 500;
constexpr int FieldWidth = 50;
constexpr int UnitMaxWidth = 100;

// QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

FormNumberInputText::FormNumberInputText(const QString& name, const QString& unit, int initValue,
                                         int max, int min, OnComplete onComplete, QWidget* parent)
    : QWidget(parent)
    , m_name(QStringLiteral("%1 (%2 - %3)").arg(name, QString::number(min), QString::number(max)))
    , m_unit(unit)
    , m_initValue(initValue)
    , m_max(max)
    , m_min(min)
    , m_onComplete(std::move(onComplete))
    , m_field(new QLineEdit(QString::number(initValue), this))
{
    setFixedWidth(RowWidth);

    auto* label = new QLabel(m_name, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_field->setFixedWidth(FieldWidth);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The filter lets this row see Return before the field handles it.
    m_field->installEventFilter(this);

    auto* unitLabel = new QLabel(m_unit, this);
    unitLabel->setTextFormat(Qt::PlainText);
    unitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Always this wide, so that the fields of rows with different units line
    // up in a form.
    unitLabel->setFixedWidth(UnitMaxWidth);

    auto* input = new QHBoxLayout;
    input->setContentsMargins(0, 0, 0, 0);
    input->addWidget(m_field, 0, Qt::AlignVCenter);
    input->addWidget(unitLabel, 0, Qt::AlignVCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label, 1, Qt::AlignVCenter);
    row->addLayout(input);

    // textEdited fires for the user's edits only, not for setText, so the corrections made by
    // filterDigits, commitInput and restore do not call the filter again.
    connect(m_field, &QLineEdit::textEdited, this, &FormNumberInputText::filterDigits);
}

QString FormNumberInputText::inputValue() const
{
    return m_field->text();
}

void FormNumberInputText::filterDigits()
{
    const QString text = m_field->text();
    // Only the length is limited while typing: with a maximum of 200, 999 can still be typed and
    // becomes 200 on commit.
    const qsizetype limit = QString::number(m_max).size();
    // Read before setText, which moves the cursor to the end.
    const int cursor = m_field->cursorPosition();

    QString digits;
    int digitsBeforeCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isAsciiDigit(text.at(i)))
            continue;
        digits.append(text.at(i));
        if (i < cursor)
            ++digitsBeforeCursor;
    }
    digits.truncate(limit);
    // Leaving clean text alone also keeps the field's undo history, which setText would clear.
    if (digits == text)
        return;
    m_field->setText(digits);
    // The cursor stays behind the same digit: "1a25" with the cursor after the 2 becomes "125"
    // with the cursor at 2. The minimum covers digits cut off by the limit.
    m_field->setCursorPosition(qMin<int>(digitsBeforeCursor, digits.size()));
}

void FormNumberInputText::commitInput()
{
    const QString text = m_field->text();
    bool ok = false;
    // Wider than int, so that a long run of digits clamps instead of failing.
    qlonglong value = text.toLongLong(&ok, 10);
    // An empty field or an unreadable number is not an error to report: the last committed value
    // simply returns.
    if (text.isEmpty() || !ok || !m_onComplete) {
        restore();
        return;
    }
    if (value < m_min)
        value = m_min;
    if (value > m_max)
        value = m_max;
    // The narrowing loses nothing, since the value now lies between two int bounds.
    const int committed = static_cast<int>(value);
    // While the callback runs, initValue() still gives the previous value. The callback must not
    // delete this row, whose members are used right after it.
    m_onComplete(committed);
    m_initValue = committed;
    // Rewriting the text shows the clamped value and drops leading zeros: in a range of 1 to 100,
    // "007" becomes 7.
    m_field->setText(QString::number(committed));
}

void FormNumberInputText::restore()
{
    m_field->setText(QString::number(m_initValue));
}

bool FormNumberInputText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The commit is the whole answer to Return: a dialog around the
            // row must not take it as its default button as well.
            commitInput();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
