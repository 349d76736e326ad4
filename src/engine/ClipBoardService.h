#pragma once

#include "engine/OwnClipboardWrites.h"
#include "persistence/Results.h"

#include <QDeadlineTimer>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CaptureExclusion;
class ClipBoard;
class FIFOService;
class MainViewPort;
class Pasteboard;
class PasteService;
class QTimer;
class StatusBarPort;
class TextFormattingService;

// Watches the clipboard and keeps the history (ClipBoardDao::shared()):
// every poll that sees a new plain text runs it through the exclusions and
// the automatic formatting rule, stores it (an equal entry moves to the
// top), offers it to the queue, trims the history and reloads a visible
// popup. It also answers the popup's history pages, pastes an entry and
// clears the history.
//
// A poll runs on the next turn of the event loop after each change of the
// clipboard, so that copies made in quick succession are each recorded, and
// every timerInterval besides. At most one is pending at a time, and none
// runs inside another (say, from a dialog's loop that a step ran into): a
// change seen meanwhile gets a poll of its own afterwards.
//
// The program's own writes are told through OwnClipboardWrites with the
// change count each one produced; only that change is treated as ours, so a
// copy the user makes before the next poll is recorded like any other.
class ClipBoardService final : public QObject, public OwnClipboardWrites {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds timerInterval{500};

    struct ClipBoardPage {
        qint64 total = 0; // entries matching the search
        std::vector<std::shared_ptr<ClipBoard>> entries;
        int page = 1; // the page shown: the one asked for, or the last one
    };

    ClipBoardService(Pasteboard& pasteboard, CaptureExclusion& exclusion,
                     TextFormattingService& textFormattingService, FIFOService& fifoService,
                     PasteService& pasteService, QObject* parent = nullptr);
    ~ClipBoardService() override;

    void setStatusBar(StatusBarPort* statusBar) { m_statusBar = statusBar; }
    void setMainView(MainViewPort* mainView) { m_mainView = mainView; }

    // Polls on every change and every timerInterval from now on (the start
    // step calls it once the database is open).
    void startPolling();
    // The poll step.
    void changeClipBoard();

    // Pastes the entry with the key, if there is one: automatic pasting as
    // set, inverted while Alt (optionDown) was held. The next poll records
    // the write without automatic formatting, so the entry moves to the top.
    void paste(const QString& key, bool optionDown);
    // One page (from 1) of the history, newest first, narrowed by the search
    // text (case-insensitive) when one is given. A page past the last one
    // gives the last page.
    ClipBoardPage getClipBoardList(const std::optional<QString>& searchText, int page) const;
    // The members from ..< to of results that exist, in order.
    static std::vector<std::shared_ptr<ClipBoard>> sliceResults(qint64 from, qint64 to,
                                                                const Results<ClipBoard>& results);
    // Keeps the newest numberOfClipboardHistory entries.
    void deleteOverHistory();
    // Deletes every entry after the user's confirmation; says so when the
    // database refuses.
    void clearAllHistory();
    bool isExclude(const QString& text);
    // Stores a text as a capture does: an entry that holds it already moves
    // to the top, else it is a new newest entry. The key of the entry that
    // holds it; none when the store refused.
    std::optional<QString> store(const QString& text);
    // The change that the popup's edit hands to BaseDao::update.
    static std::shared_ptr<ClipBoard> setClipData(const std::shared_ptr<ClipBoard>& entry, const QString& text);

    void ownWrite(qint64 changeCount, bool ignoreChangeEvent) override;

    // The change count last seen; the one at construction, so that what is
    // on the clipboard when the program starts is never recorded.
    qint64 changeCount() const { return m_changeCount; }
    // The change of our own write that is not recorded at all, and the one
    // recorded without automatic formatting; each applies to that change
    // only and is forgotten at the next poll that sees any change.
    std::optional<qint64> ignoreChangeEvent() const { return m_ignoreChangeEvent; }
    std::optional<qint64> ignoreTextFormatting() const { return m_ignoreTextFormatting; }

private:
    void schedulePoll();
    void captureChange();
    // false when the rule leaves nothing to store.
    bool applyAutomaticFormatting(QString& text, const QDeadlineTimer& patternBudget);
    // Now, or just after the newest entry when that is not earlier.
    static QDateTime captureDate();
    void highlightStatusBarButton();

    Pasteboard& m_pasteboard;
    CaptureExclusion& m_exclusion;
    TextFormattingService& m_textFormattingService;
    FIFOService& m_fifoService;
    PasteService& m_pasteService;
    StatusBarPort* m_statusBar = nullptr;
    MainViewPort* m_mainView = nullptr;
    QTimer* m_timer = nullptr;
    bool m_pollPending = false;
    bool m_inPoll = false;
    bool m_pollAgain = false;

    qint64 m_changeCount;
    std::optional<qint64> m_ignoreChangeEvent;
    std::optional<qint64> m_ignoreTextFormatting;
};
