#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QtGlobal>

// The window of another application that takes pastes in desktop tests: a
// process of its own (support/helpers/PasteTargetWindow.cpp) with one text
// field, whose text it reports. Waiting functions run Qt's event loop with
// a deadline.
class PasteTarget final {
public:
    PasteTarget() = default;
    ~PasteTarget(); // ends the process and waits for it
    PasteTarget(const PasteTarget&) = delete;
    PasteTarget& operator=(const PasteTarget&) = delete;

    // Starts it and waits until its window is shown; false, with the reason
    // in *error, when that fails.
    bool start(QString* error);
    // Its top-level X window; 0 before start().
    quint64 windowId() const { return m_window; }
    // The text field's text, as last reported.
    QString text();
    bool waitForText(const QString& expected, int timeoutMs = 5000);

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    quint64 m_window = 0;
    QString m_text;
};
