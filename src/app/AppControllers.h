#pragma once

#include <memory>

class AppServices;
class MainViewLogic;
class StatusBarLogic;

// The two controllers that own the program's visible parts, made together
// by one once-initialiser after the start step: MainViewLogic (the hidden
// popup) first, then StatusBarLogic (the tray icon and its menu). Reading
// either (MainViewLogic::shared, StatusBarLogic::shared) makes both.
class AppControllers final {
public:
    // Built over AppServices::shared() on first use, and handed to its
    // services.
    static AppControllers& shared();
    static bool exists();
    // Takes both down, and back from the services; before the container
    // goes (AppDelegate).
    static void reset();

    ~AppControllers();
    AppControllers(const AppControllers&) = delete;
    AppControllers& operator=(const AppControllers&) = delete;

    MainViewLogic& mainViewLogic() const { return *m_mainViewLogic; }
    StatusBarLogic& statusBarLogic() const { return *m_statusBarLogic; }

private:
    explicit AppControllers(AppServices& services);

    AppServices& m_services;
    std::unique_ptr<MainViewLogic> m_mainViewLogic;
    std::unique_ptr<StatusBarLogic> m_statusBarLogic;
};
