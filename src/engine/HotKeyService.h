#pragma once

#include "common/HotKeySuspension.h"
#include "platform/HotKeyCombination.h"

#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class HotKeyCenter;
class MainViewPort;
class QWidget;
class Snippet;
class StatusBarPort;
struct HotKey;

// The program's global hot keys: the four fixed ones, whose combinations
// are settings, and one per snippet that has a combination. The queue-paste
// hot key is the status bar's, not registered or gated here.
class HotKeyService final {
public:
    // Sends the snippet with the key; isReverse inverts automatic pasting.
    using SnippetSender = std::function<bool(const QString& key, bool isReverse)>;

    // The centre must outlive the service: the service takes its hot keys
    // back from it when it goes, so that no action outlives the service.
    explicit HotKeyService(HotKeyCenter& center);
    ~HotKeyService();
    HotKeyService(const HotKeyService&) = delete;
    HotKeyService& operator=(const HotKeyService&) = delete;

    void setMainView(MainViewPort* mainView) { m_mainView = mainView; }
    void setStatusBar(StatusBarPort* statusBar) { m_statusBar = statusBar; }
    void setSnippetSender(SnippetSender sender) { m_sendSnippet = std::move(sender); }

    // Suspends every action below (not the queue paste) while a dialog is
    // open or the user stopped hot keys.
    HotKeySuspension& suspension() { return m_suspension; }
    bool disabledAllFlg() const { return m_suspension.disabledAllFlg(); }

    void registAll();
    // Each takes its combination from the settings anew; with none stored,
    // its hot key is only removed.
    void registMainScreen();
    void registMainScreenSubTab();
    void registFIFO();
    void registLIFO();
    // Replaces the snippet's hot key by the one its stored combination
    // gives, if any. Null: nothing happens.
    void registSnippet(const std::shared_ptr<Snippet>& snippet);
    // registSnippet for every stored snippet, by sortNo.
    void registAllSnippets();
    // What every path that deletes a snippet does first.
    void unregistSnippet(const QString& snippetKey);
    // Takes every snippet's hot key from the centre but keeps the entries.
    void unregistAllSnippets();

    // True when the combination may be stored (none may). On false, shows
    // why on the window when one is given. exceptKey: the snippet being
    // edited, whose own combination does not count as taken.
    bool validateHotKey(const std::optional<HotKeyCombination>& combination, QWidget* window,
                        const std::optional<QString>& exceptKey);

    // The actions; each does nothing while disabledAllFlg().
    void showMainView();
    void showSubView();
    void changeFIFO();
    void changeLIFO();
    // The sender is the pressed hot key; its identifier is the snippet's key.
    void sendSnippetToClipBoard(const HotKey& sender);

    const QHash<QString, std::shared_ptr<HotKey>>& snippetHotKeys() const { return m_snippetHotKeys; }

private:
    using CombinationSetting = std::optional<HotKeyCombination> (*)();
    using Action = void (HotKeyService::*)();

    void registHotKey(QLatin1StringView identifier, CombinationSetting setting, Action action);
    void registSnippetHotKey(const Snippet& snippet);
    void showMainWindow(bool subTab);
    void sendStatusBarAction(void (StatusBarPort::*action)());

    HotKeyCenter& m_center;
    HotKeySuspension m_suspension;
    QHash<QString, std::shared_ptr<HotKey>> m_snippetHotKeys;
    MainViewPort* m_mainView = nullptr;
    StatusBarPort* m_statusBar = nullptr;
    SnippetSender m_sendSnippet;
};
