/*
 * Wraps a line edit and strips line terminators from text that enters it, by program or by user.
 * m_text holds the last value passed through the binding, so userEdited() can tell a real change
 * from one that joining undid. Setting the inner field's text does not emit its textEdited, so
 * corrections made here do not call userEdited() again.
 */
#include "widgets/TextFieldSingleLine.h"

#include "common/UnicodeText.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

TextFieldSingleLine::TextFieldSingleLine(const QString& placeHolder, const QString& text,
                                         QWidget* parent)
    : QWidget(parent)
    , m_placeHolder(placeHolder)
    , m_field(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    setFocusProxy(m_field);
    // QLineEdit cuts its text at 32767 characters by default; a stored value
    // must come back whole.
    m_field->setMaxLength(std::numeric_limits<int>::max());
    refreshPlaceholder();
    connect(m_field, &QLineEdit::textEdited, this, &TextFieldSingleLine::userEdited);
    setText(text);
}

QString TextFieldSingleLine::text() const
{
    return m_field->text();
}

void TextFieldSingleLine::setText(const QString& text)
{
    const QString joined = joinLines(text);
    if (joined != m_field->text())
        m_field->setText(joined);
    m_text = joined;
    // Given a, LF, b the field shows ab and emits ab; passing ab back then emits nothing, so a
    // two-way binding settles.
    if (joined != text)
        Q_EMIT textEdited(joined);
}

QString TextFieldSingleLine::joinLines(const QString& text)
{
    return UnicodeText::withoutLineTerminators(text);
}

void TextFieldSingleLine::userEdited(const QString& text)
{
    const QString joined = joinLines(text);
    if (joined != text) {
        // setText() moves the cursor to the end, so its place is worked out first. For ab, LF, cd
        // with the cursor at 4, the 4 characters before it join to 3, so 1 was removed and the
        // cursor goes to 3.
        const int cursor = m_field->cursorPosition();
        const int removedBeforeCursor = cursor - int(joinLines(text.left(cursor)).size());
        m_field->setText(joined);
        m_field->setCursorPosition(cursor - removedBeforeCursor);
    }
    // Pasting only line breaks changes nothing in the end.
    if (joined == m_text)
        return;
    m_text = joined;
    Q_EMIT textEdited(joined);
}

void TextFieldSingleLine::refreshPlaceholder()
{
    m_field->setPlaceholderText(qtTrId(m_placeHolder.toUtf8().constData()));
}

void TextFieldSingleLine::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshPlaceholder();
    QWidget::changeEvent(event);
}
