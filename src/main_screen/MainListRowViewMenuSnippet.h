#pragma once

#include <QMenu>
#include <QPointer>
#include <QString>

class MainViewLogic;

// The context menu of a snippet row: edit, delete (after a question), up,
// down and a new snippet, numbered like rows. Every item acts on the row's
// snippet, on the next turn of the event loop, whatever is selected by
// then; nothing once the controller has gone.
class MainListRowViewMenuSnippet final : public QMenu {
    Q_OBJECT
public:
    MainListRowViewMenuSnippet(const QString& key, MainViewLogic* logic, QWidget* parent = nullptr);
    ~MainListRowViewMenuSnippet() override;
};
