/*
 * Sends snippets through SnippetService and checks where their text ends up. An ordinary text has
 * its date tags filled in, goes to the clipboard and is pasted by a delayed keystroke, while a
 * text that begins with the queue tag restarts the FIFO mode and fills its queue instead. The
 * fixture opens the harness and creates one group; a test then stores a text, sends it by its key
 * and reads the effects from the harness's recorders. The expected dates all belong to one fixed
 * moment, 2 January 2025 at 08:05:09.
 */
#include "engine/SnippetService.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "support/GTestPrinters.h"
#include "support/SnippetServiceHarness.h"

#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <unicode/regex.h>

namespace {

// Milliseconds. This is an upper bound and not a pause, since the wait ends as soon as its
// condition holds.
constexpr int kDeadline = 5000;

// Six item tags, of which four count. The line with noise holds two tags side by side, so a match
// has to end at the first closing tag, and the emoji takes two UTF-16 units, which would expose
// offsets counted in code points.
const QString kQueueMacro = QString::fromUtf16(
    u"<$TVL_TFIFO/>\n"
    u"<$TVL_DT>AAA</TVL_DT>\n"
    u"<$TVL_DT></TVL_DT>\n"
    u"noise <$TVL_DT>BBB</TVL_DT><$TVL_DT>😀 C</TVL_DT>\r\n"
    u"<$TVL_DT>spans\na line</TVL_DT>\n"
    u"<$TVL_DT><$TVL_HDATE>yyyy</TVL_HDATE></TVL_DT>");
const QStringList kQueueItems{"AAA", "BBB", QString::fromUtf16(u"😀 C"), "<$TVL_HDATE>yyyy</TVL_HDATE>"};

class SnippetMacrosTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use group without
    // checking it.
    void SetUp() override
    {
        ASSERT_TRUE(h.database.isOpen());
        group = service().addSnippetGroup(QStringLiteral("g"));
    }

    // Stores the text without memo or hot key. The result is dereferenced unchecked, which relies
    // on group still being stored, because addSnippet returns null for a group that is gone.
    QString snippetKey(const QString& text)
    {
        return service().addSnippet(group->key, text, QString(), std::nullopt)->key;
    }
    void setAutoPaste(bool on) { h.settings.store()->setValue(QStringLiteral("confAutoPaste"), on); }
    // Runs the event loop until the number of keystrokes equals count, and gives false when the
    // deadline passes first. The count runs from the start of the test, not from the last send.
    bool posted(int count)
    {
        return QTest::qWaitFor([&] { return h.keyStroker.posts() == count; }, kDeadline);
    }
    SnippetService& service() { return h.service; }

    // Declared before group, so it is destroyed after it and the database outlives the object that
    // came from it.
    SnippetServiceHarness h;
    std::shared_ptr<SnippetGroup> group;
};

TEST_F(SnippetMacrosTest, AKeyThatNoSnippetHasDoesNothing)
{
    // False also comes back for a snippet that was pasted, so the result alone proves nothing; the
    // empty recorders below show that nothing happened.
    EXPECT_FALSE(service().sendSnippet(QStringLiteral("no such key"), false));
    EXPECT_FALSE(service().sendSnippet(QString(), false));
    EXPECT_TRUE(h.pasteboard.writes().isEmpty());
    EXPECT_TRUE(h.statusBar.calls().isEmpty());
}

TEST_F(SnippetMacrosTest, ASentSnippetGoesToTheClipboardForTheHistoryAndIsPasted)
{
    // False means that the text was no queue macro. The test leaves the setting for automatic
    // pasting alone and relies on it being on at the start.
    EXPECT_FALSE(service().sendSnippet(snippetKey(QStringLiteral("Dated <$TVL_HDATE>yyyy-MM-dd</TVL_HDATE>!")), false));
    EXPECT_EQ(h.pasteboard.writes(), QStringList{"Dated 2025-01-02!"});
    // Not ignored: the next poll records it in the history.
    ASSERT_EQ(h.ownWrites.writes().size(), 1);
    EXPECT_FALSE(h.ownWrites.writes().first().ignoreChangeEvent);
    EXPECT_EQ(h.keyStroker.posts(), 0); // a moment later
    // The delayed keystroke needs a running event loop, which this wait supplies; until here
    // nothing has let it through.
    EXPECT_TRUE(posted(1));
    EXPECT_TRUE(h.statusBar.calls().isEmpty());
}

// The four cases cover both settings with and without reverse; pastes is true exactly when
// autoPaste and isReverse differ.
struct ReverseCase {
    const char* name;
    bool autoPaste;
    bool isReverse;
    bool pastes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ReverseCase& c, std::ostream* out)
{
    *out << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SnippetReverseTest : public SnippetMacrosTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(SnippetReverseTest, ReverseInvertsAutomaticPastingForThisSend)
{
    setAutoPaste(GetParam().autoPaste);
    service().sendSnippet(snippetKey(QStringLiteral("under test")), GetParam().isReverse);
    // A second send that always pastes, with the same delay: once its
    // keystroke has come, the first one would have come before it.
    setAutoPaste(true);
    service().sendSnippet(snippetKey(QStringLiteral("marker")), false);
    // For auto_paste_reversed the first send posts nothing and the marker posts one keystroke, so
    // 1 is expected. The setting must be read when sending: in no_auto_paste it is already on
    // again before the first delay ends.
    EXPECT_TRUE(posted(GetParam().pastes ? 2 : 1));
    // Both texts reach the clipboard in every case; the setting and the reverse flag decide about
    // the keystroke alone.
    EXPECT_EQ(h.pasteboard.writes(), (QStringList{"under test", "marker"}));
}

INSTANTIATE_TEST_SUITE_P(Settings, SnippetReverseTest,
                         ::testing::Values(ReverseCase{"auto_paste", true, false, true},
                                           ReverseCase{"auto_paste_reversed", true, true, false},
                                           ReverseCase{"no_auto_paste", false, false, false},
                                           ReverseCase{"no_auto_paste_reversed", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    const char16_t* text;
    const char16_t* expected;
};

void PrintTo(const DateCase& c, std::ostream* out)
{
    *out << c.name;
}

class SnippetDateMacroTest : public SnippetMacrosTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(SnippetDateMacroTest, ReplacesEveryDateTagInTokyoInEnglish)
{
    EXPECT_EQ(service().replaceDateMacro(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().expected));
}

// Positions must be counted in UTF-16 units: in after_emoji_and_crlf the tag starts at unit 8 but
// at code point 5. A tag closes at the first end tag, so shortest_match leaves the second one in
// the text. An unknown letter such as j yields nothing, while the rest of the format still
// applies.
INSTANTIATE_TEST_SUITE_P(
    Texts, SnippetDateMacroTest,
    ::testing::Values(
        DateCase{"year", u"<$TVL_HDATE>yyyy</TVL_HDATE>", u"2025"},
        DateCase{"in_a_sentence", u"On <$TVL_HDATE>d MMMM yyyy</TVL_HDATE>, at <$TVL_HDATE>HH:mm</TVL_HDATE>.",
                 u"On 2 January 2025, at 08:05."},
        DateCase{"empty_format", u"[<$TVL_HDATE></TVL_HDATE>]", u"[]"},
        DateCase{"identical_tags", u"<$TVL_HDATE>ss</TVL_HDATE>-<$TVL_HDATE>ss</TVL_HDATE>", u"09-09"},
        DateCase{"after_emoji_and_crlf", u"😀👍🏽\r\n<$TVL_HDATE>EEE</TVL_HDATE>\r\nend", u"😀👍🏽\r\nThu\r\nend"},
        DateCase{"shortest_match", u"<$TVL_HDATE>yyyy</TVL_HDATE></TVL_HDATE>", u"2025</TVL_HDATE>"},
        DateCase{"quoted_text", u"<$TVL_HDATE>'at' h a</TVL_HDATE>", u"at 8 AM"},
        DateCase{"no_field_letter", u"<$TVL_HDATE>yyyy-j</TVL_HDATE>", u"2025-"},
        DateCase{"line_break_inside_is_no_tag", u"<$TVL_HDATE>yyyy\n</TVL_HDATE>", u"<$TVL_HDATE>yyyy\n</TVL_HDATE>"},
        DateCase{"tag_names_are_case_sensitive", u"<$tvl_hdate>yyyy</tvl_hdate>", u"<$tvl_hdate>yyyy</tvl_hdate>"},
        DateCase{"no_tag", u"plain <TVL_HDATE>yyyy</TVL_HDATE>", u"plain <TVL_HDATE>yyyy</TVL_HDATE>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetMacrosTest, TheEditorsDateTagsAreDateTagsOfTheirKind)
{
    // Runs the editor's tag through the real replacement, so the checks pin the resulting date and
    // not the wording of the format.
    const auto text = [&](SnippetMacroType type) {
        const SnippetService::MacroTag tag = service().getMacroTag(type);
        EXPECT_FALSE(tag.replacesText);
        return service().replaceDateMacro(tag.text);
    };
    EXPECT_EQ(text(SnippetMacroType::Date_ymd_hms), QStringLiteral("2025-01-02 08:05:09"));
    EXPECT_EQ(text(SnippetMacroType::Date_ymd_day_of_week), QStringLiteral("2025-01-02 (Thu)"));
    EXPECT_EQ(text(SnippetMacroType::Date_ampm_hm), QStringLiteral("8:05 AM"));

    // The queue template begins with the queue tag, as runFifoMacro requires, and carries two
    // sample items.
    const SnippetService::MacroTag fifo = service().getMacroTag(SnippetMacroType::FIFO);
    EXPECT_TRUE(fifo.replacesText);
    EXPECT_EQ(fifo.text, QStringLiteral("<$TVL_TFIFO/>\n<$TVL_DT>AAA</TVL_DT>\n<$TVL_DT>BBB</TVL_DT>"));
}

TEST_F(SnippetMacrosTest, TheMacroListHasTheFourMacrosInOrderWithTheirNames)
{
    const auto list = service().getMacroList();
    // Fatal on purpose: the loop runs over list but also indexes keys, and a longer list would
    // read past its four entries.
    ASSERT_EQ(list.size(), 4u);
    const char* keys[] = {"macro.date-ymd-hms", "macro.date-ymd-day-of-week", "macro.date-ampm_hm", "macro.fifo"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(int(list[i].key), int(i) + 1);
        EXPECT_EQ(list[i].typeName, qtTrId(keys[i]));
        // qtTrId returns the id itself when no translation is loaded, so the comparison above
        // would pass with both sides untranslated.
        EXPECT_NE(list[i].typeName, QString::fromLatin1(keys[i])) << "no English text for " << keys[i];
    }
}

TEST_F(SnippetMacrosTest, AQueueMacroRestartsTheFifoModeAndQueuesItsItemsInsteadOfPasting)
{
    // The popup is reloaded only while it shows; the next test leaves it hidden and expects no
    // reload.
    h.mainView.visible = true;
    EXPECT_TRUE(service().sendSnippet(snippetKey(kQueueMacro), false));
    // The stop comes first even though no mode was on, which is how a restart also clears an
    // earlier queue.
    EXPECT_EQ(h.statusBar.calls(), (QStringList{"stopFIFOMode", "changeFIFOMode"}));
    EXPECT_EQ(h.fifoService.mode, FIFOModeTypes::fifo);
    // Empty items and items spanning a line are none; date tags stay.
    EXPECT_EQ(h.queueTexts(), kQueueItems);
    EXPECT_TRUE(h.pasteboard.writes().isEmpty());
    // One reload for the whole queue, not one for each of the four items.
    EXPECT_EQ(h.mainView.reloads(), 1);
}

TEST_F(SnippetMacrosTest, AQueueMacroReplacesAnyQueueAndModeThatWasOn)
{
    // Pointers to members let the same steps run once from FIFO and once from LIFO mode.
    for (const auto& on : {&StatusBarPort::changeFIFOMode, &StatusBarPort::changeLIFOMode}) {
        (h.statusBar.*on)();
        h.fifoService.add(QStringLiteral("old"));
        h.fifoService.add(QStringLiteral("older"));
        h.statusBar.clearCalls();

        EXPECT_TRUE(service().runFifoMacro(kQueueMacro));
        EXPECT_EQ(h.fifoService.mode, FIFOModeTypes::fifo);
        // Equality with the whole list also proves that the two old entries are gone.
        EXPECT_EQ(h.queueTexts(), kQueueItems);
        EXPECT_EQ(h.mainView.reloads(), 0); // the popup is hidden
        h.statusBar.stopFIFOMode();
    }
}

TEST_F(SnippetMacrosTest, AQueueMacroWithoutItemsLeavesAnEmptyFifoQueue)
{
    h.statusBar.changeLIFOMode();
    h.fifoService.add(QStringLiteral("old"));
    // The leading tag alone makes this a queue macro. The text after it holds no item, so it is
    // dropped and not pasted.
    EXPECT_TRUE(service().sendSnippet(snippetKey(QStringLiteral("<$TVL_TFIFO/>just text")), false));
    EXPECT_EQ(h.fifoService.mode, FIFOModeTypes::fifo);
    EXPECT_TRUE(h.fifoService.FIFODatas.isEmpty());
    EXPECT_TRUE(h.pasteboard.writes().isEmpty());
}

TEST_F(SnippetMacrosTest, OnlyATextThatBeginsWithTheQueueTagIsAQueueMacro)
{
    for (const QString& prefix : {QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("x")}) {
        const QString text = prefix + QStringLiteral("<$TVL_TFIFO/>\n<$TVL_DT>AAA</TVL_DT> <$TVL_HDATE>yyyy</TVL_HDATE>");
        EXPECT_FALSE(service().runFifoMacro(text));
        EXPECT_FALSE(service().sendSnippet(snippetKey(text), false));
        // With a character before the queue tag the text takes the ordinary path: the date tag
        // becomes 2025, while the queue and item tags stay as plain text.
        EXPECT_EQ(h.pasteboard.writes().last(), prefix + QStringLiteral("<$TVL_TFIFO/>\n<$TVL_DT>AAA</TVL_DT> 2025"));
    }
    EXPECT_FALSE(service().runFifoMacro(QStringLiteral("<$tvl_tfifo/>\n<$TVL_DT>AAA</TVL_DT>")));
    EXPECT_TRUE(h.statusBar.calls().isEmpty());
    EXPECT_TRUE(h.fifoService.FIFODatas.isEmpty());
}

TEST_F(SnippetMacrosTest, MakeRegexCompilesWithOptionsOrSaysWhyNot)
{
    QString error;
    EXPECT_FALSE(SnippetService::makeRegex(QStringLiteral("(unclosed"), 0, &error));
    EXPECT_FALSE(error.isEmpty());

    // ICU's matcher keeps a reference to its input, so input must be declared first and outlive
    // it. matches() demands that the whole input fits the pattern.
    const auto matches = [](const std::unique_ptr<icu::RegexPattern>& regex, const char16_t* text) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString input(text);
        const std::unique_ptr<icu::RegexMatcher> matcher(regex->matcher(input, status));
        // The status is tested before the matcher is used, because a failed creation leaves no
        // matcher to call.
        return U_SUCCESS(status) && matcher->matches(status);
    };
    const auto insensitive = SnippetService::makeRegex(QStringLiteral("^tvl$"), UREGEX_CASE_INSENSITIVE);
    ASSERT_TRUE(insensitive);
    EXPECT_TRUE(matches(insensitive, u"TVL"));
    EXPECT_FALSE(matches(SnippetService::makeRegex(QStringLiteral("^tvl$"), 0), u"TVL"));
}

} // namespace
