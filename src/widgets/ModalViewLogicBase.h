#pragma once

#include <QObject>
#include <memory>

class HotKeySuspension;
class ModalWindow;

// The base of every dialog controller. A controller's showWindow builds its
// window through buildWindow, hosts its view and returns without showing it;
// the opener then runs the window (ModalWindow::runModal). The controller
// owns the window until the controller goes.
class ModalViewLogicBase : public QObject {
    Q_OBJECT
public:
    explicit ModalViewLogicBase(QObject* parent = nullptr);
    // A window built but never closed is closed here, so that its hot-key
    // suspension does not outlive it.
    ~ModalViewLogicBase() override;

    virtual ModalWindow* window() const;
    // Nothing of its own: the dialogs opened without arguments override it.
    virtual void showWindow();

    // The onClose of every dialog window: counts the dialog out of the hot-key
    // suspension.
    static void resumeHotKeys();

    // The suspension that opening and closing dialogs count in; owned by the
    // hot-key service, installed by the service container (tests install
    // their own). Without one, dialogs suspend nothing.
    static void setHotKeySuspension(HotKeySuspension* suspension);
    static HotKeySuspension* hotKeySuspension();

protected:
    // The frame every dialog is built in: a new window (replacing, and
    // closing, an earlier one), counted in the hot-key suspension, with
    // resumeHotKeys as its onClose and the text of titleKey as its title.
    // Centred on the screen when it is shown.
    ModalWindow* buildWindow(const char* titleKey);

private:
    std::unique_ptr<ModalWindow> m_window;
};
