#pragma once

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QLabel;
class QTableView;
class QWidget;
class TextFieldSingleLine;

// The plain parts the rule managers' views are made of, named after their
// string-table keys so that tests find them.
namespace formParts {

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

struct OkCancel {
    QPushButton* cancel;
    QPushButton* ok;
};

// An editor's last row: Cancel and OK at its right edge, which reach the
// controller's cancel and completeEdit, and do nothing once it is gone.
template <class Logic>
OkCancel okCancel(Logic* logic, QBoxLayout* layout, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const OkCancel buttons{button("button.cancel", parent), button("button.ok", parent)};
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.ok);
    layout->addLayout(row);
    QObject::connect(buttons.cancel, &QPushButton::clicked, parent, through(logic, &Logic::cancel));
    QObject::connect(buttons.ok, &QPushButton::clicked, parent, through(logic, &Logic::completeEdit));
    return buttons;
}

} // namespace formParts
