#pragma once

#include <QMenu>

class MainViewLogic;

// The context menu of the snippet group's name in the information bar: one
// item, a new snippet in the group shown.
class MainInfoViewMenuSnippet final : public QMenu {
    Q_OBJECT
public:
    MainInfoViewMenuSnippet(MainViewLogic* logic, QWidget* parent);

    QAction* newSnippetItem() const { return m_newSnippet; }

private:
    QAction* m_newSnippet;
};
