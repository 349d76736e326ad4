#include "persistence/ClipBoardDao.h"

ClipBoardDao& ClipBoardDao::shared()
{
    return sharedInstance<ClipBoardDao>();
}
