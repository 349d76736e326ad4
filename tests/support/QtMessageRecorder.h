#pragma once

#include <QStringList>
#include <QtMessageHandler>

// Records Qt's warnings (and worse) while it lives, passing them on as
// before. Desktop tests use it to see X errors that Qt's connection logs
// ("XCB error") instead of failing a call. One at a time.
class QtMessageRecorder final {
public:
    QtMessageRecorder();
    ~QtMessageRecorder();
    QtMessageRecorder(const QtMessageRecorder&) = delete;
    QtMessageRecorder& operator=(const QtMessageRecorder&) = delete;

    const QStringList& messages() const { return m_messages; }
    QStringList matching(const QString& part) const { return m_messages.filter(part); }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};
