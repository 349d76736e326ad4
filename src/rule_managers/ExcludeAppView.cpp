/*
 * Describes the excluded-application list to the generic list dialog, which does the rest.
 */
#include "rule_managers/ExcludeAppView.h"

#include "rule_managers/ExcludeAppViewLogic.h"

namespace {
// With the margins round it.
constexpr QSize WINDOW_CONTENT_SIZE(400, 300);
constexpr int LABEL_WIDTH = 60;
} // namespace

// The column shows each row's name; each button pairs a text key with the logic method it is to
// reach.
ExcludeAppView::ExcludeAppView(ExcludeAppViewLogic* logic, QWidget* parent)
    : ListDialogView({{"exclude-app", [](const ExcludeApp& row) { return row.name; }}}, WINDOW_CONTENT_SIZE,
                     LABEL_WIDTH,
                     {{"button.new", formParts::through(logic, &ExcludeAppViewLogic::addApp)},
                      {"button.delete", formParts::through(logic, &ExcludeAppViewLogic::confirmDelete)}},
                     parent)
{
}
