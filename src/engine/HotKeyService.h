#pragma once

#include "engine/HotKeySuspension.h"
#include "platform/HotKeyCombination.h"

#include <QHash>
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
// are settings, and one per snippet that has a combination.
class HotKeyService final {
public:
    // Sends the snippet with the key; isReverse inverts automatic pasting.
    using SnippetSender = std::function<bool(const QString& key, bool isReverse)>;

    explicit HotKeyService(HotKeyCenter& center);

    void setMainView(MainViewPort* mainView) { m_mainView = mainView; }
    void setStatusBar(StatusBarPort* statusBar) { m_statusBar = statusBar; }
    void setSnippetSender(SnippetSender sender) { m_sendSnippet = std::move(sender); }

    // Suspends every action below (not the queue paste) while a dialog is
    // open or the user stopped hot keys.
    HotKeySuspension& suspension() { return m_suspension; }
    bool disabledAllFlg() const { return m_suspension.disabledAllFlg(); }

    void registAll();
    void registMainScreen();
    void registMainScreenSubTab();
    void registFIFO();
    void registLIFO();
    void registSnippet(const std::shared_ptr<Snippet>& snippet);
    // What every path that deletes a snippet does first.
    void unregistSnippet(const QString& snippetKey);
    void unregistAllSnippets();

    // True when the combination may be stored. On false, shows why on the
    // window when one is given.
    bool validateHotKey(const std::optional<HotKeyCombination>& combination, QWidget* window,
                        const std::optional<QString>& exceptKey);

    // The actions.
    void showMainView();
    void showSubView();
    void changeFIFO();
    void changeLIFO();
    void sendSnippetToClipBoard(const HotKey& sender);

    const QHash<QString, std::shared_ptr<HotKey>>& snippetHotKeys() const { return m_snippetHotKeys; }

private:
    HotKeyCenter& m_center;
    HotKeySuspension m_suspension;
    QHash<QString, std::shared_ptr<HotKey>> m_snippetHotKeys;
    MainViewPort* m_mainView = nullptr;
    StatusBarPort* m_statusBar = nullptr;
    SnippetSender m_sendSnippet;
};
