#pragma once

#include "rule_managers/StoredRowWrites.h"
#include "widgets/Alerts.h"
#include "widgets/ListViewObsModel.h"

#include <QPointer>
#include <memory>

// What the list managers do alike with their rows. Logic is a manager's
// controller: its obsModel() gives the rows (null before its window), its
// window() the window its sheets go on.
namespace managerRows {

// Up (step -1) or Down (+1) of the selected row, through the manager's
// swap; nothing without a neighbour on that side.
template <class Logic, class T>
void move(Logic* logic, int step, bool (Logic::*swap)(const std::shared_ptr<T>&, const std::shared_ptr<T>&))
{
    ListViewObsModel<T>* model = logic->obsModel();
    if (!model)
        return;
    const auto swapAction = [logic, swap](const auto& row, const auto& neighbour) {
        return (logic->*swap)(row, neighbour);
    };
    if (step < 0)
        model->moveUp(swapAction);
    else
        model->moveDown(swapAction);
}

// Asks first; on OK runs the manager's delete action on the selected row,
// which leaves the list once it is no longer stored. Nothing without a
// selection.
template <class Logic, class T>
void confirmDelete(Logic* logic, bool (Logic::*deleteAction)(const std::shared_ptr<T>&))
{
    ListViewObsModel<T>* model = logic->obsModel();
    const std::shared_ptr<T> row = model ? model->getSelectedItem() : nullptr;
    if (!row)
        return;
    const QPointer<Logic> self(logic);
    showConfirmDelete(
        logic->window(),
        [self, row, deleteAction] {
            if (ListViewObsModel<T>* rows = self ? self->obsModel() : nullptr)
                rows->removeData(row, [&](const std::shared_ptr<T>& item) { return (self->*deleteAction)(item); });
        },
        [] {});
}

// A row a service has just added: at the end of the list, selected on the
// next turn of the event loop, once the table has it; nothing when it was
// not stored.
template <class Dao, class T>
void appendAndSelect(ListViewObsModel<T>* model, const Dao& dao, const std::shared_ptr<T>& row)
{
    if (!model || !isStored(dao, row))
        return;
    model->append(row);
    model->selectAsync(row);
}

} // namespace managerRows
