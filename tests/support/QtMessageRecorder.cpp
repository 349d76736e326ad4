/*
 * Installs a static function as Qt's message handler, which finds the living recorder through a
 * file-level pointer because a handler receives no context of its own.
 */
#include "support/QtMessageRecorder.h"

namespace {
QtMessageRecorder* s_current = nullptr;
QtMessageHandler s_previous = nullptr;
} // namespace

QtMessageRecorder::QtMessageRecorder()
{
    s_current = this;
    m_previous = qInstallMessageHandler(&QtMessageRecorder::record);
    s_previous = m_previous;
}

QtMessageRecorder::~QtMessageRecorder()
{
    // The former handler returns first, so no new message is sent to record() once the pointers
    // are cleared.
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
    s_previous = nullptr;
}

void QtMessageRecorder::record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (s_current && type != QtDebugMsg && type != QtInfoMsg)
        s_current->m_messages.append(message);
    if (s_previous)
        s_previous(type, context, message);
}
