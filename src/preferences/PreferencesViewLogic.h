#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>

class AppServices;
class PPWindow;
class PreferencesView;

// The controller of the preferences window, in which every setting is
// changed and stored at once; there is no OK or Cancel. Each opening makes a
// new controller, window and view: nothing is kept from an earlier one.
class PreferencesViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    // popup: the popup window, whose shadow the Screen tab sets; may be null.
    PreferencesViewLogic(AppServices& services, PPWindow* popup, QObject* parent = nullptr);
    ~PreferencesViewLogic() override;

    // Builds the window and its content and fills in the last update check;
    // the opener runs it.
    void showWindow() override;
    // Copies the update check's last result into the window's model.
    void refreshVersionInfo();

    // Null until showWindow has run.
    PreferencesView* contentView() const;
    AppServices& services() const { return m_services; }
    PPWindow* popup() const;

private:
    AppServices& m_services;
    QPointer<PPWindow> m_popup;
    QPointer<PreferencesView> m_contentView;
};
