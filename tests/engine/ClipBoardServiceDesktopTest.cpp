// The capture against the real CLIPBOARD selection of the test desktop,
// with xclip as the other application. Polls are driven by hand, each once
// the real pasteboard has seen the change, except where the service polls
// by itself on each change.
#include "engine/CaptureExclusion.h"
#include "engine/ClipBoardService.h"
#include "engine/ExcludeAppService.h"
#include "engine/ExcludeTextService.h"
#include "engine/FIFOService.h"
#include "engine/PasteService.h"
#include "engine/TextFormattingService.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/TextFormatting.h"
#include "platform/QtPasteboard.h"
#include "support/FakeFrontApplication.h"
#include "support/FakeKeyStroker.h"
#include "support/FakeMainViewPort.h"
#include "support/FakeStatusBarPort.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "support/XclipClipboard.h"

#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

constexpr int kDeadline = 5000;

class ClipBoardServiceDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isOpen());
        pasteService.setOwnWrites(&service);
        service.setStatusBar(&statusBar);
        service.setMainView(&mainView);
        // Whatever an earlier test's owner did has reached us once a reader
        // has been served our own write (X events arrive in order); the
        // write is one not to record.
        pasteService.paste(u"tovaly settle"_s, false, true, 0ms);
        ASSERT_EQ(readWithXclip(), u"tovaly settle"_s);
        service.changeClipBoard();
        ASSERT_EQ(history(), QStringList());
    }

    void copyWithXclip(const QString& text) { ASSERT_TRUE(m_owners.copy(text)); }
    static QString readWithXclip() { return XclipClipboard::read(); }

    // One tick, once the pasteboard has counted a change since the last.
    void pollAfterChange()
    {
        const qint64 seen = service.changeCount();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pasteboard.changeCount() > seen; }, kDeadline));
        service.changeClipBoard();
    }

    // Copies one text every interval, each by its own xclip, while the
    // service polls by itself.
    void copyInSuccession(const QStringList& texts, std::chrono::milliseconds interval)
    {
        service.startPolling();
        qsizetype next = 0;
        QTimer timer;
        timer.setInterval(interval);
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            if (next < texts.size())
                copyWithXclip(texts[next++]);
        });
        timer.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return next == texts.size(); }, kDeadline + int(texts.size() * interval.count())));
    }

    QStringList history() const
    {
        QStringList texts;
        for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
            texts.append(entry->clipData);
        return texts;
    }

    TemporaryDatabase database;
    TestSettings settings;
    QtPasteboard pasteboard;
    FakeFrontApplication front;
    FakeKeyStroker keyStroker;
    FakeWindowActivation activation;
    FakeStatusBarPort statusBar;
    FakeMainViewPort mainView;
    ExcludeAppService excludeApps;
    ExcludeTextService excludeTexts;
    CaptureExclusion exclusion{front, excludeApps, excludeTexts};
    TextFormattingService formatting;
    PasteService pasteService{pasteboard, keyStroker, activation};
    FIFOService fifoService{pasteService};
    ClipBoardService service{pasteboard, exclusion, formatting, fifoService, pasteService};

private:
    XclipClipboard m_owners;
};

TEST_F(ClipBoardServiceDesktopTest, ATextCopiedByAnotherApplicationIsInTheHistoryAfterOneTick)
{
    const QString text = u"copied by xclip: Grüße 東京 👋🏽\r\nline 2"_s;
    copyWithXclip(text);
    pollAfterChange();
    EXPECT_EQ(history(), QStringList{text});
    EXPECT_EQ(statusBar.count(u"highlightStatusBarButton"_s), 1);
}

TEST_F(ClipBoardServiceDesktopTest, TheAutomaticRuleRewritesTheRealClipboardOnce)
{
    const auto rule = formatting.add(u"upper"_s, 5, {}, {}, false, false, {});
    statusBar.selectedKey = rule->key;

    copyWithXclip(u"shout this"_s);
    pollAfterChange();
    EXPECT_EQ(history(), QStringList{u"SHOUT THIS"_s});
    // Another application now reads the formatted text from us...
    EXPECT_EQ(readWithXclip(), u"SHOUT THIS"_s);
    // ...and no notice of our rewrite is recorded as a copy.
    service.changeClipBoard();
    EXPECT_EQ(history(), QStringList{u"SHOUT THIS"_s});

    copyWithXclip(u"next"_s);
    pollAfterChange();
    EXPECT_EQ(history(), (QStringList{u"NEXT"_s, u"SHOUT THIS"_s}));
}

TEST_F(ClipBoardServiceDesktopTest, AQueuePasteIsNotRecordedACopyAfterItIs)
{
    pasteService.paste(u"from the queue"_s, false, true, 0ms);
    EXPECT_EQ(readWithXclip(), u"from the queue"_s);
    service.changeClipBoard();
    EXPECT_EQ(history(), QStringList());

    copyWithXclip(u"the user's copy"_s);
    pollAfterChange();
    EXPECT_EQ(history(), QStringList{u"the user's copy"_s});
}

QStringList numbered(const QString& prefix, int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts.append(prefix.arg(i));
    return texts;
}

TEST_F(ClipBoardServiceDesktopTest, FiftyCopiesATenthOfASecondApartAreAllRecordedInOrder)
{
    const QStringList copies = numbered(u"copy %1 of fifty"_s, 50);
    copyInSuccession(copies, 100ms);
    QStringList newestFirst = copies;
    std::reverse(newestFirst.begin(), newestFirst.end());
    EXPECT_TRUE(QTest::qWaitFor([&] { return history().size() == copies.size(); }, kDeadline));
    EXPECT_EQ(history(), newestFirst);
}

TEST_F(ClipBoardServiceDesktopTest, AQueueModeCopyBurstLandsInTheQueueInOrder)
{
    fifoService.mode = FIFOModeTypes::fifo;
    const QStringList copies = numbered(u"queued %1"_s, 20);
    copyInSuccession(copies, 50ms);
    const auto queued = [&] {
        QStringList values;
        for (const FIFOData& data : fifoService.FIFODatas)
            values.append(data.value);
        return values;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return queued().size() == copies.size(); }, kDeadline));
    EXPECT_EQ(queued(), copies);
}

} // namespace
