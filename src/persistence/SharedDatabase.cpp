/*
 * Holds the process-wide connection and the callbacks told of each change; reset() is an install
 * of null, so followers must accept a null connection.
 */
#include "persistence/SharedDatabase.h"

#include "platform/SqlDatabase.h"

#include <vector>

namespace {

struct State {
    std::shared_ptr<SqlDatabase> connection;
    std::vector<std::function<void(const std::shared_ptr<SqlDatabase>&)>> followers;
};

State& state()
{
    static State instance;
    return instance;
}

} // namespace

std::shared_ptr<SqlDatabase> SharedDatabase::connection()
{
    return state().connection;
}

void SharedDatabase::install(std::shared_ptr<SqlDatabase> connection)
{
    // Stored before the calls, so a follower that asks connection() gets the new one.
    state().connection = std::move(connection);
    for (const auto& follower : state().followers)
        follower(state().connection);
}

void SharedDatabase::reset()
{
    install(nullptr);
}

// The follower is not called for a connection already installed.
void SharedDatabase::addFollower(std::function<void(const std::shared_ptr<SqlDatabase>&)> follower)
{
    state().followers.push_back(std::move(follower));
}
