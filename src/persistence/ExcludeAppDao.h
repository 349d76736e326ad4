#pragma once

#include "persistence/BaseDao.h"
#include "persistence/ExcludeApp.h"

// The data-access object of ExcludeApp; its shared instance works on the
// program's one database connection.
class ExcludeAppDao final : public BaseDao<ExcludeApp> {
public:
    using BaseDao::BaseDao;

    static ExcludeAppDao& shared();
};
