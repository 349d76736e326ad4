/*
 * Builds the multiple selection's window content, with the table at the left and the join and
 * delete controls in a column at its right, and wires it. The view owns the row model and the
 * previews, which the table model uses by reference, so the widgets have to go first. Separator
 * edits go straight into the row model, while the two buttons call the controller, which does the
 * actual work.
 */
#include "editors/ClipDataMultiSelectView.h"

#include "editors/ClipDataMultiSelectLogic.h"
#include "editors/ClipDataMultiSelectTableModel.h"
#include "widgets/FormParts.h"
#include "widgets/LosslessPlainTextEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr QSize CONTENT_SIZE(500, 300);
constexpr int BUTTON_LABEL_WIDTH = 90;
constexpr int BUTTON_MARGINS = 20;
constexpr int SEPARATOR_WIDTH = 100;
constexpr QSize SEPARATOR_SIZE(SEPARATOR_WIDTH, 60);
} // namespace

ClipDataMultiSelectView::ClipDataMultiSelectView(ClipDataMultiSelectLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    QWidget* content = formParts::contentFrame(this);
    content->setFixedSize(CONTENT_SIZE);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);

    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("multiple-selection-of-history"));
    // The table model goes with the table, before the rows it shows.
    auto* rows = new ClipDataMultiSelectTableModel(m_obsModel, m_previews, m_table);
    rows->attach(m_table);
    // The stretch gives the table all the width that the button column leaves of the fixed 500.
    row->addWidget(m_table, 1);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addStretch(1);
    m_concat = formParts::button("multiple-selection-of-history-concat", content);
    m_concat->setFixedWidth(BUTTON_LABEL_WIDTH + BUTTON_MARGINS);
    column->addWidget(m_concat, 0, Qt::AlignHCenter);
    column->addSpacing(5);
    QLabel* label = formParts::label("multiple-selection-of-history-concat-string", content);
    label->setFixedWidth(SEPARATOR_WIDTH);
    label->setWordWrap(true);
    column->addWidget(label, 0, Qt::AlignHCenter);
    m_separator = new LosslessPlainTextEdit(content);
    m_separator->setObjectName(QStringLiteral("multiple-selection-of-history-concat-string"));
    m_separator->setFixedSize(SEPARATOR_SIZE);
    // Set before the connections below, which report only later changes.
    m_separator->setText(m_obsModel.strBetween());
    label->setBuddy(m_separator);
    column->addWidget(m_separator, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    m_delete = formParts::button("button.delete", content);
    m_delete->setFixedWidth(BUTTON_LABEL_WIDTH + BUTTON_MARGINS);
    column->addWidget(m_delete, 0, Qt::AlignHCenter);
    column->addStretch(1);
    row->addLayout(column);

    connect(m_separator, &LosslessPlainTextEdit::textEdited, &m_obsModel,
            &ClipDataMultiSelectViewObsModel::setStrBetween);
    // The way back, for a separator changed elsewhere. Typed text returns here as well, and the
    // comparison keeps it from being set again under the user's cursor.
    connect(&m_obsModel, &ClipDataMultiSelectViewObsModel::strBetweenChanged, m_separator,
            [this](const QString& separator) {
                if (m_separator->text() != separator)
                    m_separator->setText(separator);
            });
    formParts::onClick(m_concat, m_logic, &ClipDataMultiSelectLogic::copySelection);
    formParts::onClick(m_delete, m_logic, &ClipDataMultiSelectLogic::deleteSelection);
}

ClipDataMultiSelectView::~ClipDataMultiSelectView()
{
    // Members are destroyed before QWidget deletes its children, so without this the table model
    // would outlive the rows and previews it refers to. Only direct children are listed, because
    // each deletes its own; a nested one in the list would be deleted twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
