#include "persistence/SharedDatabase.h"

#include "platform/SqlDatabase.h"

namespace {

struct State {
    std::shared_ptr<SqlDatabase> connection;
    quint64 generation = 0;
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
    state().connection = std::move(connection);
    ++state().generation;
}

void SharedDatabase::reset()
{
    install(nullptr);
}

quint64 SharedDatabase::generation()
{
    return state().generation;
}
