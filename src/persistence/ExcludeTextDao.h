#pragma once

#include "persistence/BaseDao.h"
#include "persistence/ExcludeText.h"

// The data-access object of ExcludeText; its shared instance works on the
// program's one database connection.
class ExcludeTextDao final : public BaseDao<ExcludeText> {
public:
    using BaseDao::BaseDao;

    static ExcludeTextDao& shared();
};
