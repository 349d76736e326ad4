/*
 * Stores the text and raises the count before notifyChange(), so a handler that reads the
 * pasteboard already sees the new state.
 */
#include "support/FakePasteboard.h"

qint64 FakePasteboard::writeString(const QString& text)
{
    m_text = text;
    m_writes.append(text);
    ++m_changeCount;
    notifyChange();
    return m_changeCount;
}

void FakePasteboard::copy(const QString& text)
{
    m_text = text;
    ++m_changeCount;
    notifyChange();
}

void FakePasteboard::copyNonText()
{
    m_text.reset();
    ++m_changeCount;
    notifyChange();
}
