#pragma once

#include "engine/AppServices.h"
#include "preferences/PreferencesView.h"
#include "preferences/PreferencesViewLogic.h"
#include "support/FakePlatform.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "widgets/Alerts.h"
#include "widgets/PPWindow.h"

#include <QStringList>
#include <QTabWidget>
#include <memory>
#include <optional>

// The preferences window over a container of fakes, a fresh encrypted
// database and settings file, and a hidden popup window. Sheets and
// application-modal alerts are recorded and answered with their first
// button.
class PreferencesHarness final {
public:
    // update: the update check's options; by default it sends nothing.
    explicit PreferencesHarness(std::optional<AppService::Options> update = std::nullopt);
    ~PreferencesHarness();
    PreferencesHarness(const PreferencesHarness&) = delete;
    PreferencesHarness& operator=(const PreferencesHarness&) = delete;

    // A new controller with its window built, as the tray's item makes it.
    std::unique_ptr<PreferencesViewLogic> openWindow();

    template <typename Tab>
    static Tab* page(const PreferencesViewLogic& logic, PreferencesView::Page page)
    {
        return qobject_cast<Tab*>(logic.contentView()->tabView()->widget(page));
    }

    // Adds history entries, the first one oldest, one second apart.
    void addHistory(const QStringList& texts);
    // The stored history, newest first.
    static QStringList history();

    TestSettings settings;
    TemporaryDatabase database;
    FakePlatform platform;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<PPWindow> popup;
    QStringList sheets;
    QStringList modalAlerts;
};
