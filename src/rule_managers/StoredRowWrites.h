#pragma once

#include <QtGlobal>
#include <memory>

// The managers' writes of their rows, each telling whether the store took
// it and leaving a row object as stored when it did not, so that a list
// never shows what is not stored.

// Up and Down: the two rows exchange their sortNo in one write transaction,
// so that a failure between the two writes cannot leave both with one
// value. When the write fails, both objects get their values back.
template <class Dao, class Service, class T>
bool swapSortNo(Dao& dao, Service& service, const std::shared_ptr<T>& row, const std::shared_ptr<T>& neighbour)
{
    const qint64 rowSortNo = row->sortNo;
    const qint64 neighbourSortNo = neighbour->sortNo;
    const bool written = dao.write([&] {
        service.updateSortNo(neighbour, rowSortNo);
        service.updateSortNo(row, neighbourSortNo);
    });
    if (!written) {
        row->sortNo = rowSortNo;
        neighbour->sortNo = neighbourSortNo;
    }
    return written;
}

// An edit through BaseDao::update; the object keeps its old values when the
// write fails.
template <class Dao, class T, class Change>
bool updateStored(Dao& dao, const std::shared_ptr<T>& row, const Change& change)
{
    const T before = *row;
    if (dao.update(row, change))
        return true;
    *row = before;
    return false;
}

// Whether a row that a service has just added (it returns the row whether
// or not the write went through) is stored.
template <class Dao, class T>
bool isStored(const Dao& dao, const std::shared_ptr<T>& row)
{
    return row && dao.findByKey(row->key);
}
