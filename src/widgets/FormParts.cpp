/*
 * Small factories for the widgets that dialogs are assembled from. The string-table key given to a
 * label, button or field also becomes its object name. Functions that take a layout append to it,
 * while the widgets themselves belong to the parent passed in. The buttons come back unconnected,
 * so the caller has to attach their actions.
 */
#include "widgets/FormParts.h"

#include "widgets/TextFieldSingleLine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QVBoxLayout>

namespace formParts {

namespace {
constexpr int MANAGER_LABEL_WIDTH = 60;
// A push button's own margins around its label, in the styles Qt ships.
constexpr int BUTTON_MARGINS = 20;
} // namespace

QWidget* contentFrame(QWidget* view, Qt::Alignment alignment)
{
    // Constructing the layout with the view installs it there, so the view must not have a layout
    // yet.
    auto* frame = new QVBoxLayout(view);
    auto* content = new QWidget(view);
    // An empty alignment lets the content fill the space, while any other keeps it at its own size
    // on that side.
    frame->addWidget(content, 0, alignment);
    return content;
}

QLabel* label(const char* key, QWidget* parent)
{
    auto* l = new QLabel(qtTrId(key), parent);
    l->setObjectName(QString::fromLatin1(key));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* header(const char* key, QWidget* parent)
{
    QLabel* l = label(key, parent);
    QFont font = l->font();
    font.setBold(true);
    // Relative to the label's own font: 10 points become 11.5.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    l->setFont(font);
    return l;
}

QPushButton* button(const char* key, QWidget* parent)
{
    auto* b = new QPushButton(qtTrId(key), parent);
    b->setObjectName(QString::fromLatin1(key));
    return b;
}

QTableView* table(QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->horizontalHeader()->setStretchLastSection(true);
    // A click on a column title then neither selects the column nor sorts.
    view->horizontalHeader()->setSectionsClickable(false);
    return view;
}

TextFieldSingleLine* labelledField(const char* key, QBoxLayout* layout, QWidget* parent)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(label(key, parent));
    auto* field = new TextFieldSingleLine(QString::fromLatin1(key), QString(), parent);
    // The label above has the same object name, so a lookup needs the widget's type as well.
    field->setObjectName(QString::fromLatin1(key));
    column->addWidget(field);
    layout->addLayout(column);
    return field;
}

QVBoxLayout* managerButtonColumn(QWidget* parent,
                                 std::initializer_list<std::pair<const char*, QPushButton**>> buttons)
{
    auto* column = new QVBoxLayout;
    // This stretch and the equal one at the end keep the buttons vertically centred.
    column->addStretch(1);
    int index = 0;
    for (const auto& [key, made] : buttons) {
        // The gap goes in before the third button, so a column of two or fewer gets none.
        if (index++ == 2)
            column->addSpacing(20);
        *made = button(key, parent);
        // The label's frame has a fixed width.
        (*made)->setFixedWidth(MANAGER_LABEL_WIDTH + BUTTON_MARGINS);
        column->addWidget(*made, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return column;
}

OkCancel okCancelRow(QBoxLayout* layout, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The order must match the members of OkCancel. Cancel is also created first, which puts it
    // before OK in the default tab order.
    const OkCancel buttons{button("button.cancel", parent), button("button.ok", parent)};
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.ok);
    layout->addLayout(row);
    return buttons;
}

} // namespace formParts
