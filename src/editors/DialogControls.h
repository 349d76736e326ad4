#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <utility>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The controls the editors' dialogs build alike.

// The dialog's content inside its view, with the view's default margins
// round it; the caller gives it its fixed size and fills it.
QWidget* addContentFrame(QWidget* view, Qt::Alignment alignment = {});
// A button with the text of the string-table key, named after the key.
QPushButton* dialogButton(const char* key, QWidget* parent);
// A label with the text of the key, shown as plain text.
QLabel* dialogLabel(const char* key, QWidget* parent);
// A manager's column of buttons, centred, each as wide as the others, the
// first two (Up and Down) set apart from the rest: one button per key, made
// into its pointer.
QVBoxLayout* managerButtonColumn(QWidget* parent,
                                 std::initializer_list<std::pair<const char*, QPushButton**>> buttons);
// An editor's row of "button.cancel" and "button.ok", at its right.
QHBoxLayout* cancelOkRow(QWidget* parent, QPushButton** cancel, QPushButton** ok);

// Each click of the button runs the controller's action, while the
// controller lives.
template <class Logic>
void connectToLogic(QAbstractButton* button, const QPointer<Logic>& logic, void (Logic::*action)())
{
    QObject::connect(button, &QAbstractButton::clicked, button, [logic, action] {
        if (logic)
            (logic.data()->*action)();
    });
}
