#pragma once

#include "support/SharedFakeServices.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppServices;
class QWidget;

// The shared services over fakes for the tests of the editors' dialogs,
// with every sheet recorded and answered with the button `answer` (0, the
// first, unless a test says otherwise), and every application-modal alert
// recorded and answered with its first button.
class DialogHarness final {
public:
    struct Sheet {
        QString message;
        bool critical = false;
        QWidget* window = nullptr;
    };

    DialogHarness();
    ~DialogHarness();
    DialogHarness(const DialogHarness&) = delete;
    DialogHarness& operator=(const DialogHarness&) = delete;

    AppServices& services() const { return fakes.services(); }
    QStringList sheetMessages() const;
    // Makes the database refuse a write: `trigger` is a TEMP TRIGGER that
    // raises, dropped again with the database.
    bool refuse(const char* trigger) const;
    // The identifiers of the snippet hot keys registered with the fake
    // centre (the fixed hot keys left out), sorted.
    QStringList hotKeyIdentifiers() const;
    // Dialogs counted in the hot-key suspension.
    int openDialogs() const;

    SharedFakeServices fakes;
    QList<Sheet> sheets;
    int answer = 0;
    QStringList modalAlerts;
};
