#pragma once

#include "main_screen/RowModeType.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class SnippetGroup;

// One row of a popup list. Only the selection changes after construction;
// a reload makes new rows, so views tell rows apart by object, not by key.
class MainListRowViewObsModel final : public QObject {
    Q_OBJECT
public:
    using SnippetGroups = std::vector<std::shared_ptr<SnippetGroup>>;

    // text is the row's whole source text; the row keeps only what it shows
    // of it (printText: label and one cut line).
    MainListRowViewObsModel(RowModeType modeFlg, const QString& key, int lineNo, const QString& text,
                            const QString& tooltipContent, SnippetGroups snippetGroups);

    bool selectedRow() const { return m_selectedRow; }
    void setSelectedRow(bool selected);

    const QString& tooltipContent() const { return m_tooltipContent; }
    // The history entry's or snippet's primary key, or the queued text's key.
    const QString& key() const { return m_key; }
    const QString& printText() const { return m_printText; }
    // The groups a history row offers for registering its entry as a snippet.
    const SnippetGroups& snippetGroups() const { return m_snippetGroups; }
    // From 1 on every page; picks the label and the odd or even colours.
    int lineNo() const { return m_lineNo; }
    RowModeType modeFlg() const { return m_modeFlg; }

Q_SIGNALS:
    void selectedRowChanged(bool selected);

private:
    bool m_selectedRow = false;
    QString m_tooltipContent;
    QString m_key;
    QString m_printText;
    SnippetGroups m_snippetGroups;
    int m_lineNo;
    RowModeType m_modeFlg;
};
