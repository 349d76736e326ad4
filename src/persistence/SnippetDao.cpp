/*
 * Hands out the one snippet data-access object that sharedInstance() keeps.
 */
#include "persistence/SnippetDao.h"

SnippetDao& SnippetDao::shared()
{
    return sharedInstance<SnippetDao>();
}
