/*
 * Holds the rows, selected keys and separator, and signals around each row change so that a table
 * model can bracket it with Qt's begin and end calls.
 */
#include "editors/ClipDataMultiSelectViewObsModel.h"

void ClipDataMultiSelectViewObsModel::setListData(std::vector<Row> rows)
{
    Q_EMIT listAboutToBeReset();
    m_listData = std::move(rows);
    Q_EMIT listReset();
}

int ClipDataMultiSelectViewObsModel::indexOf(const QString& key) const
{
    for (size_t i = 0; i < m_listData.size(); ++i) {
        if (m_listData[i].key == key)
            return int(i);
    }
    return -1;
}

bool ClipDataMultiSelectViewObsModel::removeRow(const QString& key)
{
    const int index = indexOf(key);
    if (index < 0)
        return false;
    // Sent while the row is still in the list, as beginRemoveRows requires; an unknown key sends
    // nothing.
    Q_EMIT rowAboutToBeRemoved(index);
    m_listData.erase(m_listData.begin() + index);
    Q_EMIT rowRemoved();
    return true;
}

void ClipDataMultiSelectViewObsModel::setSelectedDatas(const QSet<QString>& keys)
{
    // Equal keys end here, which stops the echo between view and model.
    if (keys == m_selectedDatas)
        return;
    m_selectedDatas = keys;
    Q_EMIT selectedDatasChanged();
}

void ClipDataMultiSelectViewObsModel::setStrBetween(const QString& separator)
{
    if (separator == m_strBetween)
        return;
    m_strBetween = separator;
    Q_EMIT strBetweenChanged(separator);
}
