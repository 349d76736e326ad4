/*
 * Hands out the shared ExcludeTextDao, obtained from the sharedInstance template.
 */
#include "persistence/ExcludeTextDao.h"

ExcludeTextDao& ExcludeTextDao::shared()
{
    return sharedInstance<ExcludeTextDao>();
}
