/*
 * Checks one field of an editor and, on failure, shows an alert with the field's translated name
 * in its message.
 */
#include "rule_managers/FieldValidation.h"

#include "engine/CompiledPattern.h"
#include "widgets/Alerts.h"

#include <QString>

namespace fieldValidation {

bool required(QWidget* window, const QString& value, const char* fieldKey)
{
    if (!value.isEmpty())
        return true;
    showErrorAlert(window, qtTrId("msg.validation.required").arg(qtTrId(fieldKey)));
    return false;
}

bool regex(QWidget* window, const QString& pattern, const char* fieldKey)
{
    // Compiled only as a test; the result is not kept.
    if (CompiledPattern::compile(pattern))
        return true;
    showErrorAlert(window, qtTrId("msg.validation.regex").arg(qtTrId(fieldKey)));
    return false;
}

} // namespace fieldValidation
