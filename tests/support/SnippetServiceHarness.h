#pragma once

#include "engine/FIFOService.h"
#include "engine/HotKeyService.h"
#include "engine/PasteService.h"
#include "engine/SnippetService.h"
#include "support/FakeHotKeyCenter.h"
#include "support/FakeKeyStroker.h"
#include "support/FakeKeyboardLayout.h"
#include "support/FakeMainViewPort.h"
#include "support/FakePasteboard.h"
#include "support/FakeStatusBarPort.h"
#include "support/FakeWindowActivation.h"
#include "support/RecordingOwnWrites.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <memory>

// A snippet service over a fresh encrypted database and settings file, the
// real paste, queue and hot-key services on fake platform layers, and a
// status bar whose queue switches act as the real ones do. Dates are taken
// at a fixed moment (2 January 2025, 08:05:09.123 in Tokyo), in en_US, in
// Tokyo's time zone. Every alert is recorded and answered with OK.
class SnippetServiceHarness final {
public:
    struct Alert {
        QString message;
        bool critical = false;
        bool sheet = false;
        QWidget* window = nullptr;
    };

    SnippetServiceHarness();
    ~SnippetServiceHarness();
    SnippetServiceHarness(const SnippetServiceHarness&) = delete;
    SnippetServiceHarness& operator=(const SnippetServiceHarness&) = delete;

    static QDateTime fixedNow();

    QStringList alertMessages() const;
    QStringList queueTexts() const;

    TestSettings settings;
    TemporaryDatabase database;
    FakePasteboard pasteboard;
    FakeKeyStroker keyStroker;
    FakeWindowActivation activation;
    RecordingOwnWrites ownWrites;
    PasteService pasteService{pasteboard, keyStroker, activation};
    FIFOService fifoService{pasteService};
    FakeHotKeyCenter center;
    HotKeyService hotKeyService{center};
    FakeKeyboardLayout keyboardLayout;
    FakeStatusBarPort statusBar;
    FakeMainViewPort mainView;
    SnippetService service{pasteService, fifoService, hotKeyService, keyboardLayout};
    QList<Alert> alerts;
};
