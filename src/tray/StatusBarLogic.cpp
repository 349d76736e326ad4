/*
 * Runs the tray icon and its menu, and keeps the on/off states in the check marks of the menu
 * items, so reading a state means asking its QAction. A click on the icon opens the popup or the
 * menu; a choice then arrives through an item's triggered signal, whether it was clicked or
 * matched from a key press in eventFilter. Dialog items look up a factory by their DialogItem
 * index and run the controller it makes modally. The menu must exist before a state is read or a
 * factory is set, which the constructor ensures.
 */
#include "tray/StatusBarLogic.h"

#include "common/AppInfo.h"
#include "common/LabelTables.h"
#include "common/MenuTitle.h"
#include "common/TextFormats.h"
#include "engine/AppServices.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "platform/X11Windows.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace {

QIcon iconNamed(const QString& name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

} // namespace

StatusBarLogic::StatusBarLogic(AppServices& services, MainViewLogic& mainView, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_mainView(mainView)
{
    m_highlightTimer.setSingleShot(true);
    m_highlightTimer.setInterval(HIGHLIGHT_MS);
    // A single-shot timer is no longer active when it reports its timeout, so setting the same
    // base name again draws the icon without the highlighted suffix.
    connect(&m_highlightTimer, &QTimer::timeout, this, [this] { setIcon(m_iconName); });
    setupStatusItem();
    createMenu();
}

StatusBarLogic::~StatusBarLogic()
{
    // The queue paste's action works on the container's queue.
    if (m_menuFIFO->isChecked() || m_menuLIFO->isChecked())
        unregisterQueuePasteHotKey();
    // The submenu has no parent, and QAction::setMenu does not take ownership, so it is deleted
    // here. In the destructor's body the members that eventFilter reads still exist while the
    // dying menu sends its last events.
    if (m_textFormattingMenu)
        delete m_textFormattingMenu.data();
}

void StatusBarLogic::setupStatusItem()
{
    m_statusBarItem = new QSystemTrayIcon(this);
    m_statusBarItem->setToolTip(QStringLiteral("%1 ver%2").arg(APP_NAME, appVersionString()));
    // updateStatusIcon cannot be used yet: it reads check marks of menu items that createMenu has
    // still to make.
    setDefaultIcon();
    connect(m_statusBarItem, &QSystemTrayIcon::activated, this, &StatusBarLogic::clickStatusItem);
    m_statusBarItem->show();
}

// Adds an entry to the menu. With a null action nothing is connected, and the caller wires the
// item itself. A key equivalent of 'p' becomes the shortcut Ctrl+P, which the menu shows and
// eventFilter matches.
QAction* StatusBarLogic::addItem(const char* titleKey, void (StatusBarLogic::*action)(), QChar keyEquivalent)
{
    QAction* item = m_rightClickMenu->addAction(qtTrId(titleKey));
    if (!keyEquivalent.isNull())
        item->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(keyEquivalent.toUpper())));
    if (action)
        connect(item, &QAction::triggered, this, action);
    return item;
}

QAction* StatusBarLogic::addSwitch(const char* titleKey, void (StatusBarLogic::*action)(), QChar keyEquivalent)
{
    QAction* item = addItem(titleKey, nullptr, keyEquivalent);
    item->setCheckable(true);
    // Qt flips a checkable item before it reports the choice; the switch
    // operations flip it themselves (hot keys reach them too), and may
    // refuse to.
    connect(item, &QAction::triggered, this, [this, item, action](bool checked) {
        // For an item that was off, Qt reports true, this line puts it back to off, and the
        // operation then turns it on. setChecked does not emit triggered, so this handler is not
        // entered again.
        item->setChecked(!checked);
        (this->*action)();
    });
    return item;
}

void StatusBarLogic::createMenu()
{
    m_rightClickMenu = std::make_unique<QMenu>();
    m_rightClickMenu->setObjectName(QStringLiteral("StatusBarLogic.rightClickMenu"));
    // Without this filter the shortcuts would be shown in the menu but do nothing while it is
    // open.
    m_rightClickMenu->installEventFilter(this);
    const auto dialog = [this](const char* titleKey, DialogItem item, QChar keyEquivalent = {}) {
        QAction* action = addItem(titleKey, nullptr, keyEquivalent);
        // Enabled once its dialog is given (setDialogFactory).
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, item] { openDialog(item); });
        // The array is indexed by the enum's value, so each DialogItem needs one call of this
        // lambda; setDialogFactory uses the entry without a null check.
        m_dialogItems[size_t(item)] = action;
    };

    addItem("menu.clear-all-history", &StatusBarLogic::clipDataAllClear);
    m_rightClickMenu->addSeparator();
    dialog("menu.multiple-selection-of-history", DialogItem::clipDataMultiSelect);
    dialog("menu.exclude-text", DialogItem::excludeText);
    dialog("menu.exclude-app", DialogItem::excludeApp);
    m_rightClickMenu->addSeparator();
    dialog("menu.text-formatting", DialogItem::textFormatting);
    dialog("menu.snippet-group", DialogItem::snippetGroup);
    dialog("menu.snippet", DialogItem::snippet);
    dialog("menu.snippet-csv", DialogItem::snippetCsv);
    m_rightClickMenu->addSeparator();
    dialog("menu.preferences", DialogItem::preferences, QLatin1Char('p'));
    m_rightClickMenu->addSeparator();
    m_menuFIFO = addSwitch("menu.fifo", &StatusBarLogic::changeFIFOMode, QLatin1Char('f'));
    m_menuLIFO = addSwitch("menu.lifo", &StatusBarLogic::changeLIFOMode, QLatin1Char('l'));
    m_rightClickMenu->addSeparator();
    // This item only carries the submenu, which buildTextFormattingMenu attaches before each
    // opening of the menu.
    m_menuTextFormatting = addItem("menu.text-formatting-automatic", nullptr);
    m_rightClickMenu->addSeparator();
    m_menuStopMonitoring = addSwitch("menu.stop-monitoring", &StatusBarLogic::switchStopMonitoring, QLatin1Char('c'));
    m_menuStopHotyKey = addSwitch("menu.stop-hotkey", &StatusBarLogic::switchStopHotKey, QLatin1Char('h'));
    m_rightClickMenu->addSeparator();
    m_menuForeground = addSwitch("menu.always-display", &StatusBarLogic::switchForeground, QLatin1Char('a'));
    m_rightClickMenu->addSeparator();
    addItem("menu.quit", &StatusBarLogic::appClose, QLatin1Char('q'));
}

bool StatusBarLogic::eventFilter(QObject* watched, QEvent* event)
{
    // Qt matches the shortcut of an action in a menu only through a menu bar
    // or a window that holds the menu; a menu popped up on its own has
    // neither, so the open menu, or its submenu when that has the keyboard,
    // looks the keys up here.
    // The event's type first: a menu being destroyed still sends events, and
    // is no QMenu any more by then.
    if (event->type() == QEvent::KeyPress
        && (watched == m_rightClickMenu.get() || watched == m_textFormattingMenu.data())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is removed because the shortcuts are built without it, and the
        // comparison needs the modifiers to be equal.
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        for (QAction* action : m_rightClickMenu->actions()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                // A disabled item still consumes its key but does nothing.
                if (action->isEnabled()) {
                    // As a click does: the menu closes, then the item acts.
                    if (m_textFormattingMenu)
                        m_textFormattingMenu->hide();
                    m_rightClickMenu->hide();
                    // Queued, so that the key event is finished before the item acts; a dialog
                    // item runs a modal window and would otherwise hold up this event until it
                    // closed.
                    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
                }
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void StatusBarLogic::clickStatusItem(QSystemTrayIcon::ActivationReason reason)
{
    // The tray stays clickable while a dialog runs modally; the dialog's
    // opener has not returned yet, so nothing may start meanwhile.
    if (QApplication::activeModalWidget())
        return;
    // Other reasons, such as a double or middle click, are ignored.
    if (reason == QSystemTrayIcon::Context) {
        m_mainView.hideWindow();
        // Rebuilt at each opening, so that rules added, renamed, moved or deleted since the last
        // time show correctly.
        buildTextFormattingMenu();
        m_rightClickMenu->popup(QCursor::pos());
    } else if (reason == QSystemTrayIcon::Trigger) {
        m_mainView.showWindow(true, true, true, false, true);
    }
}

void StatusBarLogic::buildTextFormattingMenu()
{
    auto* menu = new QMenu();
    menu->setObjectName(QStringLiteral("StatusBarLogic.textFormattingMenu"));
    menu->installEventFilter(this);
    // One rule at most is chosen: the items show as radio items.
    auto* choices = new QActionGroup(menu);
    // This item takes label number 1, and the rule at index i takes i + 2, so the first rule is
    // number 2. It carries no data, which is how textFormattingAutomatic recognises it.
    QAction* none = menu->addAction(escapedTitle(LABEL_FORMAT.arg(menuKeyLabel(1), qtTrId("text-none"))));
    none->setCheckable(true);
    choices->addAction(none);
    connect(none, &QAction::triggered, this, [this, none] { textFormattingAutomatic(none); });

    // A chosen rule that has since been deleted is dropped first, so that the check mark falls
    // back to the "none" item.
    if (m_selectedTextFormattingKey && !TextFormattingDao::shared().findByKey(*m_selectedTextFormattingKey))
        m_selectedTextFormattingKey.reset();
    none->setChecked(!m_selectedTextFormattingKey);

    const auto rules = m_services.textFormattingService.getTextFormattingList(false).toVector();
    for (size_t i = 0; i < rules.size(); ++i) {
        const TextFormatting& rule = *rules[i];
        QAction* item = menu->addAction(escapedTitle(LABEL_FORMAT.arg(menuKeyLabel(int(i) + 2), rule.name)));
        item->setCheckable(true);
        choices->addAction(item);
        item->setData(rule.key);
        // An empty optional never equals a key, so no rule is checked when none is chosen.
        item->setChecked(m_selectedTextFormattingKey == rule.key);
        connect(item, &QAction::triggered, this, [this, item] { textFormattingAutomatic(item); });
    }

    // The new submenu is attached before the old one is given up, so the item does not point to a
    // deleted menu. The old one goes through deleteLater, since it may still be handling an event.
    m_menuTextFormatting->setMenu(menu);
    if (m_textFormattingMenu)
        m_textFormattingMenu->deleteLater();
    m_textFormattingMenu = menu;
}

void StatusBarLogic::textFormattingAutomatic(const QAction* sender)
{
    // A missing sender counts as the "none" item: both give an invalid QVariant and clear the
    // choice.
    const QVariant key = sender ? sender->data() : QVariant();
    if (key.isValid())
        m_selectedTextFormattingKey = key.toString();
    else
        m_selectedTextFormattingKey.reset();
}

void StatusBarLogic::clipDataAllClear()
{
    m_services.clipBoardService.clearAllHistory();
    // A visible popup would otherwise go on showing the cleared entries.
    if (m_mainView.isWindowVisible())
        m_mainView.reloadData();
}

void StatusBarLogic::setDialogFactory(DialogItem item, DialogFactory factory)
{
    // The factory is tested before it is moved from, as its state afterwards is unspecified. An
    // empty factory disables the item again.
    m_dialogItems[size_t(item)]->setEnabled(static_cast<bool>(factory));
    m_dialogFactories[size_t(item)] = std::move(factory);
}

void StatusBarLogic::openDialog(DialogItem item)
{
    // Preferences take their own path because the "always display" switch has to be turned off
    // first.
    if (item == DialogItem::preferences) {
        showPreferencesWindow();
        return;
    }
    if (const DialogFactory& factory = m_dialogFactories[size_t(item)])
        showModalWindow(factory());
}

void StatusBarLogic::showPreferencesWindow()
{
    // switchForeground toggles, so calling it without this check would turn the switch on when it
    // was off.
    if (m_menuForeground->isChecked())
        switchForeground();
    if (const DialogFactory& factory = m_dialogFactories[size_t(DialogItem::preferences)])
        showModalWindow(factory());
}

// Takes ownership of the controller, which therefore lives until the modal run has returned and is
// destroyed with its dialog's end. A factory may return null, and then nothing opens.
void StatusBarLogic::showModalWindow(std::unique_ptr<ModalViewLogicBase> controller)
{
    if (!controller)
        return;
    controller->showWindow();
    // The window is asked for only after showWindow, which is the step that builds it.
    if (ModalWindow* window = controller->window())
        window->runModal(&m_services.windowActivation());
}

bool StatusBarLogic::isMonitoringStopped() const
{
    return m_menuStopMonitoring->isChecked();
}

void StatusBarLogic::switchStopMonitoring()
{
    m_menuStopMonitoring->setChecked(!m_menuStopMonitoring->isChecked());
    updateStatusIcon();
}

void StatusBarLogic::switchStopHotKey()
{
    // The new state is worked out once and given to both the check mark and the hot key service,
    // so the two agree.
    const bool stopped = !m_menuStopHotyKey->isChecked();
    m_menuStopHotyKey->setChecked(stopped);
    m_services.hotKeyService.suspension().setUserStopped(stopped);
}

void StatusBarLogic::switchForeground()
{
    const bool on = !m_menuForeground->isChecked();
    m_menuForeground->setChecked(on);
    m_mainView.setAlwaysDisplay(on);
}

void StatusBarLogic::appClose()
{
    QCoreApplication::quit();
}

// Picks the icon by precedence: stopped capture, then FIFO, then LIFO, then the default. With
// capture stopped during FIFO the stop icon shows, and resuming brings the FIFO icon back.
void StatusBarLogic::updateStatusIcon()
{
    if (m_menuStopMonitoring->isChecked())
        setIcon(ICON_STOP);
    else if (m_menuFIFO->isChecked())
        setIcon(ICON_FIFO);
    else if (m_menuLIFO->isChecked())
        setIcon(ICON_LIFO);
    else
        setDefaultIcon();
}

void StatusBarLogic::setDefaultIcon()
{
    setIcon(ICON_DEFAULT);
}

void StatusBarLogic::setIcon(const QString& name)
{
    // Only the base name is kept; the suffix is added when drawing. A state change during a
    // highlight therefore shows the new icon highlighted until the timer ends.
    m_iconName = name;
    m_statusBarItem->setIcon(iconNamed(statusIconName()));
}

QString StatusBarLogic::statusIconName() const
{
    return m_highlightTimer.isActive() ? m_iconName + HIGHLIGHTED_SUFFIX : m_iconName;
}

std::optional<QRect> StatusBarLogic::statusItemGeometry() const
{
    // Empty while no tray shows the icon, and for trays that Qt speaks to
    // over D-Bus.
    const QRect geometry = m_statusBarItem->geometry();
    if (geometry.isEmpty())
        return std::nullopt;
    // Qt takes an X11 tray icon's place in its tray for its place on the
    // screen when the tray never reports the embedding (trayer does not):
    // the X server knows where the icon's window is.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt's tray window class is internal, so it is recognised by its name. Its rectangle must
        // also equal the reported one, which singles out the window that the geometry came from.
        if (!widget->inherits("QSystemTrayIconSys") || QRect(widget->mapToGlobal(QPoint()), widget->size()) != geometry)
            continue;
        if (const std::optional<QRect> native = X11Windows().rootGeometry(widget->winId())) {
            const qreal ratio = widget->devicePixelRatioF();
            // The X server answers in device pixels and Qt works in scaled ones: at a ratio of 2,
            // a native x of 3000 becomes 1500. The size from Qt is already scaled and is kept.
            return QRect(QPoint(qRound(native->x() / ratio), qRound(native->y() / ratio)), geometry.size());
        }
    }
    return geometry;
}

void StatusBarLogic::highlightStatusBarButton()
{
    // The timer is started before the icon is drawn, because statusIconName adds the suffix only
    // while it is active. A further capture within the 100 ms restarts it and prolongs the
    // highlight.
    m_highlightTimer.start();
    m_statusBarItem->setIcon(iconNamed(statusIconName()));
}
