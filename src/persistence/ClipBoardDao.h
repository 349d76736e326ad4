#pragma once

#include "persistence/BaseDao.h"
#include "persistence/ClipBoard.h"

// The data-access object of ClipBoard; its shared instance works on the
// program's one database connection.
class ClipBoardDao final : public BaseDao<ClipBoard> {
public:
    using BaseDao::BaseDao;

    static ClipBoardDao& shared();
};
