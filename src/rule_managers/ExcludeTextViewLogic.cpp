/*
 * Keeps the ordered list of excluded texts in step with the store: a move, edit or deletion shows
 * only when its write succeeded. New and Edit share openEditor, which gives the editor one
 * callback for each case; didCompleteNew adds a row, didCompleteEdit changes the one it is given.
 * showWindow has to come first, as the actions find the selected row through the view.
 */
#include "rule_managers/ExcludeTextViewLogic.h"

#include "engine/AppServices.h"
#include "persistence/ExcludeText.h"
#include "persistence/ExcludeTextDao.h"
#include "rule_managers/ExcludeTextEditViewLogic.h"
#include "rule_managers/ExcludeTextView.h"
#include "rule_managers/ManagerRows.h"
#include "widgets/ModalWindow.h"

ExcludeTextViewLogic::ExcludeTextViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

ExcludeTextViewLogic::~ExcludeTextViewLogic() = default;

void ExcludeTextViewLogic::showWindow()
{
    ModalWindow* window = buildWindow("exclude-text");
    auto* view = new ExcludeTextView(this);
    m_contentView = view;
    window->setContentView(view);
    // sortNo is the order the patterns are tried in, so the list shows that order, and moving a
    // row changes it.
    view->obsModel().setListData(ExcludeTextDao::shared().findAllSorted(u"sortNo", true).toVector());
}

ExcludeTextView* ExcludeTextViewLogic::contentView() const
{
    return m_contentView;
}

ListViewObsModel<ExcludeText>* ExcludeTextViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void ExcludeTextViewLogic::moveUp()
{
    managerRows::move(this, -1, &ExcludeTextViewLogic::swapSortNo);
}

void ExcludeTextViewLogic::moveDown()
{
    managerRows::move(this, +1, &ExcludeTextViewLogic::swapSortNo);
}

bool ExcludeTextViewLogic::swapSortNo(const std::shared_ptr<ExcludeText>& row,
                                      const std::shared_ptr<ExcludeText>& neighbour)
{
    // The leading :: reaches the template in StoredRowWrites.h; the plain name would find this
    // two-argument member and not compile. Rows with sortNo 3 and 4 end as 4 and 3, or keep 3 and
    // 4 when the write fails.
    return ::swapSortNo(ExcludeTextDao::shared(), AppServices::shared().excludeTextService, row, neighbour);
}

void ExcludeTextViewLogic::newExcludeText()
{
    // A null row stands for a new text.
    openEditor(nullptr);
}

void ExcludeTextViewLogic::editExcludeText()
{
    // Without a selection nothing opens; a null row passed on from here would mean a new text.
    if (const std::shared_ptr<ExcludeText> row = m_contentView ? m_contentView->getSelectedItem() : nullptr)
        openEditor(row);
}

void ExcludeTextViewLogic::openEditor(const std::shared_ptr<ExcludeText>& row)
{
    // The callback for a new text comes first, the one for an edited text second. Both take the
    // same arguments, so exchanging them would still compile.
    m_editorRun.open<ExcludeTextEditViewLogic>(
        row, [this](auto&&... values) { didCompleteNew(values...); },
        [this](auto&&... values) { didCompleteEdit(values...); });
}

void ExcludeTextViewLogic::confirmDelete()
{
    managerRows::confirmDelete(this, &ExcludeTextViewLogic::deleteExcludeText);
}

bool ExcludeTextViewLogic::deleteExcludeText(const std::shared_ptr<ExcludeText>& row)
{
    return ExcludeTextDao::shared().deleteObject(row);
}

// The row is ignored, as a new text has none until the service's add makes it.
void ExcludeTextViewLogic::didCompleteNew(const std::shared_ptr<ExcludeText>&, const QString& pattern,
                                          const QString& memo)
{
    managerRows::appendAndSelect(obsModel(), ExcludeTextDao::shared(),
                                 AppServices::shared().excludeTextService.add(pattern, memo));
}

void ExcludeTextViewLogic::didCompleteEdit(const std::shared_ptr<ExcludeText>& row, const QString& pattern,
                                           const QString& memo)
{
    if (!row)
        return;
    const ExcludeTextService& service = AppServices::shared().excludeTextService;
    // The values are set on the row object itself; when the write fails, updateStored puts the old
    // ones back.
    const bool stored = updateStored(ExcludeTextDao::shared(), row, [&](const std::shared_ptr<ExcludeText>& changed) {
        return service.setValues(changed, pattern, memo);
    });
    // The row was changed in place, so the list has to be told. The model is null here when the
    // write failed or the view is gone, and nothing is reported.
    if (auto* model = stored ? obsModel() : nullptr)
        model->rowChanged(row);
}
