#pragma once

#include "engine/MainViewPort.h"
#include "widgets/WindowEventDelegate.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

class PPWindow;
class PPWindowController;
class WindowActivation;

// The controller of the popup panel. It creates the popup window once,
// hidden, and keeps it for the whole run; it shows the popup at the mouse,
// hides it (handing activation back), keeps it on screen while "always
// display" is on, and receives the window's key, mouse and wheel events.
class MainViewLogic final : public QObject, public MainViewPort, public WindowEventDelegate {
    Q_OBJECT
public:
    // The tab shown: the history (the queue instead while a queue mode is
    // on) or the snippets.
    enum class ModeTypes { clipBoard, snippet };

    explicit MainViewLogic(WindowActivation& activation, QObject* parent = nullptr);
    ~MainViewLogic() override;

    // The program's one instance, built together with StatusBarLogic::shared.
    static MainViewLogic& shared();

    PPWindow* window() const { return m_window.get(); }
    PPWindowController* windowController() const { return m_windowController.get(); }

    // While true, hideWindow does nothing (a dialog or a sheet opened from
    // the popup is up); cleared when the popup becomes active again.
    bool windowHideDisabled = false;
    // While true, the next change of the search text is swallowed.
    bool ignoreSearchEvent = false;
    // True while the popup shows its delete confirmation; showWindow then
    // only brings the popup forward.
    bool alertDisplayed = false;
    ModeTypes mode = ModeTypes::clipBoard;
    // "Always display", as the tray's switch last set it (setAlwaysDisplay):
    // it blocks hiding, and the view draws its border in the foreground
    // colour.
    bool isScreenForeground = false;

    bool isWindowVisible() const override;
    void reloadData() override;
    void showWindow(bool reload, bool reset, bool setMode, bool otherTab, bool atMouse) override;
    void hideWindow();
    void setAlwaysDisplay(bool on);

    void clearSelection();
    void selectFirstRows();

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
    // The top-left corner that puts a frame's bottom edge on the visible
    // frame's bottom, when the frame reaches below it.
    static std::optional<QPoint> bottomKeptOnScreen(const QRect& frame, const QRect& visibleFrame);

    void windowDidBecomeKey();
    void windowDidResignKey();

    void keyDown(QKeyEvent* event) override;
    void mouseDown(QMouseEvent* event) override;
    void scrollWheel(QWheelEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWindow();

    WindowActivation& m_activation;
    std::unique_ptr<PPWindow> m_window;
    std::unique_ptr<PPWindowController> m_windowController;
};
