/*
 * Holds the setters of the rule editor's form model. Each passes its field, the new value and the
 * field's own signal to one shared helper, and the controls listen to these signals.
 */
#include "rule_managers/TextFormattingEditViewObsModel.h"

#include "rule_managers/ObsModelField.h"

void TextFormattingEditViewObsModel::setName(const QString& name)
{
    setObservedField(this, m_name, name, &TextFormattingEditViewObsModel::nameChanged);
}

// Both the type picker and the value section follow typeChanged. The values and useRegex are left
// alone, so switching the type away and back shows the earlier texts again.
void TextFormattingEditViewObsModel::setType(qint64 type)
{
    setObservedField(this, m_type, type, &TextFormattingEditViewObsModel::typeChanged);
}

void TextFormattingEditViewObsModel::setUseRegex(bool useRegex)
{
    setObservedField(this, m_useRegex, useRegex, &TextFormattingEditViewObsModel::useRegexChanged);
}

void TextFormattingEditViewObsModel::setNotDisplayList(bool notDisplayList)
{
    setObservedField(this, m_notDisplayList, notDisplayList, &TextFormattingEditViewObsModel::notDisplayListChanged);
}

void TextFormattingEditViewObsModel::setValue1(const QString& value1)
{
    setObservedField(this, m_value1, value1, &TextFormattingEditViewObsModel::value1Changed);
}

void TextFormattingEditViewObsModel::setValue2(const QString& value2)
{
    setObservedField(this, m_value2, value2, &TextFormattingEditViewObsModel::value2Changed);
}

void TextFormattingEditViewObsModel::setTest1(const QString& test1)
{
    setObservedField(this, m_test1, test1, &TextFormattingEditViewObsModel::test1Changed);
}

// Written from two sides: by updateTestResult, and by the result box when the user edits it.
void TextFormattingEditViewObsModel::setTest2(const QString& test2)
{
    setObservedField(this, m_test2, test2, &TextFormattingEditViewObsModel::test2Changed);
}
