#pragma once

#include <QPointer>
#include <QWidget>

class AppService;
class PreferencesViewLogic;
class PreferencesViewObsModel;
class QCheckBox;
class QLabel;
class QPushButton;

// The Version tab: what the program is, with a link to its site; the
// automatic update check's switch; a check on demand; when the last check
// succeeded, and a notice when it reported a newer version.
class TabVersionView final : public QWidget {
    Q_OBJECT
public:
    // obsModel: the window's own model, observed. logic: refreshes the model
    // after a check; held weakly, may be null.
    TabVersionView(PreferencesViewObsModel& obsModel, PreferencesViewLogic* logic,
                   AppService& appService, QWidget* parent = nullptr);

    // The button's action: one check, not automatic, whose answer refreshes
    // the window's model, if the window is still there by then.
    void checkUpdateNow();

    QLabel* siteLink() const { return m_siteLink; }
    QCheckBox* autoCheckUpdateBox() const { return m_autoCheckUpdate; }
    QPushButton* checkUpdateButton() const { return m_checkUpdate; }
    QLabel* lastCheckText() const { return m_lastCheck; }
    // Shown only when the last check reported a version newer than ours.
    QLabel* newVersionNotice() const { return m_newVersion; }

private:
    QWidget* buildHeader();
    void refresh();

    PreferencesViewObsModel& m_obsModel;
    QPointer<PreferencesViewLogic> m_logic;
    AppService& m_appService;
    QLabel* m_siteLink = nullptr;
    QCheckBox* m_autoCheckUpdate = nullptr;
    QPushButton* m_checkUpdate = nullptr;
    QLabel* m_lastCheck = nullptr;
    QLabel* m_newVersion = nullptr;
};
