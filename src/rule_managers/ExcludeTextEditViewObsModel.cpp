/*
 * Stores the form's pattern and memo; an equal value emits nothing, which ends the echo between
 * field and model.
 */
#include "rule_managers/ExcludeTextEditViewObsModel.h"

#include "rule_managers/ObsModelField.h"

void ExcludeTextEditViewObsModel::setPattern(const QString& pattern)
{
    setObservedField(this, m_pattern, pattern, &ExcludeTextEditViewObsModel::patternChanged);
}

void ExcludeTextEditViewObsModel::setMemo(const QString& memo)
{
    setObservedField(this, m_memo, memo, &ExcludeTextEditViewObsModel::memoChanged);
}
