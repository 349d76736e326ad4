// The popup's three lists: the history pages with their search, the queue
// pages and the snippets of one group.
#include "main_screen/MainViewLogic.h"

#include "common/LocalisedConstants.h"
#include "common/NumberFormatter.h"
#include "common/TextFormats.h"
#include "common/UnicodeText.h"
#include "engine/AppServices.h"
#include "persistence/ClipBoard.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"

#include <algorithm>

namespace {

// The most user-perceived characters a tool tip shows of a text.
constexpr qint64 PreviewGraphemes = 400;

// Rounds up, so a partly filled last page counts: 41 rows at 20 a page give (41 + 19) / 20 = 3,
// while 40 give 2. An empty list has 0 pages, not 1, and the callers allow for that. pageSize must
// be above zero, as it is the divisor.
qint64 pagesFor(qint64 count, qint64 pageSize)
{
    return count < 1 ? 0 : (count + pageSize - 1) / pageSize;
}

// Line numbers are 1-based and run across pages: page 3 at 20 a page starts at 41. An empty list
// gives 0, matching the 0 that lastLineNo returns for it.
qint64 firstLineNo(qint64 page, qint64 count, qint64 pageSize)
{
    if (page < 1 || count < 1)
        return 0;
    return pageSize * (page - 1) + 1;
}

// The last page ends at the count: with 45 rows at 20 a page, page 3 ends at min(60, 45) = 45.
qint64 lastLineNo(qint64 page, qint64 count, qint64 pageSize)
{
    return std::min<qint64>(pageSize * page, count);
}

} // namespace

// History -----------------------------------------------------------------

void MainViewLogic::reloadClipBoardList()
{
    const ClipBoardService::ClipBoardPage page =
        m_services.clipBoardService.getClipBoardList(m_obsModel.searchBoxText(), m_obsModel.clipBoardPage());
    // A page past the last (the history shrank under it) gives way to the
    // last page.
    m_obsModel.setClipBoardPage(page.page);
    // Page and total are stored from the same query. pageCount and the page's line numbers work
    // from this stored total, so they describe the list as of this reload.
    m_obsModel.setClipBoardTotal(page.total);
    Rows rows;
    rows.reserve(page.entries.size());
    int lineNo = 1;
    for (const std::shared_ptr<ClipBoard>& entry : page.entries)
        appendClipBoardRow(rows, *entry, lineNo);
    m_obsModel.setListDataClipBoard(std::move(rows));
}

// Takes lineNo by reference and advances it once the row is built, so the caller's loop numbers
// the rows of each page from 1. The row keeps the whole text; only the tool tip is cut to
// PreviewGraphemes, while the character count in it covers the whole text.
void MainViewLogic::appendClipBoardRow(Rows& rows, const ClipBoard& entry, int& lineNo) const
{
    const QString date = entry.createDate.toString(u"yyyy/MM/dd HH:mm:ss");
    const QString count = numberFormatter().format(UnicodeText::graphemeCount(entry.clipData));
    const QString preview = UnicodeText::leftGraphemes(entry.clipData, PreviewGraphemes);
    rows.push_back(std::make_shared<MainListRowViewObsModel>(RowModeType::clipboard, entry.key, lineNo,
                                                             entry.clipData,
                                                             MAIN_CLIPBOARD_TOOLTIP.arg(date, count, preview),
                                                             m_obsModel.snippetGroups()));
    ++lineNo;
}

void MainViewLogic::searchTextChanged()
{
    // The reset empties the box, and its debounced change would come after
    // what the user typed meanwhile: only that empty text is swallowed.
    if (ignoreSearchEvent) {
        // Cleared whether or not the box is empty, so the flag covers a single change. If the user
        // has typed by then, the search below runs as usual.
        ignoreSearchEvent = false;
        if (m_obsModel.searchBoxText().isEmpty())
            return;
    }
    // The page has to be set before the reload, which reads it from the model: a new search starts
    // at its first page, not at the page reached in the previous results.
    m_obsModel.setClipBoardPage(1);
    m_obsModel.setMode(ModeTypes::clipBoard);
    reloadClipBoardList();
}

// Does no range check of its own; prevPage and nextPage test the bounds before they call it.
void MainViewLogic::showClipBoardPage(int page)
{
    m_obsModel.setClipBoardPage(page);
    reloadLists(false);
}

void MainViewLogic::prevPage()
{
    if (m_obsModel.clipBoardPage() >= 2)
        showClipBoardPage(m_obsModel.clipBoardPage() - 1);
}

// With an empty history pageCount is 0, so the test fails and the page stays put.
void MainViewLogic::nextPage()
{
    if (m_obsModel.clipBoardPage() < pageCount())
        showClipBoardPage(m_obsModel.clipBoardPage() + 1);
}

// The page size is read from the settings at every call, whereas the total is the one the last
// reload stored.
qint64 MainViewLogic::pageCount() const
{
    return pagesFor(m_obsModel.clipBoardTotal(), Settings::clipBoardListCount());
}

qint64 MainViewLogic::pageFirstLineNo(qint64 page) const
{
    return firstLineNo(page, m_obsModel.clipBoardTotal(), Settings::clipBoardListCount());
}

qint64 MainViewLogic::pageLastLineNo(qint64 page) const
{
    return lastLineNo(page, m_obsModel.clipBoardTotal(), Settings::clipBoardListCount());
}

// Queue -------------------------------------------------------------------

void MainViewLogic::reloadFIFOList()
{
    const QList<FIFOData>& queue = m_services.fifoService.FIFODatas;
    const qint64 size = Settings::clipBoardListCount();
    // The queue can shrink under the page shown: on page 3 with 20 entries left at 10 a page, this
    // gives page 2. The inner max keeps the upper bound at 1 for an empty queue, since std::clamp
    // is undefined when its upper bound is below its lower one.
    const int page = int(std::clamp<qint64>(m_obsModel.FIFOPage(), 1, std::max<qint64>(1, fifoPageCount())));
    m_obsModel.setFIFOPage(page);
    const qint64 start = size * (page - 1);
    // With 45 entries at 20 a page, page 3 covers indexes 40 to 44, and its rows are numbered 1 to
    // 5. An empty queue gives start = end = 0 and so an empty list.
    const qint64 end = std::min<qint64>(size * page, queue.size());
    Rows rows;
    for (qint64 i = start; i < end; ++i) {
        const FIFOData& item = queue[i];
        // The queued text serves as both row text and tool tip, uncut, and the row gets an empty
        // group list.
        rows.push_back(std::make_shared<MainListRowViewObsModel>(RowModeType::fifo, item.key, int(i - start + 1),
                                                                 item.value, item.value, SnippetGroups()));
    }
    m_obsModel.setListDataFIFO(std::move(rows));
}

FIFOModeTypes MainViewLogic::queueMode() const
{
    return m_services.fifoService.mode;
}

qint64 MainViewLogic::fifoCount() const
{
    return m_services.fifoService.FIFODatas.size();
}

// Counts the live queue, unlike pageCount, which relies on a total stored at the last reload.
qint64 MainViewLogic::fifoPageCount() const
{
    return pagesFor(fifoCount(), Settings::clipBoardListCount());
}

qint64 MainViewLogic::fifoPageFirstLineNo(qint64 page) const
{
    return firstLineNo(page, fifoCount(), Settings::clipBoardListCount());
}

qint64 MainViewLogic::fifoPageLastLineNo(qint64 page) const
{
    return lastLineNo(page, fifoCount(), Settings::clipBoardListCount());
}

void MainViewLogic::showFIFOPage(int page)
{
    m_obsModel.setFIFOPage(page);
    reloadLists(false);
}

void MainViewLogic::prevFIFOPage()
{
    if (m_obsModel.FIFOPage() >= 2)
        showFIFOPage(m_obsModel.FIFOPage() - 1);
}

void MainViewLogic::nextFIFOPage()
{
    if (m_obsModel.FIFOPage() < fifoPageCount())
        showFIFOPage(m_obsModel.FIFOPage() + 1);
}

// Snippets ----------------------------------------------------------------

int MainViewLogic::snippetGroupIndex(const SnippetGroup& group) const
{
    // Groups are matched by key, not by pointer, so a page held as a different object for the same
    // group is still found. A group that is no longer listed gives -1, which both group-turning
    // methods must handle.
    const SnippetGroups& groups = m_obsModel.snippetGroups();
    const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g->key == group.key; });
    return same != groups.end() ? int(same - groups.begin()) : -1;
}

void MainViewLogic::reloadSnippetList(const SnippetGroups& groups)
{
    Rows rows;
    if (const std::shared_ptr<SnippetGroup>& group = m_obsModel.snippetGroupPage()) {
        int lineNo = 1;
        for (const std::shared_ptr<Snippet>& snippet : group->snippets.results().sorted(u"sortNo", true).toVector())
            appendSnippetRow(rows, *snippet, lineNo, groups);
    }
    // Set even when no group is chosen, so that the rows of an earlier group do not linger.
    m_obsModel.setListDataSnippet(std::move(rows));
}

// A memo, when there is one, stands in for the text in the row, and the snippet itself then shows
// only in the tool tip, cut to PreviewGraphemes.
void MainViewLogic::appendSnippetRow(Rows& rows, const Snippet& snippet, int& lineNo,
                                     const SnippetGroups& groups) const
{
    const QString preview = UnicodeText::leftGraphemes(snippet.snippet, PreviewGraphemes);
    const bool withMemo = !snippet.memo.isEmpty();
    // Both values go into one arg call, which fills the places in a single pass: a memo containing
    // "%2" stays as written. Chained calls would put the preview into it.
    const QString tooltip = withMemo ? QString(SNIPPET_TOOLTIP_FORMAT).arg(snippet.memo, preview)
                                     : QString(STRING_FORMAT).arg(preview);
    rows.push_back(std::make_shared<MainListRowViewObsModel>(
        RowModeType::snippet, snippet.key, lineNo, withMemo ? snippet.memo : snippet.snippet, tooltip, groups));
    ++lineNo;
}

// Takes the pointer by value because the callers pass an element of the model's own group list;
// the copy does not depend on that list staying unchanged.
void MainViewLogic::showSnippetGroup(std::shared_ptr<SnippetGroup> group)
{
    m_obsModel.setSnippetGroupPage(std::move(group));
    reloadLists(false);
}

void MainViewLogic::prevSnippetGroup()
{
    const std::shared_ptr<SnippetGroup>& group = m_obsModel.snippetGroupPage();
    if (!group)
        return;
    const int index = snippetGroupIndex(*group);
    // Stops at the first group and also at -1; without the test, the unsigned subtraction for
    // index 0 would wrap far past the end of the list.
    if (index > 0)
        showSnippetGroup(m_obsModel.snippetGroups()[size_t(index) - 1]);
}

void MainViewLogic::nextSnippetGroup()
{
    const std::shared_ptr<SnippetGroup>& group = m_obsModel.snippetGroupPage();
    if (!group)
        return;
    const int index = snippetGroupIndex(*group);
    const int count = int(m_obsModel.snippetGroups().size());
    // The lower bound matters for a group no longer listed: size_t(-1) + 1 wraps to 0 and would
    // jump to the first group.
    if (index >= 0 && index < count - 1)
        showSnippetGroup(m_obsModel.snippetGroups()[size_t(index) + 1]);
}
