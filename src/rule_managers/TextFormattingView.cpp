/*
 * Fills in the generic list dialog for rules: one column showing each rule's name, and six buttons
 * bound straight to the controller's methods. The view keeps no state of its own; the controller
 * loads the rows through the base class's model and reads the selection back through
 * getSelectedItem.
 */
#include "rule_managers/TextFormattingView.h"

#include "rule_managers/TextFormattingViewLogic.h"

namespace {
constexpr QSize CONTENT_SIZE(420, 300);
constexpr int LABEL_WIDTH = 80;
// Given with the Down entry alone, the last of the two move buttons.
constexpr int MOVE_BUTTONS_SPACE = 20;
} // namespace

TextFormattingView::TextFormattingView(TextFormattingViewLogic* logic, QWidget* parent)
    : ListDialogView({{"text-formatting-name", [](const TextFormatting& rule) { return rule.name; }}}, CONTENT_SIZE,
                     LABEL_WIDTH,
                     {{"button.up", formParts::through(logic, &TextFormattingViewLogic::moveUp)},
                      {"button.down", formParts::through(logic, &TextFormattingViewLogic::moveDown), MOVE_BUTTONS_SPACE},
                      {"button.new", formParts::through(logic, &TextFormattingViewLogic::newTextFormatting)},
                      {"text-formatting-combination", formParts::through(logic, &TextFormattingViewLogic::newCombination)},
                      {"button.edit", formParts::through(logic, &TextFormattingViewLogic::editTextFormatting)},
                      {"button.delete", formParts::through(logic, &TextFormattingViewLogic::confirmDelete)}},
                     parent)
{
}
