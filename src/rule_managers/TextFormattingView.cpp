#include "rule_managers/TextFormattingView.h"

#include "rule_managers/TextFormattingViewLogic.h"

namespace {
constexpr QSize CONTENT_SIZE(420, 300);
constexpr int LABEL_WIDTH = 80;
constexpr int MOVE_BUTTONS_SPACE = 20;
} // namespace

TextFormattingView::TextFormattingView(TextFormattingViewLogic* logic, QWidget* parent)
    : ListDialogView({{"text-formatting-name", [](const TextFormatting& rule) { return rule.name; }}}, CONTENT_SIZE,
                     LABEL_WIDTH,
                     {{"button.up", through(logic, &TextFormattingViewLogic::moveUp)},
                      {"button.down", through(logic, &TextFormattingViewLogic::moveDown), MOVE_BUTTONS_SPACE},
                      {"button.new", through(logic, &TextFormattingViewLogic::newTextFormatting)},
                      {"text-formatting-combination", through(logic, &TextFormattingViewLogic::newCombination)},
                      {"button.edit", through(logic, &TextFormattingViewLogic::editTextFormatting)},
                      {"button.delete", through(logic, &TextFormattingViewLogic::confirmDelete)}},
                     parent)
{
}
