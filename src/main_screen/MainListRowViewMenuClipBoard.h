#pragma once

#include <QMenu>
#include <QPointer>
#include <memory>

class MainListRowViewObsModel;
class MainViewLogic;

// The context menu of a history row. Its items are numbered like rows
// ("1: Edit"), and so are the items of its three submenus: the visible
// formatting rules, read when the menu is built, the conversions and the
// row's snippet groups, all titled by their names. Every item acts on the
// row's entry, on the next turn of the event loop, whatever is selected by
// then; nothing once the controller has gone.
class MainListRowViewMenuClipBoard final : public QMenu {
    Q_OBJECT
public:
    MainListRowViewMenuClipBoard(std::shared_ptr<MainListRowViewObsModel> obsModel, MainViewLogic* logic,
                                 QWidget* parent = nullptr);
    ~MainListRowViewMenuClipBoard() override;

    QMenu* textFormattingMenu() const { return m_textFormatting; }
    QMenu* conversionMenu() const { return m_conversion; }
    QMenu* snippetGroupMenu() const { return m_snippetGroup; }

private:
    std::shared_ptr<MainListRowViewObsModel> m_obsModel;
    QPointer<MainViewLogic> m_logic;
    QMenu* m_textFormatting;
    QMenu* m_conversion;
    QMenu* m_snippetGroup;
};
