#pragma once

#include "persistence/BaseDao.h"
#include "persistence/TextFormatting.h"

// The data-access object of TextFormatting; its shared instance works on the
// program's one database connection.
class TextFormattingDao final : public BaseDao<TextFormatting> {
public:
    using BaseDao::BaseDao;

    static TextFormattingDao& shared();
};
