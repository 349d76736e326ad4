#pragma once

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

class QLabel;
class QTableView;
class QWidget;
class TextFieldSingleLine;

// The plain parts the dialogs' views are made of, named after their
// string-table keys so that tests find them.
namespace formParts {

// The dialog's content inside its view, with the view's default margins
// round it; the caller gives it its fixed size and fills it.
QWidget* contentFrame(QWidget* view, Qt::Alignment alignment = {});

// A label in plain text: a key's text is never taken for markup.
QLabel* label(const char* key, QWidget* parent);
// A section's header, in a larger, bold face.
QLabel* header(const char* key, QWidget* parent);
QPushButton* button(const char* key, QWidget* parent);
// A table of rows (ListTableModel::attach it), its one or last column
// taking the width left.
QTableView* table(QWidget* parent);
// A one-line field under its label, both named by the key, which is also
// the field's placeholder.
TextFieldSingleLine* labelledField(const char* key, QBoxLayout* layout, QWidget* parent);
// A manager's column of buttons, centred, each as wide as the others, the
// first two (Up and Down) set apart from the rest: one button per key, made
// into its pointer.
QVBoxLayout* managerButtonColumn(QWidget* parent,
                                 std::initializer_list<std::pair<const char*, QPushButton**>> buttons);

// A button's action on the controller, which does nothing once the
// controller is gone.
template <class Logic>
std::function<void()> through(Logic* logic, void (Logic::*action)())
{
    return [logic = QPointer<Logic>(logic), action] {
        if (logic)
            (logic->*action)();
    };
}

// Each click of the button runs the controller's action, while the
// controller lives.
template <class Logic>
void onClick(QAbstractButton* button, std::type_identity_t<Logic>* logic, void (Logic::*action)())
{
    QObject::connect(button, &QAbstractButton::clicked, button, through(logic, action));
}

struct OkCancel {
    QPushButton* cancel;
    QPushButton* ok;
};

// An editor's last row, added to the layout: Cancel and OK at its right edge.
OkCancel okCancelRow(QBoxLayout* layout, QWidget* parent);

// The same row, its buttons reaching the controller's cancel and
// completeEdit, and doing nothing once it is gone.
template <class Logic>
OkCancel okCancel(Logic* logic, QBoxLayout* layout, QWidget* parent)
{
    const OkCancel buttons = okCancelRow(layout, parent);
    QObject::connect(buttons.cancel, &QPushButton::clicked, parent, through(logic, &Logic::cancel));
    QObject::connect(buttons.ok, &QPushButton::clicked, parent, through(logic, &Logic::completeEdit));
    return buttons;
}

} // namespace formParts
