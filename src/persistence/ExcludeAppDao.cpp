/*
 * Hands out the shared ExcludeAppDao, obtained from the sharedInstance template.
 */
#include "persistence/ExcludeAppDao.h"

ExcludeAppDao& ExcludeAppDao::shared()
{
    return sharedInstance<ExcludeAppDao>();
}
