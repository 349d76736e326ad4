/*
 * Small builders for the parts that dialogs share: a content frame, buttons and labels with
 * translated texts, and two button layouts. The widgets belong to the parent passed in, while a
 * returned layout has to be added to one by the caller.
 */
#include "editors/DialogControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

namespace {
constexpr int MANAGER_LABEL_WIDTH = 60;
// A push button's own margins around its label, in the styles Qt ships.
constexpr int BUTTON_MARGINS = 20;
} // namespace

QWidget* addContentFrame(QWidget* view, Qt::Alignment alignment)
{
    auto* frame = new QVBoxLayout(view);
    auto* content = new QWidget(view);
    // Without an alignment the content fills the frame; with one it keeps its own size at that
    // side.
    frame->addWidget(content, 0, alignment);
    return content;
}

QPushButton* dialogButton(const char* key, QWidget* parent)
{
    auto* button = new QPushButton(qtTrId(key), parent);
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

QLabel* dialogLabel(const char* key, QWidget* parent)
{
    auto* label = new QLabel(qtTrId(key), parent);
    // Keeps a translated text with markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QVBoxLayout* managerButtonColumn(QWidget* parent,
                                 std::initializer_list<std::pair<const char*, QPushButton**>> buttons)
{
    auto* column = new QVBoxLayout;
    column->addStretch(1);
    int index = 0;
    for (const auto& [key, button] : buttons) {
        // The gap goes in before the third button, at index 2; with two buttons or fewer there is
        // none.
        if (index++ == 2)
            column->addSpacing(20);
        *button = dialogButton(key, parent);
        // The label's frame has a fixed width.
        (*button)->setFixedWidth(MANAGER_LABEL_WIDTH + BUTTON_MARGINS);
        column->addWidget(*button, 0, Qt::AlignHCenter);
    }
    // Together with the stretch at the top, this centres the buttons vertically.
    column->addStretch(1);
    return column;
}

QHBoxLayout* cancelOkRow(QWidget* parent, QPushButton** cancel, QPushButton** ok)
{
    auto* row = new QHBoxLayout;
    // Takes the spare width, pushing both buttons to the right.
    row->addStretch(1);
    *cancel = dialogButton("button.cancel", parent);
    *ok = dialogButton("button.ok", parent);
    row->addWidget(*cancel);
    row->addWidget(*ok);
    return row;
}
