/*
 * Registers itself as Qt's handler for one scheme; Qt then calls open() by name, so it must remain
 * a slot.
 */
#include "support/UrlRecorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder(const QString& scheme)
    : m_scheme(scheme)
{
    QDesktopServices::setUrlHandler(m_scheme, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(m_scheme);
}

void UrlRecorder::open(const QUrl& url)
{
    m_opened.append(url);
}
