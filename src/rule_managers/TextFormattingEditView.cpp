#include "rule_managers/TextFormattingEditView.h"

#include "rule_managers/FormBinding.h"
#include "rule_managers/FormParts.h"
#include "rule_managers/TextFormattingEditTextView.h"
#include "rule_managers/TextFormattingEditValueView.h"
#include "rule_managers/TextFormattingEditViewLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The window's width, margins included.
constexpr int VIEW_WIDTH = 300;
} // namespace

TextFormattingEditView::TextFormattingEditView(TextFormattingEditViewLogic* logic, QWidget* parent)
    : QWidget(parent)
{
    using Model = TextFormattingEditViewObsModel;
    setFixedWidth(VIEW_WIDTH);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(2);
    nameColumn->addWidget(formParts::label("text-formatting-name", this));
    m_name = new TextFieldSingleLine(QStringLiteral("text-formatting-name"), QString(), this);
    m_name->setObjectName(QStringLiteral("text-formatting-name"));
    nameColumn->addWidget(m_name);
    layout->addLayout(nameColumn);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(formParts::label("text-formatting-type", this));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("text-formatting-type"));
    typeRow->addWidget(m_type, 1);
    layout->addLayout(typeRow);

    m_notDisplayList = new QCheckBox(qtTrId("text-formatting-not-display-list"), this);
    m_notDisplayList->setObjectName(QStringLiteral("text-formatting-not-display-list"));
    layout->addWidget(m_notDisplayList);

    m_valueView = new TextFormattingEditValueView(m_obsModel, this);
    layout->addWidget(m_valueView);
    m_textView = new TextFormattingEditTextView(m_obsModel, logic, this);
    layout->addWidget(m_textView);

    layout->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = formParts::button("button.cancel", this);
    m_ok = formParts::button("button.ok", this);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    const QPointer<TextFormattingEditViewLogic> controller(logic);
    connect(m_cancel, &QPushButton::clicked, this, [controller] {
        if (controller)
            controller->cancel();
    });
    connect(m_ok, &QPushButton::clicked, this, [controller] {
        if (controller)
            controller->completeEdit();
    });

    formBinding::bind(m_name, &m_obsModel, &Model::name, &Model::setName, &Model::nameChanged);
    formBinding::bind(m_notDisplayList, &m_obsModel, &Model::notDisplayList, &Model::setNotDisplayList,
                      &Model::notDisplayListChanged);
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_obsModel.setType(m_type->itemData(index).toLongLong());
    });
    connect(&m_obsModel, &Model::typeChanged, this, &TextFormattingEditView::showType);
}

TextFormattingEditView::~TextFormattingEditView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TextFormattingEditView::showTypes()
{
    m_type->clear();
    for (const TextFormattingTypeClass& type : m_obsModel.types())
        m_type->addItem(type.typeName, qint64(type.key));
    showType(m_obsModel.type());
}

void TextFormattingEditView::showType(qint64 type)
{
    m_type->setCurrentIndex(m_type->findData(type));
}
