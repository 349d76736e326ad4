// The counting rules of the pasteboard over Qt's in-process clipboard (the
// offscreen platform): what another application's copy does is played by
// QClipboard calls that bypass QtPasteboard.
#include "platform/QtPasteboard.h"
#include "support/QtPrinters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalBlocker>
#include <gtest/gtest.h>

namespace {

// Each test gets a new pasteboard, but the clipboard belongs to the application and keeps its
// contents from one test to the next.
class QtPasteboardTest : public ::testing::Test {
protected:
    QClipboard* clipboard = QGuiApplication::clipboard();
    QtPasteboard pasteboard;
};

TEST_F(QtPasteboardTest, OtherCopiesRaiseTheCountOnceEach)
{
    // Counts are compared with a starting value, so the tests depend on the steps and not on
    // absolute numbers.
    const qint64 start = pasteboard.changeCount();
    clipboard->setText(QStringLiteral("first"));
    EXPECT_EQ(pasteboard.changeCount(), start + 1);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("first"));
    clipboard->setText(QStringLiteral("first"));
    EXPECT_EQ(pasteboard.changeCount(), start + 2); // the same text again is a change
}

TEST_F(QtPasteboardTest, OwnWriteRaisesTheCountExactlyOnceAndReadsBack)
{
    const qint64 start = pasteboard.changeCount();
    const qint64 written = pasteboard.writeString(QStringLiteral("ours ✓"));
    EXPECT_EQ(written, start + 1);
    EXPECT_EQ(pasteboard.changeCount(), written);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("ours ✓"));
    // Read past the pasteboard, to show that the text really reached Qt's clipboard.
    EXPECT_EQ(clipboard->text(), QStringLiteral("ours ✓"));
}

TEST_F(QtPasteboardTest, LateOrRepeatedSignalsOfOwnWriteAreNoChange)
{
    const qint64 written = pasteboard.writeString(QStringLiteral("ours"));
    // What a late notice from the X server looks like: changed() again while
    // our data is still on the clipboard.
    Q_EMIT clipboard->changed(QClipboard::Clipboard);
    // Twice, so that ignoring just one extra signal after a write would not be enough.
    Q_EMIT clipboard->changed(QClipboard::Clipboard);
    EXPECT_EQ(pasteboard.changeCount(), written);

    // Ignoring signals must end as soon as the data is no longer ours, or this copy would be
    // missed.
    clipboard->setText(QStringLiteral("theirs"));
    EXPECT_EQ(pasteboard.changeCount(), written + 1);
}

TEST_F(QtPasteboardTest, OwnWriteCountsEvenWhenQtSignalsNothing)
{
    const qint64 start = pasteboard.changeCount();
    qint64 written = 0;
    {
        // Keeps changed() from being sent during the write, so the count can only come from
        // writeString() itself. The write must stay inside this scope.
        const QSignalBlocker silence(clipboard);
        written = pasteboard.writeString(QStringLiteral("quiet"));
    }
    EXPECT_EQ(written, start + 1);
    EXPECT_EQ(pasteboard.changeCount(), written);
}

TEST_F(QtPasteboardTest, ConsecutiveOwnWritesEachGetTheirOwnCount)
{
    const qint64 first = pasteboard.writeString(QStringLiteral("one"));
    const qint64 second = pasteboard.writeString(QStringLiteral("two"));
    // The second write replaces data that is ours already and must still count as a new change.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(pasteboard.changeCount(), second);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("two"));
}

TEST_F(QtPasteboardTest, SelectionChangesAreNotCounted)
{
    const qint64 start = pasteboard.changeCount();
    // The signal is shared by all clipboard modes; only the Clipboard mode may raise the count.
    Q_EMIT clipboard->changed(QClipboard::Selection);
    Q_EMIT clipboard->changed(QClipboard::FindBuffer);
    EXPECT_EQ(pasteboard.changeCount(), start);
}

TEST_F(QtPasteboardTest, NonTextOrEmptyClipboardGivesNoString)
{
    // setMimeData() takes ownership, so the test does not delete it.
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    clipboard->setMimeData(image);
    EXPECT_EQ(pasteboard.string(), std::nullopt);

    clipboard->clear();
    EXPECT_EQ(pasteboard.string(), std::nullopt);

    // Unlike after clear(), text data is present here, only empty. The result has to be an empty
    // string and not nullopt, so callers can tell the two apart.
    clipboard->setText(QString());
    EXPECT_EQ(pasteboard.string(), QString()); // an empty text is still a text
}

TEST_F(QtPasteboardTest, TextBesideOtherFormatsIsRead)
{
    auto* mixed = new QMimeData;
    // The plain text must win: the result is "bold", without the markup of the HTML form.
    mixed->setHtml(QStringLiteral("<b>bold</b>"));
    mixed->setText(QStringLiteral("bold"));
    clipboard->setMimeData(mixed);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("bold"));
}

TEST_F(QtPasteboardTest, CountStartsAtZeroWhateverTheClipboardHolds)
{
    clipboard->setText(QStringLiteral("before us"));
    // Created after the text was set, so what was copied earlier is not counted as a change.
    QtPasteboard fresh;
    EXPECT_EQ(fresh.changeCount(), 0);
}

} // namespace
