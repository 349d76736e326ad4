#pragma once

#include "engine/AppService.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class AppDelegate;

// The program inside the test process, over every real layer of the test
// desktop, with a database folder and a keyring item of its own. Settings
// are the test's (TestSettings). Its end takes the program down and removes
// the keyring item.
class DesktopProgram final {
public:
    DesktopProgram();
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    bool isValid() const { return m_databaseFolder.isValid(); }
    // The start-up sequence; false when it failed. update: the update
    // check's options; by default it sends nothing.
    bool launch(std::optional<AppService::Options> update = std::nullopt);
    // Takes the controllers, the container and the database down, as the
    // end of a run does; launch() again restarts over the same data.
    void quit();

private:
    QTemporaryDir m_databaseFolder;
    QString m_service;
    std::unique_ptr<AppDelegate> m_delegate;
};
