#pragma once

#include "main_screen/TabHeaderView.h"

// The history tab's header: titled by the queue's name while a queue mode
// is on, when it shows the queue; its menu jumps to a page of the history,
// or of the queue.
class TabClipBoardView final : public TabHeaderView {
    Q_OBJECT
public:
    TabClipBoardView(MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors,
                     QWidget* parent);

    QString title() const override;
    void fillMenu(QMenu& menu) const override;
};
