#pragma once

#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainViewModeTypes.h"

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class SnippetGroup;

// The popup's state, all of it: the controller (MainViewLogic) writes it,
// the popup's views observe it. Each field has a change signal of its own,
// sent when a write changes the value; a list's signal comes at every write,
// since a rebuild always brings new rows. Made once with the popup window
// and never replaced; it keeps its state while the popup is hidden.
class MainViewObsModel final : public QObject {
    Q_OBJECT
public:
    using Rows = std::vector<std::shared_ptr<MainListRowViewObsModel>>;
    using SnippetGroups = MainListRowViewObsModel::SnippetGroups;

    MainViewModeTypes mode() const { return m_mode; }
    void setMode(MainViewModeTypes mode);
    // True while the search box is greyed and the keyboard belongs to the list.
    bool searchBoxDisabled() const { return m_searchBoxDisabled; }
    void setSearchBoxDisabled(bool disabled);
    // "Always display" is on: the border takes the foreground colour.
    bool isScreenForeground() const { return m_isScreenForeground; }
    void setIsScreenForeground(bool foreground);
    const QString& searchBoxText() const { return m_searchBoxText; }
    void setSearchBoxText(const QString& text);

    // The rows of the history page, of the queue page and of the shown
    // group's snippets.
    const Rows& listDataClipBoard() const { return m_listDataClipBoard; }
    void setListDataClipBoard(Rows rows);
    const Rows& listDataFIFO() const { return m_listDataFIFO; }
    void setListDataFIFO(Rows rows);
    const Rows& listDataSnippet() const { return m_listDataSnippet; }
    void setListDataSnippet(Rows rows);
    // Every snippet group, by sortNo.
    const SnippetGroups& snippetGroups() const { return m_snippetGroups; }
    void setSnippetGroups(SnippetGroups groups);

    // The history entries the last history reload found (those matching
    // the search text, when there is one).
    qint64 clipBoardTotal() const { return m_clipBoardTotal; }
    void setClipBoardTotal(qint64 total);
    // The history and queue pages shown, from 1.
    int clipBoardPage() const { return m_clipBoardPage; }
    void setClipBoardPage(int page);
    int FIFOPage() const { return m_FIFOPage; }
    void setFIFOPage(int page);
    // The group whose snippets are shown; nullptr for none.
    const std::shared_ptr<SnippetGroup>& snippetGroupPage() const { return m_snippetGroupPage; }
    void setSnippetGroupPage(std::shared_ptr<SnippetGroup> group);

Q_SIGNALS:
    void modeChanged(MainViewModeTypes mode);
    void searchBoxDisabledChanged(bool disabled);
    void isScreenForegroundChanged(bool foreground);
    void searchBoxTextChanged(const QString& text);
    void listDataClipBoardChanged();
    void listDataFIFOChanged();
    void listDataSnippetChanged();
    void snippetGroupsChanged();
    void clipBoardTotalChanged(qint64 total);
    void clipBoardPageChanged(int page);
    void FIFOPageChanged(int page);
    void snippetGroupPageChanged();

private:
    MainViewModeTypes m_mode = MainViewModeTypes::clipBoard;
    bool m_searchBoxDisabled = true;
    bool m_isScreenForeground = false;
    QString m_searchBoxText;
    Rows m_listDataClipBoard;
    Rows m_listDataFIFO;
    Rows m_listDataSnippet;
    SnippetGroups m_snippetGroups;
    qint64 m_clipBoardTotal = 0;
    int m_clipBoardPage = 1;
    int m_FIFOPage = 1;
    std::shared_ptr<SnippetGroup> m_snippetGroupPage;
};
