// The pasteboard against the real CLIPBOARD selection of the test desktop,
// with xclip as the other application.
#include "platform/QtPasteboard.h"
#include "support/QtMessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/X11TestClient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int deadlineMs = 5000;

class QtPasteboardDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Whatever an earlier test's owner did has reached us once a reader
        // has been served our own write (X events arrive in order).
        const QString marker = QStringLiteral("tovaly settle");
        pasteboard.writeString(marker);
        ASSERT_EQ(readWithXclip(), marker);
    }

    void TearDown() override
    {
        for (auto& process : m_owners) {
            process->kill();
            process->waitForFinished(deadlineMs);
        }
    }

    // Another application copies: xclip stays in the foreground and owns the
    // selection until it loses it or is killed.
    QProcess* copyWithXclip(const QByteArray& data, const QString& target = {})
    {
        auto process = std::make_unique<QProcess>();
        QStringList arguments{QStringLiteral("-selection"), QStringLiteral("clipboard"),
                              QStringLiteral("-quiet")};
        if (!target.isEmpty())
            arguments << QStringLiteral("-t") << target;
        process->start(QStringLiteral("xclip"), arguments);
        EXPECT_TRUE(process->waitForStarted(deadlineMs));
        process->write(data);
        process->closeWriteChannel();
        m_owners.push_back(std::move(process));
        return m_owners.back().get();
    }

    // Reads the clipboard as another application would. Our event loop keeps
    // running meanwhile, so that Qt can answer when the selection is ours.
    QString readWithXclip()
    {
        QProcess reader;
        reader.start(QStringLiteral("xclip"),
                     {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, deadlineMs)) {
            reader.kill();
            reader.waitForFinished();
            ADD_FAILURE() << "xclip -o did not finish";
            return {};
        }
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    bool waitForChangeAfter(qint64 count)
    {
        return QTest::qWaitFor([&] { return pasteboard.changeCount() > count; }, deadlineMs);
    }

    QtPasteboard pasteboard;

private:
    std::vector<std::unique_ptr<QProcess>> m_owners;
};

struct CopiedTextCase {
    const char* name;
    QString text;
};

void PrintTo(const CopiedTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class CopiedText : public QtPasteboardDesktopTest,
                   public ::testing::WithParamInterface<CopiedTextCase> {};

TEST_P(CopiedText, RaisesTheCountOnceAndReadsBack)
{
    const qint64 before = pasteboard.changeCount();
    copyWithXclip(GetParam().text.toUtf8());
    ASSERT_TRUE(waitForChangeAfter(before));
    EXPECT_EQ(pasteboard.string(), GetParam().text);
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, CopiedText, ::testing::Values(
    CopiedTextCase{"Ascii", QStringLiteral("plain words")},
    CopiedTextCase{"Unicode", QStringLiteral("Grüße, 東京 👋🏽 e\u0301 \u200D")},
    CopiedTextCase{"LineBreaks", QStringLiteral("line 1\r\nline 2\nline 3\r")},
    // Large enough for an incremental (INCR) transfer.
    CopiedTextCase{"OneMebibyte", QString(1 << 20, QLatin1Char('x'))}),
    [](const ::testing::TestParamInfo<CopiedTextCase>& info) { return std::string(info.param.name); });

TEST_F(QtPasteboardDesktopTest, OwnWriteRaisesTheCountExactlyOnce)
{
    const qint64 before = pasteboard.changeCount();
    const QString text = QStringLiteral("ours: ünïcödé ✓");
    const qint64 written = pasteboard.writeString(text);
    EXPECT_EQ(written, before + 1);
    EXPECT_EQ(pasteboard.changeCount(), written);

    // Once another client has read it, every notice of our write is in.
    EXPECT_EQ(readWithXclip(), text);
    EXPECT_EQ(pasteboard.changeCount(), written);
    EXPECT_EQ(pasteboard.string(), text);

    // The next copy elsewhere is a change again.
    copyWithXclip("theirs");
    ASSERT_TRUE(waitForChangeAfter(written));
    EXPECT_EQ(pasteboard.string(), QStringLiteral("theirs"));
}

TEST_F(QtPasteboardDesktopTest, OwnWriteRightAfterAnotherCopyCountsOnlyItself)
{
    copyWithXclip("theirs");
    const qint64 before = pasteboard.changeCount();
    ASSERT_TRUE(waitForChangeAfter(before));
    const qint64 written = pasteboard.writeString(QStringLiteral("ours"));
    EXPECT_EQ(readWithXclip(), QStringLiteral("ours"));
    EXPECT_EQ(pasteboard.changeCount(), written);
}

TEST_F(QtPasteboardDesktopTest, WriteThatLosesTheSelectionToAnotherClientIsNotOurs)
{
    // Qt claims the selection with the time of the last event it saw. Another
    // client that took it later, before Qt has heard of it, keeps it: Qt's
    // write is refused, yet Qt signals it as usual.
    X11TestClient other;
    ASSERT_TRUE(other.isOpen());
    ASSERT_TRUE(other.waitForServerTimeAfter(other.serverTime()));
    ASSERT_NE(other.takeClipboardAndNeverAnswer(), 0u);

    QtMessageRecorder messages;
    const qint64 written = pasteboard.writeString(QStringLiteral("ours, too late"));
    ASSERT_FALSE(messages.matching(QStringLiteral("Cannot set X11 selection owner")).isEmpty());
    // The other client's contents are a change after our write.
    EXPECT_TRUE(waitForChangeAfter(written));
}

TEST_F(QtPasteboardDesktopTest, NonTextCopyGivesNoString)
{
    const qint64 before = pasteboard.changeCount();
    copyWithXclip(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), QStringLiteral("image/png"));
    ASSERT_TRUE(waitForChangeAfter(before));
    EXPECT_EQ(pasteboard.string(), std::nullopt);
}

TEST_F(QtPasteboardDesktopTest, OwnerThatExitedLeavesNoString)
{
    const qint64 before = pasteboard.changeCount();
    QProcess* owner = copyWithXclip("soon gone");
    ASSERT_TRUE(waitForChangeAfter(before));
    ASSERT_EQ(pasteboard.string(), QStringLiteral("soon gone"));
    const qint64 beforeExit = pasteboard.changeCount();
    owner->kill();
    ASSERT_TRUE(owner->waitForFinished(deadlineMs));
    // The emptied selection is a change too.
    ASSERT_TRUE(waitForChangeAfter(beforeExit));
    EXPECT_EQ(pasteboard.string(), std::nullopt);
}

TEST_F(QtPasteboardDesktopTest, OwnerThatNeverAnswersCostsOneTimeoutOnly)
{
    X11TestClient silentOwner;
    ASSERT_TRUE(silentOwner.isOpen());
    const qint64 before = pasteboard.changeCount();
    ASSERT_NE(silentOwner.takeClipboardAndNeverAnswer(), 0u);
    ASSERT_TRUE(waitForChangeAfter(before));

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(pasteboard.string(), std::nullopt);
    // Qt gives an owner 5 s per request; a second request would double it.
    EXPECT_LT(timer.elapsed(), 9000);
}

} // namespace
