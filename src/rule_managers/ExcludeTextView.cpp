/*
 * Describes the excluded-text list to ListDialogView, which builds the table, the buttons and the
 * row model from it: two columns read from each row, and five buttons bound to the controller's
 * actions.
 */
#include "rule_managers/ExcludeTextView.h"

#include "rule_managers/ExcludeTextViewLogic.h"

namespace {
// Table and buttons together, without the margin round them.
constexpr QSize CONTENT_SIZE(500, 300);
// ListDialogView adds 16, so each button is 76 wide.
constexpr int LABEL_WIDTH = 60;
// Sets Up and Down apart from the three buttons below.
constexpr int MOVE_BUTTONS_SPACE = 20;
} // namespace

ExcludeTextView::ExcludeTextView(ExcludeTextViewLogic* logic, QWidget* parent)
    : ListDialogView({{"exclude-text-pattern", [](const ExcludeText& row) { return row.pattern; }},
                      {"exclude-text-memo", [](const ExcludeText& row) { return row.memo; }}},
                     CONTENT_SIZE, LABEL_WIDTH,
                     {{"button.up", formParts::through(logic, &ExcludeTextViewLogic::moveUp)},
                      {"button.down", formParts::through(logic, &ExcludeTextViewLogic::moveDown), MOVE_BUTTONS_SPACE},
                      {"button.new", formParts::through(logic, &ExcludeTextViewLogic::newExcludeText)},
                      {"button.edit", formParts::through(logic, &ExcludeTextViewLogic::editExcludeText)},
                      {"button.delete", formParts::through(logic, &ExcludeTextViewLogic::confirmDelete)}},
                     parent)
{
}
