#pragma once

#include <QWidget>

class QComboBox;
class SnippetViewObsModel;

// The labelled drop-down of snippet groups: one item per group of the
// model's listDataGroup, its name verbatim, standing for its key. The
// model's selectedDataGroup decides what it shows (nothing while that names
// no group, although a filled combo box would pick its first item); the
// user's choice goes to selectedDataGroup.
class SnippetGroupPicker final : public QWidget {
    Q_OBJECT
public:
    SnippetGroupPicker(SnippetViewObsModel& model, QWidget* parent = nullptr);

    QComboBox* comboBox() const { return m_comboBox; }

private:
    void showGroups();
    void showSelection();

    SnippetViewObsModel& m_model;
    QComboBox* m_comboBox = nullptr;
};
