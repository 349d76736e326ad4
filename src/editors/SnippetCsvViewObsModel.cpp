/*
 * Holds the dialog's choices, storing each new value before signalling it so that slots and
 * getters agree.
 */
#include "editors/SnippetCsvViewObsModel.h"

void SnippetCsvViewObsModel::setSelectedExportCharSet(CsvEncoding encoding)
{
    if (encoding == m_selectedExportCharSet)
        return;
    m_selectedExportCharSet = encoding;
    Q_EMIT selectedExportCharSetChanged(encoding);
}

void SnippetCsvViewObsModel::setSelectedImportCharSet(CsvEncoding encoding)
{
    if (encoding == m_selectedImportCharSet)
        return;
    m_selectedImportCharSet = encoding;
    Q_EMIT selectedImportCharSetChanged(encoding);
}

void SnippetCsvViewObsModel::setImportAllClear(bool clear)
{
    // Ends the round trip with the check box, whose toggled signal leads here and whose state
    // follows the signal below.
    if (clear == m_importAllClear)
        return;
    m_importAllClear = clear;
    Q_EMIT importAllClearChanged(clear);
}
