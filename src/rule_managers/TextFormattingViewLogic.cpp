/*
 * Runs the rule manager window: loads the rules into the view's list, then turns each button press
 * into a stored change and a matching change of the rows. Moving and deleting go through
 * managerRows, which calls back into this class for the storing step. Creating and editing open an
 * editor through m_editorRun, and the editor's completion callback does the storing. The view is
 * held by a QPointer, so the methods that need it cope with it being absent.
 */
#include "rule_managers/TextFormattingViewLogic.h"

#include "engine/AppServices.h"
#include "engine/TextFormattingType.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "rule_managers/ManagerRows.h"
#include "rule_managers/TextFormattingCombinationEditViewLogic.h"
#include "rule_managers/TextFormattingEditViewLogic.h"
#include "rule_managers/TextFormattingView.h"
#include "widgets/ModalWindow.h"

namespace {
// The rule's type is a plain qint64, so the enum value is converted once here for comparing and
// storing.
constexpr qint64 COMBINATION = qint64(TextFormattingType::Combination);
} // namespace

TextFormattingViewLogic::TextFormattingViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

TextFormattingViewLogic::~TextFormattingViewLogic() = default;

void TextFormattingViewLogic::showWindow()
{
    ModalWindow* window = buildWindow("text-formatting");
    auto* view = new TextFormattingView(this);
    m_contentView = view;
    window->setContentView(view);
    // The rows live in the view's own model, so the view has to exist before they can be loaded.
    view->obsModel().setListData(
        AppServices::shared().textFormattingService.getTextFormattingList(true).toVector());
}

TextFormattingView* TextFormattingViewLogic::contentView() const
{
    return m_contentView;
}

ListViewObsModel<TextFormatting>* TextFormattingViewLogic::obsModel() const
{
    // Null as well once the view has been destroyed, because the QPointer clears itself.
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void TextFormattingViewLogic::moveUp()
{
    // The offset is counted in rows: -1 pairs the selected rule with the one above it, +1 in
    // moveDown with the one below. The member function passed along stores the swapped order.
    managerRows::move(this, -1, &TextFormattingViewLogic::swapSortNo);
}

void TextFormattingViewLogic::moveDown()
{
    managerRows::move(this, +1, &TextFormattingViewLogic::swapSortNo);
}

bool TextFormattingViewLogic::swapSortNo(const std::shared_ptr<TextFormatting>& rule,
                                         const std::shared_ptr<TextFormatting>& neighbour)
{
    // The leading :: picks the free function. Without it the name would resolve to this
    // two-argument member and the call would not compile.
    return ::swapSortNo(TextFormattingDao::shared(), AppServices::shared().textFormattingService, rule, neighbour);
}

void TextFormattingViewLogic::newTextFormatting()
{
    // A null rule stands for a new one; editTextFormatting passes the selected rule instead.
    openRuleEditor(nullptr);
}

void TextFormattingViewLogic::newCombination()
{
    openCombinationEditor(nullptr);
}

void TextFormattingViewLogic::editTextFormatting()
{
    const std::shared_ptr<TextFormatting> rule = m_contentView ? m_contentView->getSelectedItem() : nullptr;
    // Nothing selected, or no view yet: there is nothing to edit.
    if (!rule)
        return;
    // The two kinds have different editors because a combination is stored with empty values and
    // both flags false, while an ordinary rule has an empty combination.
    if (rule->type == COMBINATION)
        openCombinationEditor(rule);
    else
        openRuleEditor(rule);
}

void TextFormattingViewLogic::openRuleEditor(const std::shared_ptr<TextFormatting>& rule)
{
    // The two callbacks are for a new and for an edited rule. The generic lambdas pass on whatever
    // the editor reports, so its arguments must fit the parameter lists of didCompleteNew and
    // didCompleteEdit.
    m_editorRun.open<TextFormattingEditViewLogic>(
        rule, [this](auto&&... values) { didCompleteNew(values...); },
        [this](auto&&... values) { didCompleteEdit(values...); });
}

void TextFormattingViewLogic::openCombinationEditor(const std::shared_ptr<TextFormatting>& rule)
{
    m_editorRun.open<TextFormattingCombinationEditViewLogic>(
        rule, [this](auto&&... values) { didCompleteNewCombination(values...); },
        [this](auto&&... values) { didCompleteEditCombination(values...); });
}

void TextFormattingViewLogic::confirmDelete()
{
    managerRows::confirmDelete(this, &TextFormattingViewLogic::deleteTextFormatting);
}

bool TextFormattingViewLogic::deleteTextFormatting(const std::shared_ptr<TextFormatting>& rule)
{
    // Combinations that list the rule keep its key; applying one skips it.
    return TextFormattingDao::shared().deleteObject(rule);
}

void TextFormattingViewLogic::didCompleteNew(const std::shared_ptr<TextFormatting>&, const QString& name,
                                             qint64 type, const QString& value1, const QString& value2,
                                             bool useRegex, bool notDisplayList)
{
    // The rule argument is left unnamed because a new entry has none yet; the object that add
    // returns becomes the new row. The empty last argument is the combination, which an ordinary
    // rule does not use.
    managerRows::appendAndSelect(obsModel(), TextFormattingDao::shared(),
                                 AppServices::shared().textFormattingService.add(
                                     name, type, value1, value2, useRegex, notDisplayList, QString()));
}

void TextFormattingViewLogic::didCompleteNewCombination(const std::shared_ptr<TextFormatting>&, const QString& name,
                                                        const QString& combination)
{
    managerRows::appendAndSelect(obsModel(), TextFormattingDao::shared(),
                                 AppServices::shared().textFormattingService.add(
                                     name, COMBINATION, QString(), QString(), false, false, combination));
}

void TextFormattingViewLogic::didCompleteEdit(const std::shared_ptr<TextFormatting>& rule, const QString& name,
                                              qint64 type, const QString& value1, const QString& value2,
                                              bool useRegex, bool notDisplayList)
{
    // Passing an empty combination keeps an edited ordinary rule in the same form as a newly added
    // one.
    update(rule, name, type, value1, value2, useRegex, notDisplayList, QString());
}

void TextFormattingViewLogic::didCompleteEditCombination(const std::shared_ptr<TextFormatting>& rule,
                                                         const QString& name, const QString& combination)
{
    update(rule, name, COMBINATION, QString(), QString(), false, false, combination);
}

void TextFormattingViewLogic::update(const std::shared_ptr<TextFormatting>& rule, const QString& name, qint64 type,
                                     const QString& value1, const QString& value2, bool useRegex,
                                     bool notDisplayList, const QString& combination)
{
    if (!rule)
        return;
    const TextFormattingService& service = AppServices::shared().textFormattingService;
    // The new values are written to the object that updateStored hands to the lambda, not to the
    // rule directly, and the result of setValues goes back to updateStored.
    const bool stored =
        updateStored(TextFormattingDao::shared(), rule, [&](const std::shared_ptr<TextFormatting>& changed) {
            return service.setValues(changed, name, type, value1, value2, useRegex, notDisplayList, combination);
        });
    // The row is refreshed only after a successful store, and only while there is a list to
    // refresh.
    if (auto* model = stored ? obsModel() : nullptr)
        model->rowChanged(rule);
}
