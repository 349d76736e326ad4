#pragma once

#include "persistence/Snippet.h"
#include "widgets/ListViewObsModel.h"

#include <QString>
#include <memory>
#include <vector>

class SnippetGroup;

// The model of the snippet manager and of the snippet move dialog: the
// snippet rows with their selection, and the groups of the dialog's group
// picker with the chosen one, which reports only a change.
class SnippetViewObsModel final : public ListViewObsModel<Snippet> {
    Q_OBJECT
public:
    using ListViewObsModel<Snippet>::ListViewObsModel;
    ~SnippetViewObsModel() override;

    // The groups the picker offers, in their order.
    const std::vector<std::shared_ptr<SnippetGroup>>& listDataGroup() const { return m_listDataGroup; }
    void setListDataGroup(std::vector<std::shared_ptr<SnippetGroup>> groups);
    // The key of the chosen group; empty for none.
    const QString& selectedDataGroup() const { return m_selectedDataGroup; }
    void setSelectedDataGroup(const QString& key);

Q_SIGNALS:
    void listDataGroupChanged();
    void selectedDataGroupChanged(const QString& key);

private:
    std::vector<std::shared_ptr<SnippetGroup>> m_listDataGroup;
    QString m_selectedDataGroup;
};
