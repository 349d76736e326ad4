/*
 * Lets several history entries be chosen in a window, then pastes them as one text or deletes them
 * together. showWindow builds the view and fills its model with the stored keys; both actions
 * later read the rows and the selection from that model. The chosen keys are put in row order
 * first, and joining then fetches each text by its key. Deletion waits for a confirmation and
 * takes out of the view just the rows whose entries were deleted.
 */
#include "editors/ClipDataMultiSelectLogic.h"

#include "common/NumberFormatter.h"
#include "editors/ClipDataMultiSelectView.h"
#include "engine/AppServices.h"
#include "persistence/ClipBoardDao.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// An entry to delete by its key, without its text.
std::shared_ptr<ClipBoard> byKey(const QString& key)
{
    auto entry = std::make_shared<ClipBoard>();
    entry->key = key;
    return entry;
}

} // namespace

ClipDataMultiSelectLogic::ClipDataMultiSelectLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

ClipDataMultiSelectLogic::~ClipDataMultiSelectLogic() = default;

ClipDataMultiSelectView* ClipDataMultiSelectLogic::contentView() const
{
    return m_contentView;
}

ClipDataMultiSelectViewObsModel* ClipDataMultiSelectLogic::obsModel() const
{
    // Null while there is no view, so each action checks it before use.
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void ClipDataMultiSelectLogic::showWindow()
{
    ModalWindow* window = buildWindow("multiple-selection-of-history");
    auto* view = new ClipDataMultiSelectView(this);
    m_contentView = view;
    window->setContentView(view);
    view->obsModel().setListData(ClipBoardDao::shared().findAllKeysNewestFirst());
}

void ClipDataMultiSelectLogic::copySelection()
{
    const ClipDataMultiSelectViewObsModel* model = obsModel();
    if (!model || model->selectedDatas().isEmpty())
        return;
    const std::optional<QString> text = joinEntries(getSelectedEntries(model->selectedDatas(), model->listData()),
                                                    model->strBetween());
    if (!text) {
        showErrorAlert(window(),
                       qtTrId("msg.multiple-selection-of-history-too-long").arg(numberFormatter().format(JOIN_LIMIT)));
        return;
    }
    // Every chosen entry is gone from the history.
    if (text->isEmpty())
        return;
    // Not ignored: the next poll records the join, without the automatic
    // formatting, like any copy.
    AppServices::shared().pasteService.paste(*text, false, false, 0ms);
    showInfoAlert(window(), qtTrId("msg.multiple-selection-of-history-complete"));
}

void ClipDataMultiSelectLogic::deleteSelection()
{
    const ClipDataMultiSelectViewObsModel* model = obsModel();
    if (!model || model->selectedDatas().isEmpty())
        return;
    // The callback holds its own copies of the selection and rows, so it deletes what was chosen
    // when the question was asked. The QPointer turns null if this object goes before the answer.
    showConfirmDelete(
        window(),
        [self = QPointer<ClipDataMultiSelectLogic>(this), selection = model->selectedDatas(),
         rows = model->listData()] {
            if (self)
                self->deleteSelectedEntries(selection, rows);
        },
        {});
}

void ClipDataMultiSelectLogic::deleteSelectedEntries(const QSet<QString>& selection, const std::vector<Row>& rows)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    const std::vector<QString> keys = getSelectedEntries(selection, rows);
    std::vector<QString> deleted;
    // One write for all; should it fail, one per entry, so that an entry
    // that cannot be deleted keeps none of the others.
    if (dao.write([&] {
            for (const QString& key : keys)
                dao.deleteInTransaction(byKey(key));
        })) {
        deleted = keys;
    } else {
        for (const QString& key : keys) {
            if (dao.write([&] { dao.deleteInTransaction(byKey(key)); }))
                deleted.push_back(key);
        }
    }
    // A row whose entry is still stored stays, to be deleted again.
    for (const QString& key : deleted)
        removeRow(key);
    // The selection is cleared even where a delete failed, so a row that stayed must be chosen
    // again.
    if (ClipDataMultiSelectViewObsModel* model = obsModel())
        model->setSelectedDatas({});
}

// Walks the rows rather than the set, because a QSet has no order: the keys come out in list
// order, and a selected key without a row is dropped.
std::vector<QString> ClipDataMultiSelectLogic::getSelectedEntries(const QSet<QString>& selection,
                                                                  const std::vector<Row>& rows)
{
    std::vector<QString> keys;
    for (const Row& row : rows) {
        if (selection.contains(row.key))
            keys.push_back(row.key);
    }
    return keys;
}

void ClipDataMultiSelectLogic::removeRow(const QString& key)
{
    if (!m_contentView)
        return;
    m_contentView->obsModel().removeRow(key);
    m_contentView->previews().forget(key);
}

// Puts the separator after each entry, the last one included: "a" and "b" with "," give "a,b,". A
// missing entry adds no separator either. Returns nullopt when the join would pass the limit, and
// an empty text when no entry was found.
std::optional<QString> ClipDataMultiSelectLogic::joinEntries(const std::vector<QString>& keys,
                                                             const QString& separator, qsizetype limit)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    QString text;
    for (const QString& key : keys) {
        // Trimmed from the history meanwhile.
        const std::shared_ptr<ClipBoard> entry = dao.findByKey(key);
        if (!entry)
            continue;
        // Tested before appending, in UTF-16 units with the separator counted. With a limit of 10
        // and a one-unit separator, a text of 6 makes 7; a next one of 3 would make 11 and fails,
        // while one of 2 just fits.
        if (text.size() + entry->clipData.size() + separator.size() > limit)
            return std::nullopt;
        text += entry->clipData;
        text += separator;
    }
    return text;
}
