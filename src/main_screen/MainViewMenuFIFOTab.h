#pragma once

#include <QAction>

class MainViewLogic;
class MainViewObsModel;

// An item of the history tab's menu while a queue mode is on: a page of the
// queue, with its rows, underlined while it is the page shown. Choosing it
// shows that page, on the next turn of the event loop.
class MainViewMenuFIFOTab final : public QAction {
    Q_OBJECT
public:
    MainViewMenuFIFOTab(const MainViewObsModel& obsModel, MainViewLogic* logic, int page, QObject* parent);

    int page() const { return m_page; }

private:
    const int m_page;
};
