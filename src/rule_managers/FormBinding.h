#pragma once

#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/TextFieldSingleLine.h"

#include <QAbstractButton>
#include <QObject>
#include <QString>

// Two-way bindings of a form's controls to fields of its observable model:
// the control shows the field now and on every change of it, and writes
// the field on every edit of the user's.
namespace formBinding {

template <class Model>
void bind(LosslessPlainTextEdit* editor, Model* model, const QString& (Model::*get)() const,
          void (Model::*set)(const QString&), void (Model::*changed)(const QString&))
{
    editor->setText((model->*get)());
    QObject::connect(editor, &LosslessPlainTextEdit::textEdited, model, set);
    QObject::connect(model, changed, editor, [editor](const QString& text) {
        if (editor->text() != text)
            editor->setText(text);
    });
}

template <class Model>
void bind(TextFieldSingleLine* field, Model* model, const QString& (Model::*get)() const,
          void (Model::*set)(const QString&), void (Model::*changed)(const QString&))
{
    QObject::connect(field, &TextFieldSingleLine::textEdited, model, set);
    field->setText((model->*get)());
    QObject::connect(model, changed, field, [field](const QString& text) {
        if (field->text() != text)
            field->setText(text);
    });
}

template <class Model>
void bind(QAbstractButton* checkBox, Model* model, bool (Model::*get)() const, void (Model::*set)(bool),
          void (Model::*changed)(bool))
{
    checkBox->setChecked((model->*get)());
    QObject::connect(checkBox, &QAbstractButton::toggled, model, set);
    QObject::connect(model, changed, checkBox, &QAbstractButton::setChecked);
}

} // namespace formBinding
