#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <type_traits>

class WindowActivation;
class WindowEventDelegate;

// The popup panel's window: frameless, kept on top, out of the task bar, and
// able to take the keyboard. Every key press that reaches the window itself
// (keys a focused child does not take) goes to the delegate instead of the
// window's own handling, Tab included. Mouse presses and wheel events that
// reach the window (clicks on disabled children too) go to the delegate after
// the window's own handling, in window coordinates.
class PPWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PPWindow(WindowActivation& activation);
    ~PPWindow() override;

    // Held weakly: the delegate is a QObject, and the window forgets it when
    // it is destroyed. nullptr clears it.
    template <typename Delegate>
    void setWindowEventDelegate(Delegate* delegate)
    {
        static_assert(std::is_base_of_v<QObject, Delegate> && std::is_base_of_v<WindowEventDelegate, Delegate>,
                      "the delegate must be a QObject and a WindowEventDelegate");
        setDelegate(delegate, delegate);
    }
    void setWindowEventDelegate(std::nullptr_t) { setDelegate(nullptr, nullptr); }
    // nullptr once the delegate has gone.
    WindowEventDelegate* windowEventDelegate() const;

    // Remembers the window that was active before (unless it is ours), then
    // shows, raises and activates the popup. Also brings an already visible
    // popup forward.
    void showActivated();

    // Hiding while the popup is still the active window hands activation back
    // to the remembered window; after the user has clicked elsewhere it stays
    // where the user put it.
    void setVisible(bool visible) override;

    // Whether the popup asks for a drop shadow. Qt's X11 windows send the
    // window manager no such request, so the choice is only kept: changing
    // it never re-creates the live window.
    void setHasShadow(bool on) { m_hasShadow = on; }
    bool hasShadow() const { return m_hasShadow; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setDelegate(QObject* object, WindowEventDelegate* delegate);

    WindowActivation& m_activation;
    QPointer<QObject> m_delegateObject;
    WindowEventDelegate* m_delegate = nullptr;
    bool m_hasShadow = true;
};
