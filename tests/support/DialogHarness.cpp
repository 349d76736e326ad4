/*
 * Puts recording runners in place of the alert display, so that dialog code runs on without a
 * user. The runners capture this harness, and the destructor therefore replaces them with empty
 * functions. The remaining methods read or prepare the state around the dialogs: the shared
 * database, the fake hot-key centre and the count of open dialogs.
 */
#include "support/DialogHarness.h"

#include "engine/AppServices.h"
#include "persistence/Settings.h"
#include "persistence/SharedDatabase.h"
#include "platform/SqlDatabase.h"
#include "widgets/Alerts.h"

#include <functional>

DialogHarness::DialogHarness()
{
    alerts::setSheetRunnerForTesting([this](QWidget* window, const AlertSpec& spec, std::function<void(int)> onAnswer) {
        // Recorded before the answer is given, because the callback may raise a further sheet and
        // the list must keep their order.
        sheets.append({spec.message, spec.critical, window});
        if (onAnswer)
            onAnswer(answer);
    });
    alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
        modalAlerts.append(spec.message);
        return 0;
    });
}

DialogHarness::~DialogHarness()
{
    alerts::setSheetRunnerForTesting({});
    alerts::setModalRunnerForTesting({});
}

QStringList DialogHarness::sheetMessages() const
{
    QStringList messages;
    for (const Sheet& sheet : sheets)
        messages.append(sheet.message);
    return messages;
}

bool DialogHarness::refuse(const char* trigger) const
{
    // Without a connection the result is false, just as for a statement that fails; a test should
    // check it before counting on the refusal.
    const std::shared_ptr<SqlDatabase> connection = SharedDatabase::connection();
    return connection && connection->execute(trigger);
}

QStringList DialogHarness::hotKeyIdentifiers() const
{
    QStringList identifiers = fakes.platform.hotKeyCenter.identifiers();
    for (const QLatin1StringView fixed : {Settings::HOT_KEY_MAIN_SCREEN, Settings::HOT_KEY_MAIN_SCREEN_SUB_TAB,
                                          Settings::HOT_KEY_FIFO, Settings::HOT_KEY_LIFO})
        identifiers.removeAll(QString(fixed));
    // Sorting makes the result independent of the order of registration.
    identifiers.sort();
    return identifiers;
}

int DialogHarness::openDialogs() const
{
    return services().hotKeyService.suspension().openDialogs();
}
