// Sending a snippet, and its date and queue macros.

#include "common/IcuTextView.h"
#include "engine/FIFOService.h"
#include "engine/MainViewPort.h"
#include "engine/PasteService.h"
#include "engine/SnippetService.h"
#include "engine/StatusBarPort.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"

#include <QList>
#include <chrono>
#include <unicode/regex.h>

namespace {

using namespace std::chrono_literals;

constexpr auto SNIPPET_PASTE_DELAY = 200ms;

// For "<$TVL_DT>AAA</TVL_DT>" whole is that entire string and enclosed is "AAA", the first capture
// group.
struct Match {
    QString whole;
    QString enclosed;
};

// Every match of the pattern in the text, in order; none when the pattern
// does not compile.
QList<Match> findAll(const QString& pattern, const QString& text)
{
    QList<Match> matches;
    // With no flags, "." does not match a line break, so a tag has to open and close on one line
    // to be found.
    const auto regex = SnippetService::makeRegex(pattern, 0);
    if (!regex)
        return matches;
    // The matcher refers to this string without copying it, so it must be a named local that lives
    // as long as the matcher.
    const icu::UnicodeString input = toIcu(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(regex->matcher(input, status));
    if (U_FAILURE(status))
        return matches;
    while (matcher->find(status) && U_SUCCESS(status)) {
        Match match;
        match.whole = fromIcu(matcher->group(status));
        // The pattern needs at least one capture group; without one this sets an error and the
        // loop ends with no match.
        match.enclosed = fromIcu(matcher->group(1, status));
        if (U_FAILURE(status))
            break;
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

bool SnippetService::sendSnippet(const QString& key, bool isReverse)
{
    const auto snippet = SnippetDao::shared().findByKey(key);
    if (!snippet)
        return false;
    // Queue macros are tried first, and their text is passed on as stored: date tags inside the
    // items are not replaced.
    if (runFifoMacro(snippet->snippet))
        return true;
    // The two flags differ when exactly one is set: automatic pasting on and isReverse gives
    // false, off and isReverse gives true.
    const bool paste = Settings::confAutoPaste() != isReverse;
    m_pasteService.paste(replaceDateMacro(snippet->snippet), paste, false, SNIPPET_PASTE_DELAY);
    return false;
}

bool SnippetService::runFifoMacro(const QString& text)
{
    if (!text.startsWith(FIFO_TAG))
        return false;
    // Stopping before switching on gives a fresh start even when the mode is already running.
    // Without a status bar the items below are still queued.
    if (m_statusBar) {
        m_statusBar->stopFIFOMode();
        m_statusBar->changeFIFOMode();
    }
    for (const Match& item : findAll(FIFO_ITEM_PATTERN, text)) {
        if (!item.enclosed.isEmpty())
            m_fifoService.add(item.enclosed);
    }
    if (m_mainView && m_mainView->isWindowVisible())
        m_mainView->reloadData();
    return true;
}

QString SnippetService::replaceDateMacro(const QString& text) const
{
    QString result = text;
    // Tags are found in the original text but replaced in result, where replace() changes all
    // equal tags at once. For two identical tags the first round fills both with the same time,
    // and the second finds nothing left.
    for (const Match& tag : findAll(DATE_PATTERN, text))
        result.replace(tag.whole, m_dateFormat.formatNow(tag.enclosed));
    return result;
}

std::vector<SnippetMacroClass> SnippetService::getMacroList() const
{
    return {
        SnippetMacroClass(SnippetMacroType::Date_ymd_hms, qtTrId("macro.date-ymd-hms")),
        SnippetMacroClass(SnippetMacroType::Date_ymd_day_of_week, qtTrId("macro.date-ymd-day-of-week")),
        SnippetMacroClass(SnippetMacroType::Date_ampm_hm, qtTrId("macro.date-ampm_hm")),
        SnippetMacroClass(SnippetMacroType::FIFO, qtTrId("macro.fifo")),
    };
}

SnippetService::MacroTag SnippetService::getMacroTag(SnippetMacroType type) const
{
    switch (type) {
    case SnippetMacroType::Date_ymd_hms:
        return {qtTrId("macro.tag.date-ymd-hms"), false};
    case SnippetMacroType::Date_ymd_day_of_week:
        return {qtTrId("macro.tag.date-ymd-day-of-week"), false};
    case SnippetMacroType::Date_ampm_hm:
        return {qtTrId("macro.tag.date-ampm_hm"), false};
    case SnippetMacroType::FIFO:
        break;
    }
    // Replaces the edited text because runFifoMacro accepts the queue tag only at the very start.
    return {QStringLiteral("<$TVL_TFIFO/>\n<$TVL_DT>AAA</TVL_DT>\n<$TVL_DT>BBB</TVL_DT>"), true};
}
