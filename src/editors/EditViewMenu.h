#pragma once

#include <QPointer>
#include <QString>
#include <QToolButton>
#include <functional>

class EditViewLogic;

// A menu button of the entry editor: a flat button titled by a string-table
// key, whose items are read anew each time the menu opens. Item i (from 0)
// is titled "label: name" with the menu label of i + 1, so the labels run
// 1-9, 0, a-z and start again at 1 with the 37th. Without the controller the
// menu is empty and an item does nothing.
class EditViewMenu : public QToolButton {
    Q_OBJECT
public:
    EditViewMenu(const char* titleKey, EditViewLogic* logic, QWidget* parent = nullptr);
    ~EditViewMenu() override;

    // Reads the items anew; opening the menu does this first.
    void refresh();

protected:
    using Action = std::function<void(EditViewLogic& logic)>;
    virtual void fill() = 0;
    // Adds the next item: a name shown as it stands.
    void addItem(const QString& name, Action action);

private:
    QPointer<EditViewLogic> m_logic;
    int m_items = 0;
};
