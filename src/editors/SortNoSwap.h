#pragma once

#include "persistence/BaseDao.h"

#include <QtGlobal>
#include <memory>

// Up and Down in the managers: the two neighbours take each other's sortNo
// in one write, the neighbour first, so that the order is never left half
// exchanged with two rows sharing one number. When the write fails, both
// objects keep their numbers. update(object, sortNo) is the service's
// sortNo write, which joins the open write.
template <class T, class Update>
bool swapSortNo(BaseDao<T>& dao, const std::shared_ptr<T>& row, const std::shared_ptr<T>& neighbour,
                const Update& update)
{
    if (!row || !neighbour)
        return false;
    const qint64 rowSortNo = row->sortNo;
    const qint64 neighbourSortNo = neighbour->sortNo;
    if (dao.write([&] {
            update(neighbour, rowSortNo);
            update(row, neighbourSortNo);
        }))
        return true;
    row->sortNo = rowSortNo;
    neighbour->sortNo = neighbourSortNo;
    return false;
}
