/*
 * Builds the services and the popup on the fake platform and routes alerts into two lists, so that
 * preferences code can ask its questions without blocking. Test data is written to and read from
 * the shared ClipBoardDao directly, not through the window.
 */
#include "support/PreferencesHarness.h"

#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"

#include <QDateTime>

PreferencesHarness::PreferencesHarness(std::optional<AppService::Options> update)
{
    AppServices::Configuration configuration = platform.configuration();
    // The options must be replaced before the configuration is moved into the container.
    if (update)
        configuration.appService = std::move(update);
    services = std::make_unique<AppServices>(std::move(configuration));
    popup = std::make_unique<PPWindow>(platform.windowActivation);
    alerts::setSheetRunnerForTesting([this](QWidget*, const AlertSpec& spec, std::function<void(int)> onAnswer) {
        sheets.append(spec.message);
        // The answer is given before the sheet call returns, so the caller's callback runs inside
        // the call that asked.
        if (onAnswer)
            onAnswer(0);
    });
    alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
        modalAlerts.append(spec.message);
        return 0;
    });
}

PreferencesHarness::~PreferencesHarness()
{
    // The runners capture this harness and are not tied to its lifetime, so they are cleared
    // before anything they record into goes.
    alerts::setSheetRunnerForTesting({});
    alerts::setModalRunnerForTesting({});
    popup.reset();
    services.reset();
}

// The controller is built on the harness's services and popup, so the caller must let it go before
// the harness.
std::unique_ptr<PreferencesViewLogic> PreferencesHarness::openWindow()
{
    auto logic = std::make_unique<PreferencesViewLogic>(*services, popup.get());
    logic->showWindow();
    return logic;
}

void PreferencesHarness::addHistory(const QStringList& texts)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    // A fixed start makes the order independent of the clock: the first text gets 08:00:00, the
    // third 08:00:02. Each call begins again at 08:00:00.
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    dao.write([&] {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            auto entry = std::make_shared<ClipBoard>();
            entry->clipData = texts.at(i);
            entry->createDate = start.addSecs(i);
            dao.add(entry);
        }
    });
}

QStringList PreferencesHarness::history()
{
    QStringList texts;
    for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
        texts.append(entry->clipData);
    return texts;
}
