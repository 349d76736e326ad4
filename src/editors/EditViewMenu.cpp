/*
 * Gives the editor's menus their shared behaviour: opening one clears it, restarts the numbering
 * and calls the subclass's fill, which calls addItem for each entry. Choosing an entry runs its
 * stored action on the controller.
 */
#include "editors/EditViewMenu.h"

#include "common/LabelTables.h"
#include "common/MenuTitle.h"
#include "common/TextFormats.h"
#include "editors/EditViewLogic.h"

#include <QAction>
#include <QMenu>

EditViewMenu::EditViewMenu(const char* titleKey, EditViewLogic* logic, QWidget* parent)
    : QToolButton(parent)
    , m_logic(logic)
{
    setObjectName(QString::fromLatin1(titleKey));
    setText(qtTrId(titleKey));
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMaximumWidth(80);
    auto* menu = new QMenu(this);
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &EditViewMenu::refresh);
}

EditViewMenu::~EditViewMenu() = default;

void EditViewMenu::refresh()
{
    menu()->clear();
    m_items = 0;
    if (m_logic)
        fill();
}

void EditViewMenu::addItem(const QString& name, Action action)
{
    ++m_items;
    // The counter was raised first, so the first item is labelled for 1. Passing both arguments in
    // one arg call keeps a "%1" inside a name from being replaced.
    QAction* item = menu()->addAction(LABEL_FORMAT.arg(menuKeyLabel(m_items), escapedTitle(name)));
    connect(item, &QAction::triggered, this, [this, action = std::move(action)] {
        if (m_logic)
            action(*m_logic);
    });
}
