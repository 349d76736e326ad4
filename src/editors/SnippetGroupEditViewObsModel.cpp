/*
 * The name is stored before the signal, so slots reading groupName see it.
 */
#include "editors/SnippetGroupEditViewObsModel.h"

void SnippetGroupEditViewObsModel::setGroupName(const QString& groupName)
{
    if (groupName == m_groupName)
        return;
    m_groupName = groupName;
    Q_EMIT groupNameChanged(groupName);
}
