/*
 * Runs the combination editor: fills the form from a rule, changes the entry list as the buttons
 * ask, and turns the list back into text for the opener. The lists live in the view's model, which
 * is reached through obsModel() each time. An entry is a throwaway rule whose key carries a unique
 * suffix; makeEntry adds the suffix and combination() cuts it off, so the two must agree on the
 * separator.
 */
#include "rule_managers/TextFormattingCombinationEditViewLogic.h"

#include "engine/AppServices.h"
#include "engine/TextFormattingType.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "rule_managers/FieldValidation.h"
#include "rule_managers/TextFormattingCombinationEditView.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QLineEdit>
#include <QPushButton>

#include <QStringList>
#include <QUuid>

namespace {
// Rule keys are UUID texts, which hold neither separator.
constexpr QChar ENTRY_SEPARATOR = u'_';
constexpr QChar KEY_SEPARATOR = u',';

// Takes arguments of whatever kind and agrees: this editor puts no condition of its own on
// removing or moving an entry.
const auto ALWAYS = [](const auto&...) { return true; };
} // namespace

TextFormattingCombinationEditViewLogic::TextFormattingCombinationEditViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

TextFormattingCombinationEditViewLogic::~TextFormattingCombinationEditViewLogic() = default;

void TextFormattingCombinationEditViewLogic::showWindow(const std::shared_ptr<TextFormatting>& rule)
{
    ModalWindow* window = buildWindow("text-formatting-combination");
    auto* view = new TextFormattingCombinationEditView(this);
    // loadCombination returns at once while this pointer is null, so it is set before the rule is
    // loaded.
    m_contentView = view;
    if (rule) {
        view->obsModel().setName(rule->name);
        loadCombination(*rule);
        textFormatting = rule;
    }
    window->setContentView(view);
    window->setDefaultButton(view->button("button.ok"));
    window->setCancelButton(view->button("button.cancel"));

    std::vector<std::shared_ptr<TextFormatting>> available =
        AppServices::shared().textFormattingService.getTextFormattingList(true).toVector();
    // With combinations taken out, the user cannot put one combination inside another from this
    // list.
    std::erase_if(available, [](const auto& r) { return r->type == qint64(TextFormattingType::Combination); });
    view->obsModel().listData2().setListData(std::move(available));
    view->nameField()->field()->setFocus(); // taken when the window is shown
}

// Appends to listData1 without clearing it, so a second call would add the entries again.
void TextFormattingCombinationEditViewLogic::loadCombination(const TextFormatting& rule)
{
    if (!m_contentView)
        return;
    const TextFormattingDao& dao = TextFormattingDao::shared();
    // The text "A,B,A" gives three entries, two of them for the same rule. An empty text splits
    // into one empty key, which is looked up like the others.
    for (const QString& key : rule.combination.split(KEY_SEPARATOR)) {
        if (const std::shared_ptr<TextFormatting> found = dao.findByKey(key))
            m_contentView->obsModel().listData1().append(makeEntry(found->key, found->name));
    }
}

std::shared_ptr<TextFormatting> TextFormattingCombinationEditViewLogic::makeEntry(const QString& key,
                                                                                  const QString& name)
{
    auto entry = std::make_shared<TextFormatting>();
    // Rule key "A" becomes "A_" and a fresh UUID, so adding the rule twice gives two entries with
    // different keys.
    entry->key = key + ENTRY_SEPARATOR + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    entry->name = name;
    return entry;
}

TextFormattingCombinationEditView* TextFormattingCombinationEditViewLogic::contentView() const
{
    return m_contentView;
}

// The view is held by a QPointer, so this gives null before showWindow and again once the view is
// destroyed.
TextFormattingCombinationEditViewObsModel* TextFormattingCombinationEditViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void TextFormattingCombinationEditViewLogic::addEntry()
{
    TextFormattingCombinationEditViewObsModel* model = obsModel();
    if (!model)
        return;
    // The rule stays in the list of available ones and can be added again. With nothing selected,
    // nothing is added.
    if (const std::shared_ptr<TextFormatting> rule = model->listData2().getSelectedItem())
        model->listData1().append(makeEntry(rule->key, rule->name));
}

void TextFormattingCombinationEditViewLogic::removeEntry()
{
    if (TextFormattingCombinationEditViewObsModel* model = obsModel())
        model->listData1().removeData(model->listData1().getSelectedItem(), ALWAYS);
}

void TextFormattingCombinationEditViewLogic::moveEntryUp()
{
    if (TextFormattingCombinationEditViewObsModel* model = obsModel())
        model->listData1().moveUp(ALWAYS);
}

void TextFormattingCombinationEditViewLogic::moveEntryDown()
{
    if (TextFormattingCombinationEditViewObsModel* model = obsModel())
        model->listData1().moveDown(ALWAYS);
}

QString TextFormattingCombinationEditViewLogic::combination() const
{
    TextFormattingCombinationEditViewObsModel* model = obsModel();
    if (!model)
        return {};
    QStringList keys;
    // The part before the first "_" is the rule's own key: entries "A_1", "B_2" and "A_3" give
    // "A,B,A".
    for (const std::shared_ptr<TextFormatting>& entry : model->listData1().listData())
        keys.append(entry->key.section(ENTRY_SEPARATOR, 0, 0));
    return keys.join(KEY_SEPARATOR);
}

// Only the name is checked. An empty entry list passes and is handed over as an empty text.
bool TextFormattingCombinationEditViewLogic::validate()
{
    const TextFormattingCombinationEditViewObsModel* model = obsModel();
    return model && fieldValidation::required(window(), model->name(), "text-formatting-name");
}

void TextFormattingCombinationEditViewLogic::completeEdit()
{
    if (!validate())
        return;
    // While the dialog is still open.
    const QPointer<TextFormattingCombinationEditViewLogic> self(this);
    // validate has already refused a missing model, which is why obsModel() is used here without a
    // check.
    if (cbCompleteEdit)
        cbCompleteEdit(textFormatting, obsModel()->name(), combination());
    // The callback may destroy this object; self is then null and no member may be touched.
    if (self)
        closeWindow();
}

void TextFormattingCombinationEditViewLogic::cancel()
{
    closeWindow();
}

// Shared by OK and Cancel; does nothing when there is no window.
void TextFormattingCombinationEditViewLogic::closeWindow()
{
    if (ModalWindow* w = window())
        w->close();
}
