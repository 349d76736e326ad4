/*
 * Stores the popup's state and tells the observers about it. Single values pass through assign, so
 * an observer that writes the same value back causes no endless round of signals. Row lists and
 * groups are moved in without a comparison. The field is written before its signal goes out, so a
 * slot that reads the model finds the new value.
 */
#include "main_screen/MainViewObsModel.h"

#include "persistence/SnippetGroup.h"

namespace {

// Stores the value and tells whether it changed.
template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void MainViewObsModel::setMode(MainViewModeTypes mode)
{
    if (assign(m_mode, mode))
        Q_EMIT modeChanged(mode);
}

void MainViewObsModel::setSearchBoxDisabled(bool disabled)
{
    if (assign(m_searchBoxDisabled, disabled))
        Q_EMIT searchBoxDisabledChanged(disabled);
}

void MainViewObsModel::setIsScreenForeground(bool foreground)
{
    if (assign(m_isScreenForeground, foreground))
        Q_EMIT isScreenForegroundChanged(foreground);
}

void MainViewObsModel::setSearchBoxText(const QString& text)
{
    if (assign(m_searchBoxText, text))
        Q_EMIT searchBoxTextChanged(text);
}

void MainViewObsModel::setListDataClipBoard(Rows rows)
{
    // The model lets go of the former rows here, before the signal, so a view still using them
    // needs shared pointers of its own.
    m_listDataClipBoard = std::move(rows);
    Q_EMIT listDataClipBoardChanged();
}

void MainViewObsModel::setListDataFIFO(Rows rows)
{
    m_listDataFIFO = std::move(rows);
    Q_EMIT listDataFIFOChanged();
}

void MainViewObsModel::setListDataSnippet(Rows rows)
{
    m_listDataSnippet = std::move(rows);
    Q_EMIT listDataSnippetChanged();
}

void MainViewObsModel::setSnippetGroups(SnippetGroups groups)
{
    m_snippetGroups = std::move(groups);
    Q_EMIT snippetGroupsChanged();
}

void MainViewObsModel::setClipBoardTotal(qint64 total)
{
    if (assign(m_clipBoardTotal, total))
        Q_EMIT clipBoardTotalChanged(total);
}

// The page is taken as given, with no range check: while 3 is shown, writing 3 is silent and
// writing 4 signals.
void MainViewObsModel::setClipBoardPage(int page)
{
    if (assign(m_clipBoardPage, page))
        Q_EMIT clipBoardPageChanged(page);
}

void MainViewObsModel::setFIFOPage(int page)
{
    if (assign(m_FIFOPage, page))
        Q_EMIT FIFOPageChanged(page);
}

// Pointers are compared here, not keys; nullptr written twice signals once at most.
void MainViewObsModel::setSnippetGroupPage(std::shared_ptr<SnippetGroup> group)
{
    // The same group read again (a reload) is a new object that may carry a
    // new name.
    if (assign(m_snippetGroupPage, group))
        Q_EMIT snippetGroupPageChanged();
}
