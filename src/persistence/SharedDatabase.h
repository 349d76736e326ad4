#pragma once

#include <QtGlobal>
#include <memory>

class SqlDatabase;

// The one database connection of the program, installed by setupDatabase
// and read by the shared data-access objects. Tests install their own and
// reset it afterwards; every shared data-access object follows on its next
// use.
class SharedDatabase final {
public:
    static std::shared_ptr<SqlDatabase> connection();
    static void install(std::shared_ptr<SqlDatabase> connection);
    static void reset();
    // Rises with every install and reset.
    static quint64 generation();
};
