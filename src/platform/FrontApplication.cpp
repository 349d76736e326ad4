/*
 * Compares an identifier with both names of an application, where a match on either one is enough.
 */
#include "platform/FrontApplication.h"

bool ApplicationIdentity::matches(const QString& identifier) const
{
    if (identifier.isEmpty())
        return false;
    return (!wmClass.isEmpty() && wmClass.compare(identifier, Qt::CaseInsensitive) == 0)
        || (!desktopFileId.isEmpty()
            && desktopFileId.compare(identifier, Qt::CaseInsensitive) == 0);
}
