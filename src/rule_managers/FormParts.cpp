/*
 * Makes the labels, buttons, tables and labelled fields of the managers' views. A key serves
 * twice: translated it is the text shown, untranslated the object name, by which ListDialogView
 * finds its buttons.
 */
#include "rule_managers/FormParts.h"

#include "widgets/TextFieldSingleLine.h"

#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QString>
#include <QTableView>

namespace formParts {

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
    // Scales the label's own size: 10 points become 11.5.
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
    // A click on a clickable header would select the whole column.
    view->horizontalHeader()->setSectionsClickable(false);
    return view;
}

TextFieldSingleLine* labelledField(const char* key, QBoxLayout* layout, QWidget* parent)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(label(key, parent));
    auto* field = new TextFieldSingleLine(QString::fromLatin1(key), QString(), parent);
    // The label above has the same object name, so a search by name must also ask for the type.
    field->setObjectName(QString::fromLatin1(key));
    column->addWidget(field);
    layout->addLayout(column);
    return field;
}

} // namespace formParts
