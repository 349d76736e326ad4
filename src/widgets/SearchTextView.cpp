/*
 * Runs a one-line search field whose keys either edit the text or act as commands. The inner line
 * edit catches an unmodified command key in event() and hands it to command(), which clears the
 * text for Escape and otherwise ends by disabling the box. Each change of the disabled state goes
 * through applyState(), which sets colours, read-only, focus policy and mouse handling together.
 * Changes made by the program are silent; those made by the user are reported by signals.
 */
#include "widgets/SearchTextView.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int FontPixelSize = 13;

// Keypad Enter arrives with KeypadModifier, so that flag is masked out first. With another
// modifier, as in Shift+Return, the key is no command and goes to the line edit.
bool isCommandKey(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// The field itself: it answers the box's commands before Qt's own Tab
// handling, and keeps every other key it is given, so that no key typed into
// the box also reaches the window's key map.
class SearchLineEdit final : public QLineEdit {
public:
    using Command = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    SearchLineEdit(Command command, QWidget* parent)
        : QLineEdit(parent), m_command(std::move(command))
    {
    }

protected:
    bool event(QEvent* event) override
    {
        // Qt sends ShortcutOverride ahead of the key press; accepting it keeps a window shortcut
        // from taking the key. The command runs only on KeyPress, otherwise Escape would run twice
        // for one stroke.
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!isReadOnly() && isCommandKey(key->key(), key->modifiers())) {
                if (event->type() == QEvent::KeyPress)
                    m_command(key->key(), key->modifiers());
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }

    // QLineEdit ignores keys it has no use for, and an ignored key event moves on to the parent;
    // accepting it afterwards ends it here. While read-only, the base class's verdict stands.
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        if (!isReadOnly())
            event->accept();
    }

private:
    Command m_command;
};

} // namespace

SearchTextView::SearchTextView(const QString& text, bool disabled, const QString& hint,
                               OnCommit onCommit, OnMove onMoveUp, OnMove onMoveDown,
                               QWidget* parent)
    : QWidget(parent)
    , m_hint(hint)
    , m_onCommit(std::move(onCommit))
    , m_onMoveUp(std::move(onMoveUp))
    , m_onMoveDown(std::move(onMoveDown))
    , m_field(new SearchLineEdit(
          [this](int key, Qt::KeyboardModifiers modifiers) { return command(key, modifiers); },
          this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    setFocusProxy(m_field);

    m_field->setFrame(true);
    m_field->setMaxLength(std::numeric_limits<int>::max());
    QFont font = m_field->font();
    font.setPixelSize(FontPixelSize);
    m_field->setFont(font);
    m_field->setPlaceholderText(hint);
    m_field->setText(text);

    connect(m_field, &QLineEdit::textEdited, this, &SearchTextView::textEdited);

    // Not done through setDisabledState(): m_disabled starts as true, so a box built enabled would
    // count as a change and take the focus.
    m_disabled = disabled;
    applyState(disabled);
}

QString SearchTextView::text() const
{
    return m_field->text();
}

void SearchTextView::setText(const QString& text)
{
    if (text != m_field->text())
        m_field->setText(text);
}

void SearchTextView::setDisabledState(bool disabled)
{
    const bool wasDisabled = m_disabled;
    m_disabled = disabled;
    applyState(disabled);
    if (!disabled && wasDisabled)
        m_field->setFocus(Qt::OtherFocusReason);
}

void SearchTextView::applyState(bool disabled)
{
    QPalette palette = m_field->palette();
    const QColor placeholder(0, 0, 0, 77); // black at 0.3
    // The field stays enabled in Qt's sense even when the box is disabled, so these are the colour
    // groups it paints with.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
        palette.setColor(group, QPalette::Base,
                         disabled ? QColor(255, 255, 255, 128) : QColor(Qt::white));
        palette.setColor(group, QPalette::Text, disabled ? placeholder : QColor(Qt::black));
    }
    m_field->setPalette(palette);
    m_field->setReadOnly(disabled);
    m_field->setFocusPolicy(disabled ? Qt::NoFocus : Qt::StrongFocus);
    // Disabled, a click belongs to the window beneath (which enables the box).
    m_field->setAttribute(Qt::WA_TransparentForMouseEvents, disabled);
    setAttribute(Qt::WA_TransparentForMouseEvents, disabled);
    if (disabled) {
        m_field->deselect();
        // Also when the window is not active, or it would give the focus back
        // to the box on its next activation.
        m_field->clearFocus();
    }
}

// The state changes before the signal, so a slot that reads disabled() gets true.
void SearchTextView::disableByCommand()
{
    setDisabledState(true);
    Q_EMIT disabledEdited(true);
}

bool SearchTextView::command(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        // QLineEdit::clear() does not emit textEdited, so the change is announced by hand.
        m_field->clear();
        Q_EMIT textEdited(QString());
        return true;
    case Qt::Key_Tab:
        disableByCommand();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The callback runs while the box is still enabled. Calling an empty std::function would
        // throw, hence the test.
        if (m_onCommit)
            m_onCommit(m_field->text());
        disableByCommand();
        return true;
    case Qt::Key_Up:
        if (m_onMoveUp)
            m_onMoveUp();
        disableByCommand();
        return true;
    case Qt::Key_Down:
        if (m_onMoveDown)
            m_onMoveDown();
        disableByCommand();
        return true;
    default:
        return false;
    }
}
