#pragma once

#include "engine/AppServices.h"
#include "main_screen/MainViewLogic.h"
#include "support/FakePlatform.h"
#include "support/FakeStatusBarPort.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class SnippetGroup;

// The popup's controller over a container of fakes, a fresh database and
// settings file, attached as the real controllers are. The tray is a fake
// whose queue switches act as the real ones do.
class MainViewLogicHarness final {
public:
    MainViewLogicHarness();
    ~MainViewLogicHarness();
    MainViewLogicHarness(const MainViewLogicHarness&) = delete;
    MainViewLogicHarness& operator=(const MainViewLogicHarness&) = delete;

    // Stores history entries, the first text newest, older than any stored
    // before.
    void addHistory(const QStringList& newestFirst);
    // Entries "entry 1" (newest) to "entry <count>".
    void addHistory(int count);
    // A group at the end of the group order, with snippets in that order.
    std::shared_ptr<SnippetGroup> addGroup(const QString& name, const QStringList& snippets = {});
    // Switches the queue mode on and queues the texts, as captures would.
    void queue(FIFOModeTypes mode, const QStringList& texts);
    // Another application's copy, seen at once by the capture.
    void capture(const QString& text);
    void setSetting(const QLatin1StringView& key, const QVariant& value);
    // Selects the row of the list shown, as the pointer entering it does.
    void select(int row);
    // Forward Delete pressed in the popup.
    void pressForwardDelete();

    // The visible texts, the labels of the selected rows, of the list shown.
    QStringList shownTexts() const;
    QStringList selectedLabels() const;
    // The history's texts, newest first.
    static QStringList history();
    // The texts written to the clipboard, oldest first.
    const QStringList& pasted() const { return platform.pasteboard.writes(); }

    MainViewObsModel& model() { return logic.obsModel(); }

    TestSettings settings;
    TemporaryDatabase database;
    FakePlatform platform;
    AppServices services{platform.configuration()};
    FakeStatusBarPort statusBar;
    MainViewLogic logic{services};

private:
    QDateTime m_oldest = QDateTime::currentDateTime();
};
