#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;

// The popup's one-line search box.
//
// Two bindings: `text` (setText from the program; textEdited for every change
// the user makes, Escape included) and `disabled` (setDisabledState from the
// program; disabledEdited when the box disables itself).
//
// Enabled, the box keeps every key it is given, so nothing typed into it
// reaches the window as well, and answers these itself:
//   Escape       empties the text; the box stays enabled
//   Tab          disables the box
//   Return       onCommit(text), then disables the box
//   Up / Down    onMoveUp / onMoveDown, then disables the box
// Disabled, it is greyed and read-only, takes no focus, and lets clicks pass
// to the widgets beneath, so the window can enable it on a click. Enabling
// takes the focus, but only on the change from disabled; disabling hands the
// keyboard back to the window.
class SearchTextView final : public QWidget {
    Q_OBJECT
public:
    using OnCommit = std::function<void(const QString&)>;
    using OnMove = std::function<void()>;

    SearchTextView(const QString& text, bool disabled, const QString& hint, OnCommit onCommit,
                   OnMove onMoveUp, OnMove onMoveDown, QWidget* parent = nullptr);

    QString text() const;
    // Shows the program's text; the same text again leaves the caret alone.
    void setText(const QString& text);

    bool disabled() const { return m_disabled; }
    void setDisabledState(bool disabled);

    QString hint() const { return m_hint; }
    QLineEdit* field() const { return m_field; }

Q_SIGNALS:
    void textEdited(const QString& text);
    void disabledEdited(bool disabled);

private:
    bool command(int key, Qt::KeyboardModifiers modifiers);
    void applyState(bool disabled);
    void disableByCommand();

    QString m_hint;
    OnCommit m_onCommit;
    OnMove m_onMoveUp;
    OnMove m_onMoveDown;
    QLineEdit* m_field = nullptr;
    bool m_disabled = true;
};
