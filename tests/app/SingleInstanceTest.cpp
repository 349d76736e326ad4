/*
 * Exercises a lock file that lets one holder at a time use a folder: refusal and release, takeover
 * from a process that is gone, a folder that does not exist, and the default folder. Rival holders
 * are separate objects on the same folder within this one process.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The id of a process that has run and ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList{});
    // Zero stands for a failed start, which the caller asserts against.
    if (!process.waitForStarted(5000))
        return 0;
    // Read while the process is known to QProcess, which reports 0 once it has finished.
    const qint64 pid = process.processId();
    EXPECT_TRUE(process.waitForFinished(5000));
    return pid;
}

TEST(SingleInstanceTest, TheFirstHoldsTheLockAndASecondIsRefusedUntilItIsReleased)
{
    QTemporaryDir folder;
    auto first = std::make_unique<SingleInstance>(folder.path());
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->tryAcquire()); // asking again keeps it
    EXPECT_TRUE(QFile::exists(first->lockFilePath()));
    EXPECT_TRUE(first->lockFilePath().startsWith(folder.path()));

    SingleInstance second(folder.path());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    // Destroying the holder releases the lock, and the object refused before can then take it.
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceTest, TakesOverTheLockOfAProcessThatEndedWithoutReleasingIt)
{
    QTemporaryDir folder;
    QString path;
    QByteArray contents;
    {
        // A lock as a crashed Tovaly leaves it: the file stays, naming a
        // process that has gone.
        SingleInstance crashed(folder.path());
        ASSERT_TRUE(crashed.tryAcquire());
        path = crashed.lockFilePath();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Read while the lock is held, because leaving the block releases it and removes the file.
        contents = file.readAll();
    }
    const qint64 gone = endedProcessId();
    ASSERT_NE(gone, 0);
    const qsizetype endOfPid = contents.indexOf('\n');
    ASSERT_GT(endOfPid, 0);
    // The process id is the file's first line. With "1234\nhost" and an ended process 987,
    // endOfPid is 4 and the result is "987\nhost": the newline and all after it stay as they were.
    contents = QByteArray::number(gone) + contents.mid(endOfPid);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    SingleInstance next(folder.path());
    EXPECT_TRUE(next.tryAcquire());
    qint64 pid = 0;
    QString hostname;
    QString appname;
    QLockFile reader(path);
    ASSERT_TRUE(reader.getLockInfo(&pid, &hostname, &appname));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
}

TEST(SingleInstanceTest, AFolderThatCannotHoldTheLockRefuses)
{
    SingleInstance nowhere(QStringLiteral("/nonexistent/tovaly-folder"));
    EXPECT_FALSE(nowhere.tryAcquire());
}

TEST(SingleInstanceTest, LivesInTheUsersRuntimeFolder)
{
    EXPECT_EQ(SingleInstance::defaultFolder(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

} // namespace
