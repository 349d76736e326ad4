/*
 * Wires the snippet, paste and queue services to recording fakes and pins what their output
 * depends on: the clock, the locale, the time zone and the answers to alerts. Tests call the
 * service and then compare the recorded alerts and queue texts.
 */
#include "support/SnippetServiceHarness.h"

#include "widgets/Alerts.h"

#include <QTimeZone>

SnippetServiceHarness::SnippetServiceHarness()
{
    // The services get plain pointers to members of this harness, so they must not be used beyond
    // its life.
    pasteService.setOwnWrites(&ownWrites);
    fifoService.setStatusBar(&statusBar);
    fifoService.setMainView(&mainView);
    service.setStatusBar(&statusBar);
    service.setMainView(&mainView);

    // The status bar's switches: a switch turns its mode on (from any other
    // mode) or off, and every switch empties the queue.
    auto toggle = [this](FIFOModeTypes mode) {
        fifoService.FIFODatas.clear();
        fifoService.mode = fifoService.mode == mode ? FIFOModeTypes::none : mode;
    };
    statusBar.onChangeFIFOMode = [toggle] { toggle(FIFOModeTypes::fifo); };
    statusBar.onChangeLIFOMode = [toggle] { toggle(FIFOModeTypes::lifo); };
    statusBar.onStopFIFOMode = [this] {
        fifoService.FIFODatas.clear();
        fifoService.mode = FIFOModeTypes::none;
    };

    // With all three pinned, formatted dates come out the same on any machine and day.
    service.dateFormat().setClock(&SnippetServiceHarness::fixedNow);
    service.dateFormat().setLocaleName("en_US");
    service.dateFormat().setTimeZoneId(QStringLiteral("Asia/Tokyo"));

    alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
        // A modal alert is recorded with no window and the flag false; a sheet below has the flag
        // true and its window. Both kinds share one list, which keeps their order.
        alerts.append({spec.message, spec.critical, false, nullptr});
        return 0;
    });
    alerts::setSheetRunnerForTesting([this](QWidget* window, const AlertSpec& spec, std::function<void(int)> onAnswer) {
        alerts.append({spec.message, spec.critical, true, window});
        if (onAnswer)
            onAnswer(0);
    });
}

SnippetServiceHarness::~SnippetServiceHarness()
{
    // The runners write into this harness, so they are cleared before its list of alerts is
    // destroyed.
    alerts::setModalRunnerForTesting({});
    alerts::setSheetRunnerForTesting({});
}

QDateTime SnippetServiceHarness::fixedNow()
{
    // Tokyo is nine hours ahead of UTC, where this moment is 23:05:09.123 on 1 January, so a wrong
    // zone shows in the day as well as the hour. The single-digit parts show whether a format pads
    // with zeros.
    return QDateTime(QDate(2025, 1, 2), QTime(8, 5, 9, 123), QTimeZone("Asia/Tokyo"));
}

QStringList SnippetServiceHarness::alertMessages() const
{
    QStringList messages;
    for (const Alert& alert : alerts)
        messages.append(alert.message);
    return messages;
}

QStringList SnippetServiceHarness::queueTexts() const
{
    QStringList texts;
    // Texts are read in stored order and nothing is taken out, so checking the queue does not
    // change it.
    for (const FIFOData& item : fifoService.FIFODatas)
        texts.append(item.value);
    return texts;
}
