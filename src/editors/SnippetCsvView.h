#pragma once

#include "editors/SnippetCsvViewObsModel.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QVBoxLayout;
class QPushButton;
class SnippetCsvViewLogic;

// The CSV dialog's view: export with its character set, import with its
// own character set and the switch that clears the store first. Its
// buttons reach the controller, and do nothing once it is gone.
class SnippetCsvView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = SnippetCsvViewObsModel;

    explicit SnippetCsvView(SnippetCsvViewLogic* logic, QWidget* parent = nullptr);
    ~SnippetCsvView() override;

    SnippetCsvViewObsModel& obsModel() { return m_obsModel; }
    QComboBox* exportCharSetPicker() const { return m_exportCharSet; }
    QComboBox* importCharSetPicker() const { return m_importCharSet; }
    QCheckBox* importAllClearBox() const { return m_importAllClear; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }

private:
    // A heading, then a row of the labelled picker of the two character
    // sets, bound to one of the model's choices, and the section's button.
    QComboBox* addSection(QVBoxLayout* layout, QWidget* parent, const char* headingKey, const char* buttonKey,
                          QPushButton** button, CsvEncoding (SnippetCsvViewObsModel::*get)() const,
                          void (SnippetCsvViewObsModel::*set)(CsvEncoding),
                          void (SnippetCsvViewObsModel::*changed)(CsvEncoding));

    SnippetCsvViewObsModel m_obsModel;
    QPointer<SnippetCsvViewLogic> m_logic;
    QComboBox* m_exportCharSet = nullptr;
    QComboBox* m_importCharSet = nullptr;
    QCheckBox* m_importAllClear = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
};
