#pragma once

#include "persistence/BaseDao.h"
#include "persistence/Snippet.h"

// The data-access object of Snippet; its shared instance works on the
// program's one database connection.
class SnippetDao final : public BaseDao<Snippet> {
public:
    using BaseDao::BaseDao;

    static SnippetDao& shared();
};
