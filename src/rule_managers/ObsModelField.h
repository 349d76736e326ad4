#pragma once

// Sets one field of an observable model and reports it through the model's
// signal; a value equal to the field's changes and reports nothing.
template <class Model, class Field, class Argument>
void setObservedField(Model* model, Field& field, const Field& value, void (Model::*changed)(Argument))
{
    if (field == value)
        return;
    field = value;
    Q_EMIT (model->*changed)(field);
}
