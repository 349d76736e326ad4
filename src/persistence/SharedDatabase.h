#pragma once

#include <QtGlobal>
#include <functional>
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
    // Called with the new connection at every install and reset, so that
    // no shared data-access object keeps an old connection (and its file)
    // open. Registered once per shared instance.
    static void addFollower(std::function<void(const std::shared_ptr<SqlDatabase>&)> follower);
};
