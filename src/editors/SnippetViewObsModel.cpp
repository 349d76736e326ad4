/*
 * Stores the groups and the chosen key independently: a new list drops null entries, signals even
 * when equal, and leaves the chosen key as it was.
 */
#include "editors/SnippetViewObsModel.h"

#include "persistence/SnippetGroup.h"

SnippetViewObsModel::~SnippetViewObsModel() = default;

void SnippetViewObsModel::setListDataGroup(std::vector<std::shared_ptr<SnippetGroup>> groups)
{
    std::erase(groups, nullptr);
    m_listDataGroup = std::move(groups);
    Q_EMIT listDataGroupChanged();
}

void SnippetViewObsModel::setSelectedDataGroup(const QString& key)
{
    if (key == m_selectedDataGroup)
        return;
    m_selectedDataGroup = key;
    Q_EMIT selectedDataGroupChanged(key);
}
