#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One running Tovaly per user: a lock file in the user's runtime folder
// (XDG_RUNTIME_DIR). A lock left behind by a Tovaly that crashed names a
// process that no longer runs, and is taken over.
class SingleInstance final {
public:
    // The lock in the given folder; empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock (also when it held it
    // already); false when another running process holds it or the folder
    // cannot hold a lock.
    bool tryAcquire();
    bool isHeld() const { return m_held; }
    QString lockFilePath() const { return m_path; }

    static QString defaultFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
