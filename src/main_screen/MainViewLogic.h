#pragma once

#include "editors/EditViewLogic.h"
#include "engine/FIFOModeTypes.h"
#include "engine/MainViewPort.h"
#include "main_screen/MainViewModeTypes.h"
#include "main_screen/MainViewObsModel.h"
#include "widgets/WindowEventDelegate.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class AppServices;
class ClipBoard;
class HotKeyCombination;
class MainView;
class PPWindow;
class PPWindowController;
class Snippet;
class SnippetGroup;
class StatusBarPort;
class TextFormatting;
enum class ConversionType : int;

// The controller of the popup panel. It creates the popup window once,
// hidden, and keeps it for the whole run; it shows the popup at the mouse,
// hides it (handing activation back), keeps it on screen while "always
// display" is on, fills the popup's model (obsModel) from the history, the
// queue and the snippets, pastes the chosen row, and receives the window's
// key, mouse and wheel events.
class MainViewLogic final : public QObject, public MainViewPort, public WindowEventDelegate {
    Q_OBJECT
public:
    using ModeTypes = MainViewModeTypes;
    using Rows = MainViewObsModel::Rows;
    using SnippetGroups = MainViewObsModel::SnippetGroups;
    using EditViewFactory = std::function<std::unique_ptr<EditViewLogic>()>;

    explicit MainViewLogic(AppServices& services, QObject* parent = nullptr);
    ~MainViewLogic() override;

    // The program's one instance, built together with StatusBarLogic::shared.
    static MainViewLogic& shared();

    // The tray, for where its icon is; nullptr takes it back.
    void setStatusBar(StatusBarPort* statusBar) { m_statusBar = statusBar; }
    // Makes the entry editor that editing and new snippets open; until it
    // is given they open nothing.
    void setEditViewFactory(EditViewFactory factory) { m_editViewFactory = std::move(factory); }

    AppServices& services() const { return m_services; }
    PPWindow* window() const { return m_window.get(); }
    PPWindowController* windowController() const { return m_windowController.get(); }
    // The popup's root view, in the window.
    MainView* contentView() const { return m_contentView; }
    MainViewObsModel& obsModel() { return m_obsModel; }
    const MainViewObsModel& obsModel() const { return m_obsModel; }

    // While true, hideWindow does nothing (a dialog or a sheet opened from
    // the popup is up); cleared when the popup becomes active again.
    bool windowHideDisabled = false;
    // While true, the next change of the search text to the empty text is
    // swallowed: it is the reset's own.
    bool ignoreSearchEvent = false;
    // True while the popup shows its delete confirmation; showWindow then
    // only brings the popup forward.
    bool alertDisplayed = false;

    bool isWindowVisible() const override;
    // Rebuilds the group list and the lists. A row selected before stays
    // selected while its entry is still listed; a list that lost its
    // selection starts at its first row when confFocusToFirstOnDisp asks.
    void reloadData() override;
    void showWindow(bool reload, bool reset, bool setMode, bool otherTab, bool atMouse) override;
    // Hides unless a dialog opened from the popup or "always display"
    // blocks it.
    void hideWindow();
    void setAlwaysDisplay(bool on);
    // Toggles "always display" as the tray menu's switch does, through it.
    void switchForeground();

    // Pastes the selected history row (the popup hides first) or sends the
    // selected snippet; queue rows are only shown.
    void pasteSelectedRow();
    // The list shown: the snippets on the snippet tab, else the queue while
    // a queue mode is on, else the history.
    const Rows& currentListData() const;
    std::shared_ptr<MainListRowViewObsModel> selectedRow() const;
    // The selected row's key.
    std::optional<QString> selectedKey() const;
    bool isFIFOTabActive() const;
    // On the list shown.
    void clearSelection();
    // Selects the first row of the history (or queue) list and of the
    // snippet list, when confFocusToFirstOnDisp asks for it.
    void selectFirstRows();
    // Move the selection on the list shown, without wrapping or paging.
    void selectPreviousRow();
    void selectNextRow();

    // History ---------------------------------------------------------------
    void reloadClipBoardList();
    // The reaction to the debounced search text (read from the model).
    void searchTextChanged();
    // Shows the history page, from 1, and reloads; the page menus' choice.
    void showClipBoardPage(int page);
    void prevPage();
    void nextPage();
    qint64 pageCount() const;
    qint64 pageFirstLineNo(qint64 page) const;
    qint64 pageLastLineNo(qint64 page) const;

    // History rows: each acts on the entry of the key, the row whose menu
    // was opened, and does nothing when the entry has gone meanwhile.
    //
    // Opens the entry editor on the entry; returns once it has closed.
    void editClipData(const QString& key);
    // The editor's text for the entry: other entries holding that text go
    // (one entry per text), and the entry takes it, keeping its place; an
    // entry gone meanwhile is not brought back, the text is stored as a
    // copy would be. The key of the entry that holds the text now; none
    // when the store refused.
    std::optional<QString> completeEditClipData(const QString& key, const QString& text);
    // Forward Delete: the selected entry, without asking.
    void deleteSelectedClipData();
    void deleteClipData(const QString& key);
    // Rewrite the entry, then paste it; a rewrite to the empty text stores
    // and pastes nothing.
    void applyTextFormatting(const QString& key, const TextFormatting& rule);
    void applyConversion(const QString& key, ConversionType type);
    // Adds the entry's text to the group (unless the group has it already)
    // and shows the group.
    void registSnippet(const QString& key, const std::shared_ptr<SnippetGroup>& group);
    // Switches the queue mode on and queues the entry's lines that are not
    // empty; nothing is queued when the mode cannot go on.
    void addClipDataToFIFO(const QString& key, bool lifo);

    // Queue -------------------------------------------------------------------
    FIFOModeTypes queueMode() const;
    qint64 fifoCount() const;
    // A page past the end (the queue shrank under it) gives way to the last.
    void reloadFIFOList();
    qint64 fifoPageCount() const;
    // The rows of a queue page, from 1 (0 for an empty queue), by the
    // history's rule.
    qint64 fifoPageFirstLineNo(qint64 page) const;
    qint64 fifoPageLastLineNo(qint64 page) const;
    void showFIFOPage(int page);
    void prevFIFOPage();
    void nextFIFOPage();

    // Snippets ----------------------------------------------------------------
    // Its position in the model's snippetGroups by key; -1 when absent.
    int snippetGroupIndex(const SnippetGroup& group) const;
    void reloadSnippetList(const SnippetGroups& groups);
    // Shows the group's snippets and reloads; the group menu's choice.
    void showSnippetGroup(std::shared_ptr<SnippetGroup> group);
    void prevSnippetGroup();
    void nextSnippetGroup();
    // Opens the snippet editor for a new snippet in the group shown;
    // returns once it has closed.
    void newSnippet();
    void completeNewSnippet(const QString& groupKey, const QString& text, const QString& memo,
                            const std::optional<HotKeyCombination>& hotKey);
    // Opens the snippet editor on the snippet of the key.
    void editSnippet(const QString& key);
    void completeEditSnippet(const QString& key, const QString& text, const QString& memo,
                             const std::optional<HotKeyCombination>& hotKey);
    // The snippet changes places with its neighbour in the group shown.
    void moveSnippetUp(const QString& key);
    void moveSnippetDown(const QString& key);
    // Asks on the popup (a sheet) whether to delete the snippet; OK deletes
    // that snippet, whatever is selected by then.
    void confirmDeleteSnippet(const QString& key);
    void deleteSnippet(const QString& key);
    void cancelDeleteSnippet();

    // Placement -----------------------------------------------------------------

    // Places the popup at the mouse on the next turn of the event loop,
    // once the view has taken its size.
    void moveWindowToMouseLater();
    void moveWindowToMouse();
    // Pulls the bottom edge back onto the screen shortly after a tab switch.
    void keepWindowBottomOnScreenLater();
    void keepWindowBottomOnScreen();

    // Where the popup's top-left corner goes for a mouse position: at the
    // mouse, moved left so that its right edge stays on the visible frame
    // (but never past the frame's left edge), and moved up so that its
    // bottom stays on it; the top edge is not clamped. Without a screen under
    // the mouse, at the mouse.
    static QPoint placementAtMouse(const QPoint& mouse, const QSize& frameSize,
                                   const std::optional<QRect>& visibleFrame);
    // A popup placed over the tray icon (opened by a click on it) would take
    // the icon's next clicks: it goes just below an icon in the upper half
    // of the visible frame, just above one in the lower half, kept inside
    // the frame.
    static QPoint placementClearOfStatusItem(const QPoint& topLeft, const QSize& frameSize,
                                             const QRect& visibleFrame, const std::optional<QRect>& statusItem);
    // The top-left corner that puts a frame's bottom edge on the visible
    // frame's bottom, when the frame reaches below it.
    static std::optional<QPoint> bottomKeptOnScreen(const QRect& frame, const QRect& visibleFrame);

    // Events ------------------------------------------------------------------

    void windowDidBecomeKey();
    void windowDidResignKey();

    // Named keys by their Qt key; the row keys by position (the X keycode),
    // so that they work under every layout. Ctrl adds 36 rows.
    void keyDown(QKeyEvent* event) override;
    // A left press in the search box's band enables the box; elsewhere (the
    // rows and tabs take their own presses) it drags the popup.
    void mouseDown(QMouseEvent* event) override;
    // A page (or group) per notch, fractions of notches summed.
    void scrollWheel(QWheelEvent* event) override;

    // The rows of the window, counted from its top, both included, where the
    // disabled search box lies.
    void setSearchBoxBand(int top, int bottom);
    static constexpr int SEARCH_BOX_BAND_TOP = 44;
    static constexpr int SEARCH_BOX_BAND_BOTTOM = 67;
    // angleDelta units of one notch of a wheel.
    static constexpr int WHEEL_STEP = 120;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWindow();
    // The reset of a popup opened afresh: first pages, first group, empty
    // and disabled search box.
    void resetView();
    void reloadLists(bool keepSelection);
    void appendClipBoardRow(Rows& rows, const ClipBoard& entry, int& lineNo) const;
    void appendSnippetRow(Rows& rows, const Snippet& snippet, int& lineNo, const SnippetGroups& groups) const;
    // Page Up/Down and the wheel: the history page, the queue page or the
    // snippet group, whichever is shown.
    void turnPage(bool forward);
    void switchTab(ModeTypes mode);
    // Forward Delete.
    void deleteSelectedRow();
    void selectRowByKey(const QKeyEvent& event);
    bool queueModeOn() const;

    // Hides the popup, then pastes the entry (by the automatic-paste
    // setting, inverted while Alt is held).
    void pasteClipData(const QString& key);
    // The entry rewritten, then pasted.
    void rewriteAndPaste(const QString& key, const std::function<QString(const QString&)>& rewrite);
    // A change made from the popup: the lists are rebuilt without a
    // selection, as showWindow(reload) does, and the popup stays where it is.
    void reloadAfterChange();
    // The factory's editor, its window built with the text, the popup kept
    // from hiding meanwhile; none without a factory.
    std::unique_ptr<EditViewLogic> openEditor(const std::optional<QString>& text, EditViewLogic::EditTypes editTypes);
    // Runs the editor, whose window is built, over the popup; returns once
    // it has closed.
    void runEditor(EditViewLogic& editor);
    // After a dialog or sheet of the popup: the popup takes the keyboard
    // back (the window manager may have given it to another window), so
    // that it hides again when the user leaves it.
    void reactivate();
    void moveSnippet(const QString& key, bool up);

    AppServices& m_services;
    StatusBarPort* m_statusBar = nullptr;
    EditViewFactory m_editViewFactory;
    // Outlives the window and the views in it.
    MainViewObsModel m_obsModel;
    std::unique_ptr<PPWindow> m_window;
    std::unique_ptr<PPWindowController> m_windowController;
    // Owned by the window.
    MainView* m_contentView = nullptr;
    int m_searchBoxBandTop = SEARCH_BOX_BAND_TOP;
    int m_searchBoxBandBottom = SEARCH_BOX_BAND_BOTTOM;
    // Wheel turns not yet worth a page.
    int m_wheelSum = 0;
};
