/*
 * Keeps a combo box and the model's chosen group in step. A pick by the user is written to the
 * model as the item's key, and the model's signals come back to refill the items or move the
 * current one. Refilling ends by showing the selection again, so the model and not the combo box
 * settles what is current.
 */
#include "editors/SnippetGroupPicker.h"

#include "widgets/FormParts.h"
#include "editors/SnippetViewObsModel.h"
#include "persistence/SnippetGroup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

SnippetGroupPicker::SnippetGroupPicker(SnippetViewObsModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_comboBox(new QComboBox(this))
{
    m_comboBox->setObjectName(QStringLiteral("snippet-group"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = formParts::label("snippet-group", this);
    label->setBuddy(m_comboBox);
    layout->addWidget(label);
    layout->addWidget(m_comboBox, 1);

    // activated is the user's choice only, never the program's.
    connect(m_comboBox, &QComboBox::activated, this,
            [this](int index) { m_model.setSelectedDataGroup(m_comboBox->itemData(index).toString()); });
    connect(&m_model, &SnippetViewObsModel::listDataGroupChanged, this, &SnippetGroupPicker::showGroups);
    connect(&m_model, &SnippetViewObsModel::selectedDataGroupChanged, this, &SnippetGroupPicker::showSelection);
    showGroups();
}

void SnippetGroupPicker::showGroups()
{
    {
        // Clearing and refilling move the current index by themselves, and listeners to the combo
        // box should not hear of those passing states.
        const QSignalBlocker blocker(m_comboBox);
        m_comboBox->clear();
        for (const auto& group : m_model.listDataGroup())
            m_comboBox->addItem(group->groupName, group->key);
    }
    showSelection();
}

void SnippetGroupPicker::showSelection()
{
    const QSignalBlocker blocker(m_comboBox);
    const QString& key = m_model.selectedDataGroup();
    // findData also gives -1 for a key that no item carries, which shows nothing.
    m_comboBox->setCurrentIndex(key.isEmpty() ? -1 : m_comboBox->findData(key));
}
