/*
 * Keeps the first lookup's result, so a call before installStringTable would keep the bare key.
 */
#include "common/LocalisedConstant.h"

#include <QCoreApplication>

const QString& LocalisedConstant::text() const
{
    if (!m_text)
        m_text = qtTrId(m_key);
    return *m_text;
}
