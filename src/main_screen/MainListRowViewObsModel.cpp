/*
 * Cuts the row's printed text once, at construction, and afterwards announces only changes of its
 * selection.
 */
#include "main_screen/MainListRowViewObsModel.h"

#include "common/ListCellText.h"
#include "persistence/SnippetGroup.h"

MainListRowViewObsModel::MainListRowViewObsModel(RowModeType modeFlg, const QString& key, int lineNo,
                                                 const QString& text, const QString& tooltipContent,
                                                 SnippetGroups snippetGroups)
    : m_tooltipContent(tooltipContent)
    , m_key(key)
    , m_printText(listRowText(lineNo, text))
    , m_snippetGroups(std::move(snippetGroups))
    , m_lineNo(lineNo)
    , m_modeFlg(modeFlg)
{
}

void MainListRowViewObsModel::setSelectedRow(bool selected)
{
    // Whole lists are deselected at a time; rows already in that state emit nothing.
    if (m_selectedRow == selected)
        return;
    // Stored before the signal, so a slot calling selectedRow() sees the new value.
    m_selectedRow = selected;
    Q_EMIT selectedRowChanged(selected);
}
