// The tovaly program itself on the test desktop, started as the user starts
// it: one running instance per user, its tray menu's quit item, and its end
// on a signal.
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseSetup.h"
#include "persistence/SharedDatabase.h"
#include "platform/SecretServiceKeychain.h"
#include "platform/SqlDatabase.h"
#include "support/DesktopInput.h"
#include "support/TovalyProcess.h"
#include "support/X11TestKeyboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kDeadline = 10000;

// Window ids stay text, as they are only counted or passed back to the X tools. No match gives an
// empty list, which a polling caller takes as "not yet".
QStringList windowsOf(qint64 pid, bool onlyVisible)
{
    QStringList arguments{QStringLiteral("search")};
    if (onlyVisible)
        arguments << QStringLiteral("--onlyvisible");
    arguments << QStringLiteral("--pid") << QString::number(pid);
    QString output;
    desktop::runTool(QStringLiteral("xdotool"), arguments, &output);
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The history the program keeps in these folders, newest first, read with
// the key it keeps in the test desktop's keyring. While the program runs, a
// reader of the write-ahead log; afterwards, the real set-up.
QStringList historyIn(const TovalyProcess::Folders& folders, bool running)
{
    const DatabaseSetupOptions defaults;
    // The default options name the keyring item, so the key is looked up where the default set-up
    // keeps it. Without a key the result is empty, just like an empty history, so a caller can go
    // on polling.
    Keychain::Lookup key = SecretServiceKeychain().findSecret(defaults.service, defaults.account);
    if (key.status != Keychain::Status::Found)
        return {};
    std::shared_ptr<SqlDatabase> database;
    if (running) {
        // Read-only, so that looking at the history does not write to a database the running
        // program is using.
        database = SqlDatabase::open(folders.databaseFile(), key.secret, SqlDatabase::Mode::ReadOnly);
    } else {
        DatabaseSetupOptions options;
        options.folder = QFileInfo(folders.databaseFile()).path();
        SecretServiceKeychain keychain;
        if (setupDatabase(keychain, options) == DatabaseSetupResult::Opened)
            database = SharedDatabase::connection();
        // The local pointer was taken before this, so the query below still has its connection.
        // The reset also runs after a failed set-up, leaving no shared connection for the next
        // call.
        SharedDatabase::reset();
    }
    if (!database)
        return {};
    QStringList texts;
    for (const auto& entry : ClipBoardDao(database).findAllSorted(u"createDate", false).toVector())
        texts.append(entry->clipData);
    return texts;
}

qint64 lockOwner(const QString& lockFile)
{
    qint64 pid = 0;
    QString hostname;
    QString appname;
    // Zero when the lock file is absent or cannot be read; no started program has that id, so
    // comparing with its pid then fails.
    return QLockFile(lockFile).getLockInfo(&pid, &hostname, &appname) ? pid : 0;
}

TEST(TovalyDesktopTest, ASecondStartLeavesQuietlyWhileTheFirstKeepsRunning)
{
    const TovalyProcess::Folders folders;
    ASSERT_TRUE(folders.isValid());
    TovalyProcess first(folders);
    first.start();
    // The second start has to wait for this window: only then is the first known to be up, and the
    // check below shows that it holds the lock by that time.
    ASSERT_TRUE(first.waitForWindow()) << first.output().toStdString();
    EXPECT_EQ(lockOwner(folders.lockFile()), first.pid());

    TovalyProcess second(folders);
    second.start();
    EXPECT_EQ(second.waitForExit(kDeadline), 0);
    EXPECT_TRUE(second.output().isEmpty()) << second.output().toStdString();

    EXPECT_TRUE(first.isRunning());
    EXPECT_EQ(lockOwner(folders.lockFile()), first.pid());
}

TEST(TovalyDesktopTest, TheLockOfARunThatCrashedGoesToTheNextRun)
{
    const TovalyProcess::Folders folders;
    ASSERT_TRUE(folders.isValid());
    {
        TovalyProcess crashed(folders);
        crashed.start();
        ASSERT_TRUE(crashed.waitForWindow()) << crashed.output().toStdString();
        // kill() sends SIGKILL, which a program cannot catch, so none of its clean-up runs. The
        // wait that follows matters too: until the process is gone, its id in the lock file would
        // still name a live owner.
        crashed.process().kill();
        ASSERT_TRUE(crashed.process().waitForFinished(kDeadline));
    }
    ASSERT_TRUE(QFile::exists(folders.lockFile())) << "a killed run leaves its lock behind";

    TovalyProcess next(folders);
    next.start();
    ASSERT_TRUE(next.waitForWindow()) << next.output().toStdString();
    EXPECT_EQ(lockOwner(folders.lockFile()), next.pid());
}

TEST(TovalyDesktopTest, QuitFromTheTrayMenuEndsTheProgram)
{
    const TovalyProcess::Folders folders;
    ASSERT_TRUE(folders.isValid());
    TovalyProcess tovaly(folders);
    tovaly.start();
    ASSERT_TRUE(tovaly.waitForWindow()) << tovaly.output().toStdString();

    // Its only window so far is the tray icon.
    const QStringList windows = windowsOf(tovaly.pid(), false);
    ASSERT_EQ(windows.size(), 1) << windows.join(QLatin1Char(' ')).toStdString();
    QString info;
    ASSERT_TRUE(desktop::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windows[0]}, &info));
    // Reads one number from xwininfo's "label:   value" lines. The sign is allowed because a
    // position can be negative; a label that is not found gives 0.
    const auto number = [&](const char* label) {
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return match.captured(1).toInt();
    };
    // Left edge plus half the width, and the same downwards: an icon at 1000 that is 24 wide is
    // clicked at 1012.
    const QPoint centre(number("Absolute upper-left X") + number("Width") / 2,
                        number("Absolute upper-left Y") + number("Height") / 2);

    ASSERT_TRUE(desktop::movePointer(centre));
    ASSERT_TRUE(desktop::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    // The tray icon already counts as one visible window, so the menu makes it two. The key is
    // pressed only after that, since the menu must be open to receive it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowsOf(tovaly.pid(), true).size() >= 2; }, kDeadline))
        << "the menu did not open";
    ASSERT_TRUE(desktop::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    EXPECT_EQ(tovaly.waitForExit(kDeadline), 0) << tovaly.output().toStdString();
    X11TestKeyboard::reset();
}

TEST(TovalyDesktopTest, AnUnreadableDatabaseShowsTheFatalAlertThenEndsWithAFailure)
{
    const TovalyProcess::Folders folders;
    ASSERT_TRUE(folders.isValid());
    // Opening a file for writing does not create its folders, and the program has not run here yet
    // to make them.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folders.databaseFile()).path()));
    QFile file(folders.databaseFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Filler that is no database; its size of 4096 is checked again at the end, to show that the
    // program did not replace or extend the file.
    file.write(QByteArray(4096, 'x'));
    file.close();

    TovalyProcess tovaly(folders);
    tovaly.start();
    // The alert is its only window: no tray icon.
    ASSERT_TRUE(tovaly.waitForWindow()) << tovaly.output().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowsOf(tovaly.pid(), true).size() == 1; }, kDeadline));
    // value(0) gives an empty string, not an out-of-range access, should the window vanish between
    // the two searches.
    const QString alert = windowsOf(tovaly.pid(), true).value(0);
    ASSERT_TRUE(desktop::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), alert}));
    ASSERT_TRUE(desktop::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_EQ(tovaly.waitForExit(kDeadline), EXIT_FAILURE) << tovaly.output().toStdString();
    // Tells a failure code that the program returned from a crash, which the exit code alone may
    // not show.
    EXPECT_EQ(tovaly.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(QFile(folders.databaseFile()).size(), 4096) << "the file is left as it was";
    // It ended the normal way, with its X connection closed in order.
    EXPECT_FALSE(tovaly.output().contains("X connection")) << tovaly.output().toStdString();
}

TEST(TovalyDesktopTest, SigtermEndsTheRunCleanlyAndTheNextStartWorks)
{
    const TovalyProcess::Folders folders;
    ASSERT_TRUE(folders.isValid());
    TovalyProcess tovaly(folders);
    tovaly.start();
    ASSERT_TRUE(tovaly.waitForWindow()) << tovaly.output().toStdString();

    const QString text = QStringLiteral("copied before the end of the session");
    QProcess xclip;
    // With -quiet xclip stays in the foreground, so this QProcess keeps hold of the program that
    // owns the clipboard and can end it later.
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
    ASSERT_TRUE(xclip.waitForStarted(kDeadline));
    xclip.write(text.toUtf8());
    // xclip reads its input to the end before it offers the text, so the channel has to be closed.
    xclip.closeWriteChannel();
    // The signal must wait until the copy is stored, or the run could end before the text reached
    // the database.
    EXPECT_TRUE(QTest::qWaitFor([&] { return historyIn(folders, true) == QStringList{text}; }, kDeadline));

    ASSERT_EQ(::kill(pid_t(tovaly.pid()), SIGTERM), 0);
    EXPECT_EQ(tovaly.waitForExit(kDeadline), 0) << tovaly.output().toStdString();
    EXPECT_EQ(tovaly.process().exitStatus(), QProcess::NormalExit);
    // SQLite removes its -wal and -shm files when the last connection closes in order, so their
    // absence shows a proper close. This is checked before historyIn() opens the database itself.
    EXPECT_FALSE(QFile::exists(folders.databaseFile() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(folders.databaseFile() + QStringLiteral("-shm")));
    EXPECT_FALSE(QFile::exists(folders.lockFile()));
    EXPECT_EQ(historyIn(folders, false), QStringList{text});
    xclip.kill();
    xclip.waitForFinished(kDeadline);

    TovalyProcess next(folders);
    next.start();
    ASSERT_TRUE(next.waitForWindow()) << next.output().toStdString();
    EXPECT_EQ(lockOwner(folders.lockFile()), next.pid());
}

TEST(TovalyDesktopTest, WithoutAnXDisplayItSaysSoAndEnds)
{
    const TovalyProcess::Folders folders;
    ASSERT_TRUE(folders.isValid());
    TovalyProcess tovaly(folders);
    QProcessEnvironment environment = folders.environment();
    environment.remove(QStringLiteral("DISPLAY"));
    // Set before start(), as a process takes its environment when it is launched.
    tovaly.setEnvironment(environment);
    tovaly.start();
    // Status 2 sets this end apart from the EXIT_FAILURE that an unreadable database gives.
    EXPECT_EQ(tovaly.waitForExit(kDeadline), 2);
    EXPECT_TRUE(tovaly.output().contains("no X display")) << tovaly.output().toStdString();
    // No lock file may stay behind, whether the run never took the lock or gave it up again.
    EXPECT_FALSE(QFile::exists(folders.lockFile()));
}

} // namespace
