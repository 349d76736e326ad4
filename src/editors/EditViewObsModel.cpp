/*
 * Stores the edited values and announces each change after storing it, so a slot that calls the
 * getter already sees the new value.
 */
#include "editors/EditViewObsModel.h"

void EditViewObsModel::setEditData(const QString& editData)
{
    // Stops two-way bindings from echoing a value endlessly.
    if (editData == m_editData)
        return;
    m_editData = editData;
    Q_EMIT editDataChanged(m_editData);
}

void EditViewObsModel::setMemo(const QString& memo)
{
    if (memo == m_memo)
        return;
    m_memo = memo;
    Q_EMIT memoChanged(m_memo);
}

void EditViewObsModel::setHotKey(const std::optional<HotKeyCombination>& hotKey)
{
    if (hotKey == m_hotKey)
        return;
    m_hotKey = hotKey;
    Q_EMIT hotKeyChanged(m_hotKey);
}
