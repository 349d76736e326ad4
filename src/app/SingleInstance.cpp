#include "app/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
const QString LockFileName = QStringLiteral("com.morvane.Tovaly.lock");
} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : m_path(QDir(folder.isEmpty() ? defaultFolder() : folder).filePath(LockFileName))
    , m_lock(std::make_unique<QLockFile>(m_path))
{
    // Never stale by age: Tovaly runs for days. A lock is stale only when the
    // process it names has gone.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstance::tryAcquire()
{
    if (!m_held)
        m_held = m_lock->tryLock(0);
    return m_held;
}
