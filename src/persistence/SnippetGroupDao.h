#pragma once

#include "persistence/BaseDao.h"
#include "persistence/SnippetGroup.h"

// The data-access object of SnippetGroup; its shared instance works on the
// program's one database connection.
class SnippetGroupDao final : public BaseDao<SnippetGroup> {
public:
    using BaseDao::BaseDao;

    static SnippetGroupDao& shared();
};
