#pragma once

#include "main_screen/TabHeaderView.h"

// The snippet tab's header; its menu shows another snippet group.
class TabSnippetView final : public TabHeaderView {
    Q_OBJECT
public:
    TabSnippetView(MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors, QWidget* parent);

    QString title() const override;
    // Every group, by sortNo, labelled by its place; the group shown
    // underlined.
    void fillMenu(QMenu& menu) const override;
};
