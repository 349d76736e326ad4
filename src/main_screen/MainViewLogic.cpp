#include "main_screen/MainViewLogic.h"

#include "persistence/Settings.h"
#include "widgets/PPWindow.h"
#include "widgets/PPWindowController.h"
#include "widgets/ScreenWithMouse.h"

#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QTimer>

namespace {
// Where the hidden popup waits, off every screen.
constexpr QPoint HiddenPosition(-1000, -1000);
// The height of the popup until its view sizes it.
constexpr int InitialHeight = 400;
constexpr int BottomFixDelayMs = 10;
} // namespace

MainViewLogic::MainViewLogic(WindowActivation& activation, QObject* parent)
    : QObject(parent)
    , m_activation(activation)
{
    createWindow();
}

MainViewLogic::~MainViewLogic()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void MainViewLogic::createWindow()
{
    m_window = std::make_unique<PPWindow>(m_activation);
    m_window->setObjectName(QStringLiteral("MainViewLogic.window"));
    m_window->resize(Settings::screenWidth(), InitialHeight);
    m_window->move(HiddenPosition);
    m_window->setHasShadow(Settings::confScreenShadow());
    m_windowController = std::make_unique<PPWindowController>(*m_window);
    m_window->setWindowEventDelegate(this);
    // Activation changes stand for the window delegate's become-key and
    // resign-key messages.
    m_window->installEventFilter(this);
}

bool MainViewLogic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::WindowActivate)
            windowDidBecomeKey();
        else if (event->type() == QEvent::WindowDeactivate)
            windowDidResignKey();
    }
    return QObject::eventFilter(watched, event);
}

bool MainViewLogic::isWindowVisible() const
{
    return m_window && m_window->isVisible();
}

void MainViewLogic::reloadData()
{
    // The lists arrive with the popup's views.
}

void MainViewLogic::showWindow(bool reload, bool reset, bool setMode, bool otherTab, bool atMouse)
{
    if (!alertDisplayed) {
        if (reload) {
            if (reset)
                ignoreSearchEvent = true;
            reloadData();
        }
        if (setMode)
            mode = Settings::confMainTabToSnippet() != otherTab ? ModeTypes::snippet : ModeTypes::clipBoard;
        if (reset && Settings::confFocusToFirstOnDisp())
            selectFirstRows();
        else
            clearSelection();
        if (atMouse)
            moveWindowToMouseLater();
    }
    m_window->showActivated();
}

void MainViewLogic::hideWindow()
{
    if (windowHideDisabled || isScreenForeground)
        return;
    // PPWindow hands activation back to the window that was active before.
    m_window->hide();
    clearSelection();
    m_window->move(HiddenPosition);
}

void MainViewLogic::setAlwaysDisplay(bool on)
{
    isScreenForeground = on;
    // The popup is kept above other windows in either state (PPWindow), so
    // the mode differs only in what hides it.
    if (on && isWindowVisible())
        showWindow(false, false, false, false, false);
    else if (on)
        showWindow(true, true, true, false, true);
    else
        hideWindow();
}

void MainViewLogic::clearSelection()
{
    // The rows arrive with the popup's views.
}

void MainViewLogic::selectFirstRows()
{
    // The rows arrive with the popup's views.
}

void MainViewLogic::moveWindowToMouseLater()
{
    QTimer::singleShot(0, this, &MainViewLogic::moveWindowToMouse);
}

void MainViewLogic::moveWindowToMouse()
{
    const QScreen* screen = screenWithMouse();
    const std::optional<QRect> visible = screen ? std::optional(screen->availableGeometry()) : std::nullopt;
    m_window->move(placementAtMouse(QCursor::pos(), m_window->frameGeometry().size(), visible));
}

void MainViewLogic::keepWindowBottomOnScreenLater()
{
    QTimer::singleShot(BottomFixDelayMs, this, &MainViewLogic::keepWindowBottomOnScreen);
}

void MainViewLogic::keepWindowBottomOnScreen()
{
    const QScreen* screen = screenWithMouse();
    if (!screen)
        return;
    if (const auto topLeft = bottomKeptOnScreen(m_window->frameGeometry(), screen->availableGeometry()))
        m_window->move(*topLeft);
}

QPoint MainViewLogic::placementAtMouse(const QPoint& mouse, const QSize& frameSize,
                                       const std::optional<QRect>& visibleFrame)
{
    if (!visibleFrame)
        return mouse;
    const QRect& visible = *visibleFrame;
    // Edges as coordinates past the last pixel, like the frame sizes.
    const int visibleRight = visible.x() + visible.width();
    const int visibleBottom = visible.y() + visible.height();
    int x = mouse.x();
    if (visibleRight < mouse.x() + frameSize.width())
        x = visibleRight - frameSize.width();
    if (x < visible.x())
        x = visible.x();
    int y = mouse.y();
    if (mouse.y() + frameSize.height() > visibleBottom)
        y = visibleBottom - frameSize.height();
    return QPoint(x, y);
}

std::optional<QPoint> MainViewLogic::bottomKeptOnScreen(const QRect& frame, const QRect& visibleFrame)
{
    const int visibleBottom = visibleFrame.y() + visibleFrame.height();
    if (frame.y() + frame.height() <= visibleBottom)
        return std::nullopt;
    return QPoint(frame.x(), visibleBottom - frame.height());
}

void MainViewLogic::windowDidBecomeKey()
{
    windowHideDisabled = false;
}

void MainViewLogic::windowDidResignKey()
{
    hideWindow();
}

void MainViewLogic::keyDown(QKeyEvent* event)
{
    Q_UNUSED(event);
}

void MainViewLogic::mouseDown(QMouseEvent* event)
{
    Q_UNUSED(event);
}

void MainViewLogic::scrollWheel(QWheelEvent* event)
{
    Q_UNUSED(event);
}
