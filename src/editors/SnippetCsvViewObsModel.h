#pragma once

#include "engine/CsvEncoding.h"

#include <QObject>

// The CSV dialog's three choices, for as long as it is open: every opening
// starts with UTF-8 both ways and nothing cleared. Each setter reports a
// change, and only a change.
class SnippetCsvViewObsModel final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    CsvEncoding selectedExportCharSet() const { return m_selectedExportCharSet; }
    void setSelectedExportCharSet(CsvEncoding encoding);
    CsvEncoding selectedImportCharSet() const { return m_selectedImportCharSet; }
    void setSelectedImportCharSet(CsvEncoding encoding);
    // Every snippet and group is deleted before an import.
    bool importAllClear() const { return m_importAllClear; }
    void setImportAllClear(bool clear);

Q_SIGNALS:
    void selectedExportCharSetChanged(CsvEncoding encoding);
    void selectedImportCharSetChanged(CsvEncoding encoding);
    void importAllClearChanged(bool clear);

private:
    CsvEncoding m_selectedExportCharSet = CsvEncoding::UTF8;
    CsvEncoding m_selectedImportCharSet = CsvEncoding::UTF8;
    bool m_importAllClear = false;
};
