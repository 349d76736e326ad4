/*
 * Assembles the rule editor's form around the model it owns, and passes that model by reference to
 * the value and test sections. Name and check box use the common binding, while the type picker is
 * wired by hand because its entries carry the type numbers as item data. The picker stays empty
 * until showTypes is called.
 */
#include "rule_managers/TextFormattingEditView.h"

#include "rule_managers/FormBinding.h"
#include "widgets/FormParts.h"
#include "rule_managers/TextFormattingEditTextView.h"
#include "rule_managers/TextFormattingEditValueView.h"
#include "rule_managers/TextFormattingEditViewLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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

    m_name = formParts::labelledField("text-formatting-name", layout, this);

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
    const formParts::OkCancel buttons = formParts::okCancel(logic, layout, this);
    m_cancel = buttons.cancel;
    m_ok = buttons.ok;

    formBinding::bind(m_name, &m_obsModel, &Model::name, &Model::setName, &Model::nameChanged);
    formBinding::bind(m_notDisplayList, &m_obsModel, &Model::notDisplayList, &Model::setNotDisplayList,
                      &Model::notDisplayListChanged);
    // activated is sent for a choice by the user and not for setCurrentIndex, so showType can move
    // the picker without writing back to the model.
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_obsModel.setType(m_type->itemData(index).toLongLong());
    });
    connect(&m_obsModel, &Model::typeChanged, this, &TextFormattingEditView::showType);
}

// The value and test sections refer to m_obsModel as well, and QWidget's own destructor would
// delete them only after it was gone.
TextFormattingEditView::~TextFormattingEditView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TextFormattingEditView::showTypes()
{
    // Drops the entries of an earlier call, so that calling again does not double them.
    m_type->clear();
    // The number is stored as qint64, the same type that showType searches for.
    for (const TextFormattingTypeClass& type : m_obsModel.types())
        m_type->addItem(type.typeName, qint64(type.key));
    // A combo box selects the first entry added to it when empty, so the model's type has to be
    // selected afterwards.
    showType(m_obsModel.type());
}

void TextFormattingEditView::showType(qint64 type)
{
    // For a type not among the entries findData gives -1, which leaves the picker with nothing
    // selected.
    m_type->setCurrentIndex(m_type->findData(type));
}
