/*
 * Ties hot keys registered with the centre to actions on the main view, the status bar and the
 * snippet sender. The fixed ones are known to the centre by their setting's identifier, while
 * those of snippets are also held here by snippet key, so that they can be taken back later. A
 * press runs a lambda that calls an action of this object, which first checks the suspension and
 * that its target has been set. Before a combination is stored, validateHotKey() compares it with
 * the settings, the stored snippets and what the centre can register.
 */
#include "engine/HotKeyService.h"

#include "engine/MainViewPort.h"
#include "engine/StatusBarPort.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "platform/HotKeyCenter.h"
#include "widgets/Alerts.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// Holds the getter rather than a value, so a comparison sees the setting as it is at that moment.
struct FixedHotKey {
    QLatin1StringView identifier;
    std::optional<HotKeyCombination> (*setting)();
};

// In the order in which they are registered and compared.
const std::array<FixedHotKey, 4> kFixedHotKeys{{
    {Settings::HOT_KEY_MAIN_SCREEN, &Settings::hotKeyMainScreen},
    {Settings::HOT_KEY_MAIN_SCREEN_SUB_TAB, &Settings::hotKeyMainScreenSubTab},
    {Settings::HOT_KEY_FIFO, &Settings::hotKeyFIFO},
    {Settings::HOT_KEY_LIFO, &Settings::hotKeyLIFO},
}};

std::vector<std::shared_ptr<Snippet>> snippetsBySortNo()
{
    return SnippetDao::shared().findAllSorted(u"sortNo", true).toVector();
}

} // namespace

HotKeyService::HotKeyService(HotKeyCenter& center)
    : m_center(center)
{
}

// The registered lambdas capture this, so both kinds must leave the centre before the members go.
HotKeyService::~HotKeyService()
{
    for (const FixedHotKey& fixed : kFixedHotKeys)
        m_center.unregisterHotKey(QString(fixed.identifier));
    for (const std::shared_ptr<HotKey>& hotKey : std::as_const(m_snippetHotKeys))
        m_center.unregisterHotKey(hotKey);
}

void HotKeyService::registAll()
{
    registMainScreen();
    registMainScreenSubTab();
    registFIFO();
    registLIFO();
    registAllSnippets();
}

void HotKeyService::registMainScreen()
{
    registHotKey(Settings::HOT_KEY_MAIN_SCREEN, &Settings::hotKeyMainScreen,
                 &HotKeyService::showMainView);
}

void HotKeyService::registMainScreenSubTab()
{
    registHotKey(Settings::HOT_KEY_MAIN_SCREEN_SUB_TAB, &Settings::hotKeyMainScreenSubTab,
                 &HotKeyService::showSubView);
}

void HotKeyService::registFIFO()
{
    registHotKey(Settings::HOT_KEY_FIFO, &Settings::hotKeyFIFO, &HotKeyService::changeFIFO);
}

void HotKeyService::registLIFO()
{
    registHotKey(Settings::HOT_KEY_LIFO, &Settings::hotKeyLIFO, &HotKeyService::changeLIFO);
}

void HotKeyService::registHotKey(QLatin1StringView identifier, CombinationSetting setting,
                                 Action action)
{
    const QString id(identifier);
    // Comes before the setting is read, so that a cleared combination also ends the old hot key,
    // and a changed one does not leave the former registered beside it.
    m_center.unregisterHotKey(id);
    const std::optional<HotKeyCombination> combination = setting();
    if (!combination)
        return;
    // The action is a member function pointer, which lets the fixed hot keys share this one path.
    m_center.registerHotKey(std::make_shared<HotKey>(
        HotKey{id, *combination, [this, action](const HotKey&) { (this->*action)(); }}));
}

void HotKeyService::registSnippet(const std::shared_ptr<Snippet>& snippet)
{
    if (snippet)
        registSnippetHotKey(*snippet);
}

void HotKeyService::registAllSnippets()
{
    for (const std::shared_ptr<Snippet>& snippet : snippetsBySortNo())
        registSnippetHotKey(*snippet);
}

void HotKeyService::registSnippetHotKey(const Snippet& snippet)
{
    // Removes the former hot key even when the snippet has no combination now. It also ensures
    // that the insert below never overwrites an entry whose hot key is still registered.
    unregistSnippet(snippet.key);
    const std::optional<HotKeyCombination> combination = snippet.hotKeyCombination();
    if (!combination)
        return;
    auto hotKey = std::make_shared<HotKey>(HotKey{
        snippet.key, *combination, [this](const HotKey& sender) { sendSnippetToClipBoard(sender); }});
    // Kept even when the centre refuses it, so that a later registration or
    // removal of the snippet finds it.
    m_center.registerHotKey(hotKey);
    m_snippetHotKeys.insert(snippet.key, std::move(hotKey));
}

void HotKeyService::unregistSnippet(const QString& snippetKey)
{
    const auto found = m_snippetHotKeys.constFind(snippetKey);
    if (found == m_snippetHotKeys.cend())
        return;
    // A copy of the pointer, since erasing destroys the map's own and makes the iterator invalid,
    // while the centre still needs the object.
    const std::shared_ptr<HotKey> hotKey = found.value();
    m_snippetHotKeys.erase(found);
    m_center.unregisterHotKey(hotKey);
}

void HotKeyService::unregistAllSnippets()
{
    // Because the entries stay, a later registSnippet() still finds the old object and hands it to
    // the centre for removal again before replacing it.
    for (const std::shared_ptr<HotKey>& hotKey : std::as_const(m_snippetHotKeys))
        m_center.unregisterHotKey(hotKey);
}

// Checks in two stages: first for a clash with the program's own combinations, then for one that
// cannot be registered at all. The order decides the message: a combination used by another
// snippet is reported as not unique, whatever the centre would say of it.
bool HotKeyService::validateHotKey(const std::optional<HotKeyCombination>& combination,
                                   QWidget* window, const std::optional<QString>& exceptKey)
{
    if (!combination)
        return true;

    bool taken = false;
    for (const FixedHotKey& fixed : kFixedHotKeys) {
        // A setting without a combination is an empty optional and never equals the one under
        // test, which is known to be set here.
        if (fixed.setting() == combination) {
            taken = true;
            break;
        }
    }
    if (!taken) {
        for (const std::shared_ptr<Snippet>& snippet : snippetsBySortNo()) {
            // Skips only a snippet; the fixed hot keys above are compared without exception.
            if (exceptKey && snippet->key == *exceptKey)
                continue;
            // Compares what is stored, not what is registered, so a snippet whose hot key the
            // centre refused still claims its combination.
            if (snippet->hotKeyCombination() == combination) {
                taken = true;
                break;
            }
        }
    }
    if (taken) {
        if (window)
            showErrorAlert(window, qtTrId("msg.validation.unique").arg(qtTrId("hotkey")));
        return false;
    }

    // Ctrl+V is the queue paste's; a combination the X server will not let
    // us grab (another program holds it) would be stored but never fire.
    const std::optional<HotKeyCombination> paste =
        HotKeyCombination::withKey(Qt::Key_V, HotKeyCombination::Command);
    if (paste == combination || !m_center.canRegister(*combination)) {
        if (window)
            showErrorAlert(window, qtTrId("msg.hotkey-regist-error"));
        return false;
    }
    return true;
}

void HotKeyService::showMainView()
{
    showMainWindow(false);
}

void HotKeyService::showSubView()
{
    showMainWindow(true);
}

void HotKeyService::showMainWindow(bool subTab)
{
    if (disabledAllFlg() || !m_mainView)
        return;
    // The sub-tab hot key differs from the main one only in the fourth argument, otherTab.
    m_mainView->showWindow(true, true, true, subTab, true);
}

void HotKeyService::changeFIFO()
{
    sendStatusBarAction(&StatusBarPort::changeFIFOMode);
}

void HotKeyService::changeLIFO()
{
    sendStatusBarAction(&StatusBarPort::changeLIFOMode);
}

void HotKeyService::sendStatusBarAction(void (StatusBarPort::*action)())
{
    if (disabledAllFlg() || !m_statusBar)
        return;
    (m_statusBar->*action)();
}

void HotKeyService::sendSnippetToClipBoard(const HotKey& sender)
{
    // Calling an empty std::function would throw, so a press before the sender is set does
    // nothing.
    if (disabledAllFlg() || !m_sendSnippet)
        return;
    // A copy: sending may change the registrations the sender belongs to.
    const QString key = sender.identifier;
    // False leaves automatic pasting as it is set, not inverted.
    m_sendSnippet(key, false);
}
