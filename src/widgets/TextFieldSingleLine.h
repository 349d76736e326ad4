#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

// A one-line text input that never holds a line break: every line
// terminator (LF, CR, CR LF, NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR) that
// the user types, pastes or drops is removed at once, and the lines are
// joined without a separator.
//
// `text` is the binding: setText shows a value from the program; textEdited
// is emitted whenever the field writes the binding, which is every change the
// user makes and, when a text set by the program held line breaks, the text
// without them. Return does nothing of its own.
class TextFieldSingleLine final : public QWidget {
    Q_OBJECT
public:
    // placeHolder is a string-table key, looked up again on every change of
    // language.
    explicit TextFieldSingleLine(const QString& placeHolder, const QString& text = {},
                                 QWidget* parent = nullptr);

    QString placeHolder() const { return m_placeHolder; }
    QString text() const;
    void setText(const QString& text);

    QLineEdit* field() const { return m_field; }

    static QString joinLines(const QString& text);

Q_SIGNALS:
    void textEdited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void userEdited(const QString& text);
    void refreshPlaceholder();

    QString m_placeHolder;
    QString m_text; // what the binding was last given
    QLineEdit* m_field = nullptr;
};
