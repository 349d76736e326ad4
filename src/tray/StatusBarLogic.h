#pragma once

#include "engine/StatusBarPort.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class AppServices;
class MainViewLogic;
class ModalViewLogicBase;
class QAction;

// The program's presence in the system tray: the tray icon, its menu, and
// the switches that the menu's check marks stand for (paused capture,
// stopped hot keys, always display, the two queue modes) with the rule
// applied to every capture. A left click opens the popup at the mouse, a
// right click the menu. Nothing of its state is stored: every start begins
// with capture running, hot keys active and no queue mode or rule.
class StatusBarLogic final : public QObject, public StatusBarPort {
    Q_OBJECT
public:
    // The image names of the four icon states; each also has a
    // "_highlighted" variant, shown for a moment after a capture.
    static inline const QString ICON_DEFAULT = QStringLiteral("tovaly_status_icon");
    static inline const QString ICON_STOP = QStringLiteral("tovaly_status_icon_stop");
    static inline const QString ICON_FIFO = QStringLiteral("tovaly_status_icon_fifo");
    static inline const QString ICON_LIFO = QStringLiteral("tovaly_status_icon_lifo");
    static inline const QString HIGHLIGHTED_SUFFIX = QStringLiteral("_highlighted");
    static constexpr int HIGHLIGHT_MS = 100;

    // The menu items that open a manager dialog, in menu order.
    enum class DialogItem {
        clipDataMultiSelect,
        excludeText,
        excludeApp,
        textFormatting,
        snippetGroup,
        snippet,
        snippetCsv,
        preferences,
    };
    static constexpr int DIALOG_ITEM_COUNT = 8;
    // Makes the controller of a dialog, for one run of it.
    using DialogFactory = std::function<std::unique_ptr<ModalViewLogicBase>()>;

    StatusBarLogic(AppServices& services, MainViewLogic& mainView, QObject* parent = nullptr);
    ~StatusBarLogic() override;

    // The program's one instance, built together with MainViewLogic::shared.
    static StatusBarLogic& shared();

    QSystemTrayIcon* statusBarItem() const { return m_statusBarItem; }
    QMenu* rightClickMenu() const { return m_rightClickMenu.get(); }
    QAction* menuStopMonitoring() const { return m_menuStopMonitoring; }
    QAction* menuStopHotyKey() const { return m_menuStopHotyKey; }
    QAction* menuForeground() const { return m_menuForeground; }
    QAction* menuFIFO() const { return m_menuFIFO; }
    QAction* menuLIFO() const { return m_menuLIFO; }
    QAction* menuTextFormatting() const { return m_menuTextFormatting; }
    QAction* dialogItem(DialogItem item) const { return m_dialogItems[size_t(item)]; }

    // The image name the tray shows now, "_highlighted" included.
    QString statusIconName() const;

    // StatusBarPort.
    bool isMonitoringStopped() const override;
    // The chosen rule is held by its key, so that a capture reads the rule
    // afresh; a rule deleted meanwhile counts as none.
    std::optional<QString> selectedTextFormattingKey() const override { return m_selectedTextFormattingKey; }
    void clearSelectedTextFormatting() override { m_selectedTextFormattingKey.reset(); }
    void highlightStatusBarButton() override;
    std::optional<QRect> statusItemGeometry() const override;
    void changeFIFOMode() override;
    void changeLIFOMode() override;
    void stopFIFOMode() override;

    // The tray icon's clicks: Trigger opens the popup, Context the menu.
    void clickStatusItem(QSystemTrayIcon::ActivationReason reason);
    void clipDataAllClear();
    // Enables the dialog's menu item; choosing it runs the dialog modally.
    void setDialogFactory(DialogItem item, DialogFactory factory);
    // Builds the controller's window, runs it modally and returns when it
    // has closed. The preferences item first switches "always display" off.
    void showModalWindow(std::unique_ptr<ModalViewLogicBase> controller);
    void showPreferencesWindow();
    // The submenu's choice: its item carries the rule's key, "text-none"
    // none.
    void textFormattingAutomatic(const QAction* sender);
    void switchStopMonitoring();
    void switchStopHotKey();
    void switchForeground() override;
    void appClose();
    void updateStatusIcon();
    void setDefaultIcon();
    // Rebuilds the automatic-formatting submenu from the stored rules.
    void buildTextFormattingMenu();
    QMenu* textFormattingMenu() const { return m_textFormattingMenu; }

protected:
    // The menu's key equivalents, while it is open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class QueueMode { fifo, lifo };

    void setupStatusItem();
    void createMenu();
    QAction* addItem(const char* titleKey, void (StatusBarLogic::*action)(), QChar keyEquivalent = {});
    QAction* addSwitch(const char* titleKey, void (StatusBarLogic::*action)(), QChar keyEquivalent);
    void openDialog(DialogItem item);
    void changeQueueMode(QueueMode queueMode);
    // Unchecks the mode's item, empties the queue and lets Ctrl+V go; the
    // popup and the icon are the caller's.
    void switchQueueModeOff(QAction* item);
    bool registerQueuePasteHotKey();
    void unregisterQueuePasteHotKey();
    void setIcon(const QString& name);

    AppServices& m_services;
    MainViewLogic& m_mainView;

    QSystemTrayIcon* m_statusBarItem = nullptr;
    std::unique_ptr<QMenu> m_rightClickMenu;
    QAction* m_menuStopMonitoring = nullptr;
    QAction* m_menuStopHotyKey = nullptr;
    QAction* m_menuForeground = nullptr;
    QAction* m_menuFIFO = nullptr;
    QAction* m_menuLIFO = nullptr;
    QAction* m_menuTextFormatting = nullptr;
    QPointer<QMenu> m_textFormattingMenu;
    std::array<QAction*, DIALOG_ITEM_COUNT> m_dialogItems{};
    std::array<DialogFactory, DIALOG_ITEM_COUNT> m_dialogFactories;

    std::optional<QString> m_selectedTextFormattingKey;
    QString m_iconName;
    QTimer m_highlightTimer;
};
