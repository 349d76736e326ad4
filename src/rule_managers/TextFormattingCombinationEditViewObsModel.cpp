/*
 * Changes the combination's name through the shared field helper, with nameChanged as its signal.
 */
#include "rule_managers/TextFormattingCombinationEditViewObsModel.h"

#include "rule_managers/ObsModelField.h"

void TextFormattingCombinationEditViewObsModel::setName(const QString& name)
{
    setObservedField(this, m_name, name, &TextFormattingCombinationEditViewObsModel::nameChanged);
}
