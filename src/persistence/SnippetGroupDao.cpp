/*
 * Hands out the one group data-access object that sharedInstance() keeps.
 */
#include "persistence/SnippetGroupDao.h"

SnippetGroupDao& SnippetGroupDao::shared()
{
    return sharedInstance<SnippetGroupDao>();
}
