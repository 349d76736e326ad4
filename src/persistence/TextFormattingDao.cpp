/*
 * Hands out the one formatting-rule data-access object that sharedInstance() keeps.
 */
#include "persistence/TextFormattingDao.h"

TextFormattingDao& TextFormattingDao::shared()
{
    return sharedInstance<TextFormattingDao>();
}
