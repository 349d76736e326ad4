/*
 * Runs CSV export and import through a SnippetService on an open SQL database and temporary files,
 * then compares stored rows, registered hot keys and alerts with the expected ones. A test
 * typically fills the store with add(), calls writeCsvFile() or an import helper, and reads the
 * outcome back with stored(), groupNames() and registeredSnippetHotKeys(). The harness h holds the
 * database, service, hot-key centre and alert list that these helpers share. The import helpers
 * empty the alert list first, so a check after one of them concerns that import alone. A test that
 * needs hot keys registered before an import has to call registAll() after adding its snippets.
 */
#include "engine/CsvTextCodec.h"
#include "engine/SnippetService.h"
#include "persistence/HotKeyArchive.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "platform/SqlDatabase.h"
#include "support/GTestPrinters.h"
#include "support/SnippetServiceHarness.h"
#include "support/SourceFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The names follow a PC keyboard, the values the Mac-style constants: Ctrl is Command and Super is
// Control. In the expected texts ⌘ therefore means Ctrl, ⌥ Alt, ⇧ Shift and ⌃ Super, so Ctrl | Alt
// with K reads "⌥⌘ K".
constexpr quint32 Ctrl = HotKeyCombination::Command;
constexpr quint32 Alt = HotKeyCombination::Option;
constexpr quint32 Shift = HotKeyCombination::Shift;
constexpr quint32 Super = HotKeyCombination::Control;

// The factory's result is dereferenced without a check, so key and modifiers must form a pair it
// accepts. Rejected combinations are tested through CSV text instead.
HotKeyCombination withKey(int key, quint32 modifiers)
{
    return *HotKeyCombination::withKey(key, modifiers);
}

// Compared as literal English, so the tests need the English translations in place.
const QString kComplete = QStringLiteral("The snippets were imported.");
// Serves twice: as the first line an export has to write and as a valid four-column header for
// imports.
const QString kHeader = QStringLiteral("Snippet group,Snippet,Memo,Hot key\n");

// rows counts data rows with a failure, without the header. A row that is stored but loses its hot
// key counts just like a row that is skipped.
QString completeAndFail(int rows)
{
    return qtTrId("msg.snippet-csv-import-complete-and-fail").arg(rows);
}

QString dataFile(const char* name)
{
    return testsSourceFile(QStringLiteral("engine/data/") + QString::fromUtf8(name));
}

// One stored snippet as the tests compare it: group, text, memo, hot-key
// text, in export order.
using Row = QStringList;

// GoogleTest builds a new fixture object for each test, so the harness, the folder and the window
// are not carried over from one test to the next.
class SnippetCsvTest : public ::testing::Test {
protected:
    // What the user does in the file dialog: types the path and confirms.
    static void choose(QFileDialog* dialog, const QString& file)
    {
        // "fileNameEdit" is the object name of the line edit inside Qt's own widget-based dialog.
        // A native dialog has no such child, and the assertion below would then fail.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(file);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's own handling of the typed name still runs.
        static_cast<QDialog*>(dialog)->accept();
    }

    void SetUp() override
    {
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs without
        // its database or folder.
        ASSERT_TRUE(h.database.isOpen());
        ASSERT_TRUE(folder.isValid());
    }

    // Builds the name without creating anything, which lets tests name files and folders that do
    // not exist.
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        // Opened without the Text flag, here and in readFile(), so carriage returns and line feeds
        // pass through unchanged on any platform. The local QFile closes on return, so the bytes
        // are on disk before the importer opens the file.
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray readFile(const QString& name)
    {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // Reuses a group that already has this name, so repeated calls with one name build up a single
    // group, in call order. Without a hot key argument the snippet gets none.
    std::shared_ptr<Snippet> add(const QString& groupName, const QString& text, const QString& memo = QString(),
                                 std::optional<HotKeyCombination> hotKey = std::nullopt)
    {
        auto group = service().findSnippetGroup(groupName);
        if (!group)
            group = service().addSnippetGroup(groupName);
        return service().addSnippet(group->key, text, memo, hotKey);
    }

    // Every snippet as group, text, memo and hot-key text, by group and
    // snippet order.
    QList<Row> stored() const
    {
        // Rows come from walking the groups, so a group without snippets leaves no trace here;
        // groupNames() shows those.
        QList<Row> rows;
        for (const auto& group : SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector()) {
            for (const auto& s : group->snippets.results().sorted(u"sortNo", true).toVector()) {
                // A missing hot key and one that does not decode both end up as empty text and
                // cannot be told apart in a Row. A null memo also compares equal to "" in QString.
                const auto combination = s->hotkey ? HotKeyArchive::decode(*s->hotkey) : std::nullopt;
                rows.append({group->groupName, s->snippet, s->memo, combination ? combination->toText() : QString()});
            }
        }
        return rows;
    }
    QStringList groupNames() const
    {
        QStringList names;
        for (const auto& group : SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector())
            names.append(group->groupName);
        return names;
    }
    // The registered snippet hot keys as text, keyed by snippet text.
    QMap<QString, QString> registeredSnippetHotKeys() const
    {
        // Asks the centre what is registered, not the database what is stored, so a stored but
        // unregistered hot key is left out. Snippets with equal text would share one entry, so
        // tests using this keep their texts distinct. QMap sorts its keys, which fixes the order
        // of keys().
        QMap<QString, QString> result;
        for (const auto& s : SnippetDao::shared().findAll().toVector()) {
            if (const auto hotKey = h.center.registered(s->key))
                result.insert(s->snippet, hotKey->combination.toText());
        }
        return result;
    }
    // Hands the path straight to the service, past the file dialog. Clearing the alerts also
    // removes those of an earlier export in the same test.
    void import(const QString& file, bool clear = false, CsvEncoding encoding = CsvEncoding::UTF8)
    {
        h.alerts.clear();
        service().readCsvFile(&window, file, clear, encoding);
    }
    // Reuses one file name, so a second call in a test overwrites the first file.
    void importText(const QString& text, bool clear = false)
    {
        import(writeFile(QStringLiteral("import.csv"), text.toUtf8()), clear);
    }
    // Makes the database refuse to store a snippet with this text.
    void refuseSnippet(const char* text)
    {
        // The text is placed between single quotes in the SQL and must not contain one itself. The
        // trigger is temporary and belongs to this connection, so it works because the service
        // stores through the same database. ABORT undoes just the failing insert and leaves
        // earlier changes of an open transaction standing.
        const QByteArray sql = QByteArray(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "Snippet" WHEN NEW."snippet" = ')")
                               + text + "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
        ASSERT_TRUE(h.database.connection()->execute(sql.constData()));
    }
    SnippetService& service() { return h.service; }

    // Members are destroyed in reverse order: the window goes first, with any dialog still
    // parented to it, while the service in h still exists.
    SnippetServiceHarness h;
    QTemporaryDir folder;
    QWidget window;
};

TEST_F(SnippetCsvTest, ExportWritesTheHeaderAndOneEscapedLinePerSnippetByGroupAndSnippetOrder)
{
    // Has no snippets and must therefore produce no line in the file.
    service().addSnippetGroup(QStringLiteral("empty"));
    const auto first = add(QStringLiteral("Work"), QStringLiteral("first in list"));
    // The text holds a comma, quotes and a line break, so it is enclosed in quotes and its own
    // quotes are doubled: a,"b" becomes "a,""b""" before the break. The memo's lone carriage
    // return is enough to need quoting too.
    add(QStringLiteral("Work"), QStringLiteral("a,\"b\"\r\nc"), QStringLiteral("memo\rwith return"),
        withKey(Qt::Key_K, Ctrl | Shift));
    add(QStringLiteral("Home"), QStringLiteral("home"), QString(), HotKeyCombination::doubledModifier(Alt));
    // Moves the snippet added first behind the second one of its group, so an export in insertion
    // order would fail the comparison.
    service().updateSnippetSortNo(first, 9);
    // A stored hot key that does not decode is written as none.
    const auto broken = add(QStringLiteral("Home"), QStringLiteral("broken hot key"));
    // Goes through the DAO because the service takes a HotKeyCombination and could not store such
    // bytes.
    ASSERT_TRUE(SnippetDao::shared().update(broken, [](const std::shared_ptr<Snippet>& s) {
        s->hotkey = QByteArray("not an archive");
        return s;
    }));

    const QString file = path(QStringLiteral("out.csv"));
    EXPECT_TRUE(service().writeCsvFile(&window, file, CsvEncoding::UTF8));
    EXPECT_TRUE(h.alerts.isEmpty());
    // Quoted line breaks keep their original form while records end in a plain line feed. Both
    // groups follow the order in which they were created, Work before Home.
    EXPECT_EQ(QString::fromUtf8(readFile(file)),
              kHeader
                  + QString::fromUtf16(u"Work,\"a,\"\"b\"\"\r\nc\",\"memo\rwith return\",⇧⌘ K\n"
                                       u"Work,first in list,,\n"
                                       u"Home,home,,⌥ double tap\n"
                                       u"Home,broken hot key,,\n"));
}

TEST_F(SnippetCsvTest, TheDefaultFileNameCarriesTheLocalTimeToTheMillisecond)
{
    // The harness has to supply a fixed clock for this: 2025-01-02, 08:05:09 and 123 milliseconds
    // give 20250102_080509123.
    EXPECT_EQ(service().defaultCsvFileName(), QStringLiteral("tovaly_snippets_20250102_080509123.csv"));
}

// One export and import with the given encoding. The name becomes part of the test's name, so it
// has to be unique in the list and use just letters, digits and underscores.
struct RoundTripCase {
    const char* name;
    CsvEncoding encoding;
    const char16_t* group;
    const char16_t* text;
    const char16_t* memo;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case is reported as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

class SnippetCsvRoundTripTest : public SnippetCsvTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SnippetCsvRoundTripTest, AnExportImportsBackIntoAnEmptiedStore)
{
    const QString group = QString::fromUtf16(GetParam().group);
    const QString text = QString::fromUtf16(GetParam().text);
    const QString memo = QString::fromUtf16(GetParam().memo);
    add(group, text, memo, withKey(Qt::Key_1, Ctrl | Super));
    // Differs from the snippet before by its final line feed alone. The two stay separate because
    // an import keeps line breaks in the text column.
    add(group, text + QStringLiteral("\n"), QString());
    // Two quotes are the hardest text to escape: doubled and enclosed they become six. F5 needs no
    // modifier, so its hot key text is " F5", which matters for the Shift_JIS count below.
    add(QStringLiteral("second group"), QStringLiteral("\"\""), QStringLiteral(","), withKey(Qt::Key_F5, 0));
    add(QStringLiteral("second group"), QStringLiteral("\r"), QStringLiteral("\r\n"));
    // A CSV file has one line per snippet, so this group cannot come back after the clearing
    // import.
    service().addSnippetGroup(QStringLiteral("empty group"));
    const bool shiftJis = GetParam().encoding == CsvEncoding::ShiftJIS;
    const QList<Row> before = stored();

    const QString file = path(QStringLiteral("round.csv"));
    // In Shift_JIS this export raises an alert of its own about replaced symbols; import()
    // discards it before the final check.
    ASSERT_TRUE(service().writeCsvFile(&window, file, GetParam().encoding));
    import(file, true, GetParam().encoding);

    QList<Row> expected = before;
    for (Row& row : expected) {
        // An import drops line breaks from group and memo but not from the text: the group
        // "two\nlines" returns as "twolines", and the memo "\r\n" as an empty one.
        row[0].remove(u'\r').remove(u'\n');
        row[2].remove(u'\r').remove(u'\n');
        // The modifier symbols are not in Shift_JIS: such hot keys are lost.
        if (shiftJis && row[3].contains(u'⌘'))
            row[3].clear();
    }
    EXPECT_EQ(stored(), expected);
    // "empty group" is missing here because the clearing removed it and no line brought it back.
    EXPECT_EQ(groupNames(), (QStringList{expected.first().at(0), "second group"}));
    // One row fails in Shift_JIS: the symbols of "⌃⌘ 1" were replaced on export, so its hot key
    // can no longer be read. " F5" has no symbol and survives. The row itself is kept either way.
    if (shiftJis)
        EXPECT_EQ(h.alertMessages(), QStringList{completeAndFail(1)});
    else
        EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SnippetCsvRoundTripTest,
    ::testing::Values(
        RoundTripCase{"utf8_tricky", CsvEncoding::UTF8, u"Grüße, \"quoted\"",
                      u"He said \"hi\", then\r\nleft.\nNext\rline ,;\t", u"memo, with\nline break"},
        RoundTripCase{"utf8_non_ascii_and_emoji", CsvEncoding::UTF8, u"日本語グループ", u"😀👍🏽 ①～ 改行\r\nです",
                      u"メモ😀"},
        RoundTripCase{"utf8_line_break_in_group", CsvEncoding::UTF8, u"two\nlines", u"x", u""},
        RoundTripCase{"shift_jis_tricky", CsvEncoding::ShiftJIS, u"定型文, \"引用\"",
                      u"①お世話に\r\nなっております。\n～\r\"よろしく\",お願いします", u"メモ, 改行\nあり"},
        RoundTripCase{"shift_jis_half_width_and_backslash", CsvEncoding::ShiftJIS, u"ﾃﾝﾌﾟﾚ", u"C:\\path ＼ ｱｲｳ",
                      u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetCsvTest, AShiftJisExportSaysHowManyCharactersItReplaced)
{
    // The emoji is two UTF-16 units but one character: it becomes a single "?" and adds one to the
    // count of 4.
    add(QStringLiteral("g"), QString::fromUtf16(u"emoji 😀 and 〜 wave"), QString(), withKey(Qt::Key_A, Ctrl | Shift));
    const QString file = path(QStringLiteral("sjis.csv"));
    // Replaced characters are no failure: the call returns true and the file is written. The user
    // is told by a sheet on the window, not by a critical alert.
    ASSERT_TRUE(service().writeCsvFile(&window, file, CsvEncoding::ShiftJIS));
    // The emoji, U+301C, and the two modifier symbols of the hot key.
    ASSERT_EQ(h.alerts.size(), 1);
    EXPECT_EQ(h.alerts.first().message, qtTrId("msg.snippet-csv-export-replaced").arg(4));
    EXPECT_TRUE(h.alerts.first().sheet);
    EXPECT_EQ(h.alerts.first().window, &window);
    EXPECT_TRUE(readFile(file).endsWith("g,emoji ? and ? wave,,?? A\n"));
}

TEST_F(SnippetCsvTest, AnExportThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    add(QStringLiteral("g"), QStringLiteral("text"));
    // The folder in this path does not exist, and the export is expected to fail rather than
    // create it.
    const QString file = path(QStringLiteral("missing folder/out.csv"));
    EXPECT_FALSE(service().writeCsvFile(&window, file, CsvEncoding::UTF8));
    ASSERT_EQ(h.alerts.size(), 1);
    EXPECT_EQ(h.alerts.first().message, qtTrId("msg.snippet-csv-export-fail"));
    EXPECT_TRUE(h.alerts.first().critical);
    EXPECT_FALSE(h.alerts.first().sheet);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SnippetCsvTest, AnExportReplacesAnOlderFileWhole)
{
    // The old content is far longer than the new, so a file overwritten in place without being
    // shortened would still end in x.
    const QString file = writeFile(QStringLiteral("old.csv"), QByteArray(10000, 'x'));
    add(QStringLiteral("g"), QStringLiteral("new"));
    ASSERT_TRUE(service().writeCsvFile(&window, file, CsvEncoding::UTF8));
    // Compared as bytes, so this also fixes that the file starts with the header itself, without a
    // byte order mark.
    EXPECT_EQ(readFile(file), (kHeader + QStringLiteral("g,new,,\n")).toUtf8());
}

TEST_F(SnippetCsvTest, TheSaveDialogIsASheetWithTheDefaultNameAndWritesTheChosenFile)
{
    add(QStringLiteral("g"), QStringLiteral("text"));
    // Returns while the dialog is still open, which is why the test can find it as a child of the
    // window and operate it.
    service().exportCsv(&window, CsvEncoding::UTF8);
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
              QStringLiteral("tovaly_snippets_20250102_080509123.csv"));

    const QString file = path(QStringLiteral("chosen.csv"));
    choose(dialog, file);
    // Read without running the event loop in between, so the file has to be complete by the time
    // accept() returns.
    EXPECT_EQ(readFile(file), (kHeader + QStringLiteral("g,text,,\n")).toUtf8());
    // qWaitFor() processes events, which gives a deferred deletion of the dialog the chance to
    // happen, for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.findChild<QFileDialog*>(); }, 5000));
}

TEST_F(SnippetCsvTest, TheOpenDialogIsASheetForOneCsvFileAndCancellingChangesNothing)
{
    const QString file = writeFile(QStringLiteral("in.csv"), (kHeader + QStringLiteral("g,imported,,\n")).toUtf8());
    // The clear switch is set here as well, so it must have no effect until a file has been
    // confirmed.
    service().importCsv(&window, true, CsvEncoding::UTF8);
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog->nameFilters().value(0).contains(QStringLiteral("*.csv")));
    dialog->reject();
    // Added after the cancelled dialog, this is the snippet that the confirmed import further down
    // has to clear.
    add(QStringLiteral("g"), QStringLiteral("kept"));
    EXPECT_TRUE(h.alerts.isEmpty());

    service().importCsv(&window, true, CsvEncoding::UTF8);
    // The rejected dialog may still be a child of the window for a while. Waiting until a single
    // visible one is left keeps findChild() from returning the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto dialogs = window.findChildren<QFileDialog*>();
        return dialogs.size() == 1 && dialogs.first()->isVisible();
    }, 5000));
    dialog = window.findChild<QFileDialog*>();
    choose(dialog, file);
    EXPECT_EQ(stored(), (QList<Row>{{"g", "imported", "", ""}}));
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

TEST_F(SnippetCsvTest, ImportsASpreadsheetsSemicolonSeparatedExportWithCrLf)
{
    import(dataFile("spreadsheet_semicolon_crlf.csv"));
    // No separator is passed in, so the importer has to find it from the file. With semicolons as
    // separators, commas are plain text, as in "Hauptstraße 1, 12345 Berlin", while a semicolon
    // inside a quoted field stays part of it.
    EXPECT_EQ(stored(), (QList<Row>{
                            {QString::fromUtf16(u"Büro"), QString::fromUtf16(u"Mit freundlichen Grüßen;\r\nAnna Schmidt"),
                             "Abschluss", QString::fromUtf16(u"⇧⌘ G")},
                            {QString::fromUtf16(u"Büro"), "Er sagte \"Hallo\", dann ging er.", "", ""},
                            {"Privat", QString::fromUtf16(u"Adresse: Hauptstraße 1, 12345 Berlin"),
                             "Notiz mit ; Semikolon", QString::fromUtf16(u"⌥ 1")},
                        }));
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

TEST_F(SnippetCsvTest, ImportsATabSeparatedFile)
{
    import(dataFile("tab_separated.csv"));
    // Semicolons in "for (;;) {" and the comma in "endless, loop" must not be taken for separators
    // in a tab-separated file.
    EXPECT_EQ(stored(), (QList<Row>{
                            {"Code", "for (;;) {", "endless, loop", ""},
                            {"Code", "two\tfields?", "one field with a tab", QString::fromUtf16(u"⌃⌘ K")},
                        }));
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

TEST_F(SnippetCsvTest, ImportsShiftJisWithTheCharactersOnlyWindowsHas)
{
    import(dataFile("shift_jis_windows.csv"), false, CsvEncoding::ShiftJIS);
    // The encoding is the caller's choice and is not detected: the same fixture read as UTF-8 is
    // one of the unreadable cases below.
    EXPECT_EQ(stored(), (QList<Row>{
                            {QString::fromUtf16(u"定型文"), QString::fromUtf16(u"①お世話になっております。"),
                             QString::fromUtf16(u"挨拶"), ""},
                            {QString::fromUtf16(u"定型文"), QString::fromUtf16(u"よろしく～お願いします,\"山田\""),
                             QString::fromUtf16(u"締め"), ""},
                            {QString::fromUtf16(u"ﾃﾝﾌﾟﾚ"), QString::fromUtf16(u"複数行の\r\nテキスト ＼ \\"), "", ""},
                        }));
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

// Files that cannot be read leave the store (and the snippets' hot keys)
// as they were, also with the clear switch set.
struct UnreadableCase {
    // Either file or bytes is set, not both. The file name "missing" is special and stands for a
    // path that is not created. The bytes are taken as a C string and so cannot contain a zero
    // byte.
    const char* name;
    const char* file;     // a fixture, or null for the bytes below
    const char* bytes;
    CsvEncoding encoding;
};

void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.name;
}

class SnippetCsvUnreadableTest : public SnippetCsvTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SnippetCsvUnreadableTest, ShowsTheReadFailureAndChangesNothing)
{
    add(QStringLiteral("g"), QStringLiteral("kept"), QStringLiteral("memo"), withKey(Qt::Key_K, Ctrl | Alt));
    // Registers the hot key first; otherwise the final check could not show that a failed import
    // leaves it registered.
    h.hotKeyService.registAll();
    const QList<Row> before = stored();
    const QString file = GetParam().file ? QString::fromUtf8(GetParam().file) == QStringLiteral("missing")
                                               ? path(QStringLiteral("missing.csv"))
                                               : dataFile(GetParam().file)
                                         : writeFile(QStringLiteral("bad.csv"), QByteArray(GetParam().bytes));
    import(file, true, GetParam().encoding);
    // A read failure is critical and not a sheet, unlike the header format error, which is
    // critical and a sheet.
    ASSERT_EQ(h.alerts.size(), 1);
    EXPECT_EQ(h.alerts.first().message, qtTrId("msg.snippet-csv-import-fail"));
    EXPECT_TRUE(h.alerts.first().critical);
    EXPECT_FALSE(h.alerts.first().sheet);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(registeredSnippetHotKeys(), (QMap<QString, QString>{{"kept", QString::fromUtf16(u"⌥⌘ K")}}));
}

// Where the bytes are given here, the header line is a valid one with four columns, so the failure
// comes from what follows. In the first case the open quote swallows the remaining lines up to the
// end of the file. In the Shift_JIS case 0x81 begins a two-byte character that 0x20 cannot
// complete.
INSTANTIATE_TEST_SUITE_P(
    Files, SnippetCsvUnreadableTest,
    ::testing::Values(
        UnreadableCase{"unterminated_quote", nullptr, "g,s,m,h\nGroup,\"never closed,,\nGroup,x,,\n", CsvEncoding::UTF8},
        UnreadableCase{"text_after_closing_quote", nullptr, "g,s,m,h\nGroup,\"closed\" tail,,\n", CsvEncoding::UTF8},
        UnreadableCase{"invalid_utf8", nullptr, "g,s,m,h\nGroup,\xff\xfe,,\n", CsvEncoding::UTF8},
        UnreadableCase{"shift_jis_read_as_utf8", "shift_jis_windows.csv", nullptr, CsvEncoding::UTF8},
        UnreadableCase{"invalid_shift_jis", nullptr, "g,s,m,h\nGroup,\x81\x20\xa0,,\n", CsvEncoding::ShiftJIS},
        UnreadableCase{"missing_file", "missing", nullptr, CsvEncoding::UTF8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetCsvTest, AHeaderWithoutExactlyFourColumnsChangesNothingEvenWithClearing)
{
    add(QStringLiteral("g"), QStringLiteral("kept"), QString(), withKey(Qt::Key_K, Ctrl | Alt));
    h.hotKeyService.registAll();
    const QList<Row> before = stored();
    // Three columns, five columns, an empty file and blank lines alone. In the first two the data
    // row has as many fields as the header, so it is the header's width that decides.
    for (const QString& text : {QStringLiteral("a,b,c\nG,x,m\n"), QStringLiteral("a,b,c,d,e\nG,x,m,,\n"),
                                QString(), QStringLiteral("\n\n")}) {
        importText(text, true);
        ASSERT_EQ(h.alerts.size(), 1) << text.toStdString();
        EXPECT_EQ(h.alerts.first().message, qtTrId("msg.snippet-csv-format-error"));
        EXPECT_TRUE(h.alerts.first().critical);
        EXPECT_TRUE(h.alerts.first().sheet);
        EXPECT_EQ(h.alerts.first().window, &window);
        // The clear switch was set, so the header has to be checked before anything is deleted.
        // The unchanged store also lets the next text start from the same state.
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(registeredSnippetHotKeys().size(), 1);
    }
}

TEST_F(SnippetCsvTest, AHeaderAloneChangesNothingButTheClearing)
{
    add(QStringLiteral("g"), QStringLiteral("kept"));
    // No data rows means no failed rows, so this counts as a complete import.
    importText(kHeader);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});

    importText(kHeader, true);
    EXPECT_TRUE(stored().isEmpty());
    // Clearing removes the groups too, not just their snippets.
    EXPECT_TRUE(groupNames().isEmpty());
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

TEST_F(SnippetCsvTest, ImportingTheSameFileAgainRewritesMemosAndHotKeysWithoutNewSnippets)
{
    // Group and text together identify a snippet, so "one" in G and "one" in H are two, while both
    // "two" rows address the same one.
    const QString file = writeFile(QStringLiteral("in.csv"),
                                   (kHeader + QString::fromUtf16(u"G,one,first memo,⌘ 1\nG,two,,⌘ 2\nG,two,,\nH,one,,\n"))
                                       .toUtf8());
    import(file);
    import(file);
    // "two" takes the hot key of its first row, then loses it to its second.
    EXPECT_EQ(stored(), (QList<Row>{{"G", "one", "first memo", QString::fromUtf16(u"⌘ 1")},
                                    {"G", "two", "", ""},
                                    {"H", "one", "", ""}}));
    EXPECT_EQ(groupNames(), (QStringList{"G", "H"}));
    // The second run meets "⌘ 1" already held by the very snippet it is writing, which must not
    // count as taken.
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

TEST_F(SnippetCsvTest, ImportedRowsJoinExistingGroupsAndSnippetsAndNewOnesGoToTheEnd)
{
    const auto existing = add(QStringLiteral("G"), QStringLiteral("existing"), QStringLiteral("old memo"),
                              withKey(Qt::Key_E, Ctrl | Shift));
    // The empty fourth field takes the old hot key away and does not mean "leave as it is". "New"
    // comes first in the file but is created behind the existing G, and its two rows need not be
    // adjacent.
    importText(kHeader + QStringLiteral("New,a,,\nG,existing,new memo,\nG,added,,\nNew,b,,\n"));
    EXPECT_EQ(stored(), (QList<Row>{{"G", "existing", "new memo", ""},
                                    {"G", "added", "", ""},
                                    {"New", "a", "", ""},
                                    {"New", "b", "", ""}}));
    // stored() finds snippets through their groups; counting them in the DAO as well would reveal
    // one that belongs to no listed group.
    EXPECT_EQ(SnippetDao::shared().findAll().count(), 4);
    EXPECT_TRUE(SnippetDao::shared().findByKey(existing->key)); // the same snippet, rewritten
}

TEST_F(SnippetCsvTest, BadRowsAreSkippedAndCountedLineBreaksDroppedBlanksKept)
{
    // The first four rows fail: no group, no text, three fields and five fields. The other two
    // have exactly four fields and are stored.
    importText(kHeader
               + QStringLiteral(",no group,,\n"
                                "G,,no text,\n"
                                "G,three fields,\n"
                                "G,five,fields,,\n"
                                "\"line\nbreak\",\"text\nkept\",\"memo\r\nflat\",\n"
                                " G , padded ,  ,\n"));
    // Spaces are not trimmed, so " G " is a group name of its own and the memo of two spaces is
    // kept as it is.
    EXPECT_EQ(stored(), (QList<Row>{{"linebreak", "text\nkept", "memoflat", ""}, {" G ", " padded ", "  ", ""}}));
    EXPECT_EQ(h.alertMessages(), QStringList{completeAndFail(4)});
    EXPECT_TRUE(h.alerts.first().sheet);
    EXPECT_FALSE(h.alerts.first().critical);
}

TEST_F(SnippetCsvTest, OnlyLineTerminatorsAreRemovedFromGroupMemoAndHotKey)
{
    // The line terminators of the formatting rules: not VT and FF.
    importText(kHeader
               + QString::fromUtf16(u"\"a\vb\u2028c\",\"text\u0085kept\",\"m\fn\u2029o\u0085p\",\"⌥⌘\u2028 K\"\n"));
    // U+2028, U+2029 and U+0085 go from the group, memo and hot key, while the text keeps its
    // U+0085. The hot key is cleaned before it is read: "⌥⌘", U+2028 and " K" join to a valid "⌥⌘
    // K".
    EXPECT_EQ(stored(), (QList<Row>{{QString::fromUtf16(u"a\vbc"), QString::fromUtf16(u"text\u0085kept"),
                                     QString::fromUtf16(u"m\fnop"), QString::fromUtf16(u"⌥⌘ K")}}));
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
}

TEST_F(SnippetCsvTest, HotKeysThatWouldTakeATypingKeyAwayAreDroppedAndTheRowsKept)
{
    // Shift alone does not make a letter or digit acceptable, but Ctrl or Super does, and function
    // keys need no modifier at all. Escape is dropped even with Ctrl.
    importText(kHeader
               + QString::fromUtf16(u"G,letter,, A\n"
                                    u"G,shifted letter,,⇧ A\n"
                                    u"G,shifted digit,,⇧ 1\n"
                                    u"G,space bar,,  \n"
                                    u"G,escape,,⌘ ESC\n"
                                    u"G,ctrl space,,⌘ SPACE\n"
                                    u"G,function key,, F5\n"
                                    u"G,shifted function key,,⇧ F6\n"
                                    u"G,super letter,,⌃ A\n"
                                    u"G,shift double tap,,⇧ double tap\n"));
    EXPECT_EQ(stored(), (QList<Row>{{"G", "letter", "", ""},
                                    {"G", "shifted letter", "", ""},
                                    {"G", "shifted digit", "", ""},
                                    {"G", "space bar", "", ""},
                                    {"G", "escape", "", ""},
                                    {"G", "ctrl space", "", QString::fromUtf16(u"⌘ SPACE")},
                                    {"G", "function key", "", " F5"},
                                    {"G", "shifted function key", "", QString::fromUtf16(u"⇧ F6")},
                                    {"G", "super letter", "", QString::fromUtf16(u"⌃ A")},
                                    {"G", "shift double tap", "", QString::fromUtf16(u"⇧ double tap")}}));
    // The first five rows lose their hot keys and are counted, although their snippets are stored.
    EXPECT_EQ(h.alertMessages(), QStringList{completeAndFail(5)});
    // In alphabetical order, as the map sorts its keys, not in the order of the file.
    EXPECT_EQ(registeredSnippetHotKeys().keys(),
              (QStringList{"ctrl space", "function key", "shift double tap", "shifted function key", "super letter"}));
}

TEST_F(SnippetCsvTest, HotKeysThatCannotBeReadOrAreTakenAreDroppedAndTheRowsKept)
{
    // registAll() is not called here, so the clash with this hot key has to be noticed without the
    // test having registered it.
    add(QStringLiteral("Mine"), QStringLiteral("holder"), QString(), withKey(Qt::Key_H, Ctrl | Alt));
    const auto refused = withKey(Qt::Key_R, Ctrl | Alt);
    h.center.refuse(refused); // another program holds it
    importText(kHeader
               + QString::fromUtf16(u"G,main screen,,⌘ double tap\n"   // the popup's default
                                    u"G,paste,,⌘ V\n"                  // the paste keystroke
                                    u"G,other snippet's,,⌥⌘ H\n"       // the holder's
                                    u"G,first,,⇧⌘ F\n"
                                    u"G,second,,⇧⌘ F\n"                // taken by the row before
                                    u"G,unreadable,,Ctrl+F\n"
                                    u"G,held elsewhere,,⌥⌘ R\n"
                                    u"G,double tap wins,,⇧ double tap extra\n"
                                    u"G,refused by the type,,double tap\n" // no failure
                                    u"G,holder,,\n"                     // not in group Mine: a new snippet
                                    u"G,fine,,⌃⌥ F\n"));
    EXPECT_EQ(stored(), (QList<Row>{{"Mine", "holder", "", QString::fromUtf16(u"⌥⌘ H")},
                                    {"G", "main screen", "", ""},
                                    {"G", "paste", "", ""},
                                    {"G", "other snippet's", "", ""},
                                    {"G", "first", "", QString::fromUtf16(u"⇧⌘ F")},
                                    {"G", "second", "", ""},
                                    {"G", "unreadable", "", ""},
                                    {"G", "held elsewhere", "", ""},
                                    {"G", "double tap wins", "", QString::fromUtf16(u"⇧ double tap")},
                                    {"G", "refused by the type", "", ""},
                                    {"G", "holder", "", ""},
                                    {"G", "fine", "", QString::fromUtf16(u"⌃⌥ F")}}));
    // Six hot keys are dropped with a failure: main screen, paste, other snippet's, second,
    // unreadable and held elsewhere. "⇧ double tap extra" is read as a double tap despite its
    // tail, and a double tap without a modifier yields no hot key but is not counted.
    EXPECT_EQ(h.alertMessages(), QStringList{completeAndFail(6)});
}

TEST_F(SnippetCsvTest, HotKeysAreTakenAwayDuringTheImportAndRegisteredAgainAfterIt)
{
    const auto kept = add(QStringLiteral("G"), QStringLiteral("kept"), QString(), withKey(Qt::Key_K, Ctrl | Alt));
    const auto changed = add(QStringLiteral("G"), QStringLiteral("changed"), QString(), withKey(Qt::Key_C, Ctrl | Alt));
    h.hotKeyService.registAll();
    // Taken after registAll(), so the difference further down covers just what the import
    // registers.
    int registrationsBefore = h.center.registerCalls();

    // The row's check must not find the snippet's own old hot key taken,
    // nor "kept"'s registration in the centre.
    importText(kHeader + QString::fromUtf16(u"G,changed,,⌥⌘ X\nG,new,,⌃⌘ N\nG,kept,,⌥⌘ K\n"));
    EXPECT_EQ(h.alertMessages(), QStringList{kComplete});
    EXPECT_EQ(registeredSnippetHotKeys(), (QMap<QString, QString>{{"kept", QString::fromUtf16(u"⌥⌘ K")},
                                                                  {"changed", QString::fromUtf16(u"⌥⌘ X")},
                                                                  {"new", QString::fromUtf16(u"⌃⌘ N")}}));
    // One registration each for kept, changed and new. Registering again after every row, or once
    // more for a snippet that did not change, would raise the number.
    EXPECT_EQ(h.center.registerCalls() - registrationsBefore, 3);
    // Looked up by the keys from before the import, which shows that both snippets were rewritten
    // in place and not replaced by new ones.
    EXPECT_TRUE(h.hotKeyService.snippetHotKeys().contains(kept->key));
    EXPECT_TRUE(h.hotKeyService.snippetHotKeys().contains(changed->key));

    // Cleared: the old snippets' hot keys are gone for good.
    importText(kHeader + QString::fromUtf16(u"G,fresh,,⌥⌘ K\n"), true);
    EXPECT_EQ(registeredSnippetHotKeys(), (QMap<QString, QString>{{"fresh", QString::fromUtf16(u"⌥⌘ K")}}));
    EXPECT_EQ(h.hotKeyService.snippetHotKeys().size(), 1);
}

TEST_F(SnippetCsvTest, ARowTheDatabaseRefusesIsCountedAndTheImportGoesOn)
{
    refuseSnippet("refused");
    importText(kHeader + QString::fromUtf16(u"G,before,,⌥⌘ B\nG,refused,,⌥⌘ R\nG,after,,⌥⌘ A\n"));
    // The rows on both sides of the refused one are stored, so its failure neither undoes earlier
    // rows nor stops later ones.
    EXPECT_EQ(stored(), (QList<Row>{{"G", "before", "", QString::fromUtf16(u"⌥⌘ B")},
                                    {"G", "after", "", QString::fromUtf16(u"⌥⌘ A")}}));
    // The hot key of the refused row must not be registered, as there is no snippet it could
    // insert.
    EXPECT_EQ(registeredSnippetHotKeys().size(), 2);
    EXPECT_EQ(h.alertMessages(), QStringList{completeAndFail(1)});
}

TEST_F(SnippetCsvTest, AClearingTheDatabaseRefusesImportsNothing)
{
    add(QStringLiteral("G"), QStringLiteral("kept"), QString(), withKey(Qt::Key_K, Ctrl | Alt));
    h.hotKeyService.registAll();
    // Deleting any group now aborts, which makes the clearing fail.
    ASSERT_TRUE(h.database.connection()->execute(
        R"(CREATE TEMP TRIGGER keep BEFORE DELETE ON "SnippetGroup" BEGIN SELECT RAISE(ABORT, 'kept'); END)"));
    importText(kHeader + QStringLiteral("G,new,,\n"), true);
    // The snippet is still there with its hot key, so a failed clearing leaves nothing half
    // deleted, and "new" was not added.
    EXPECT_EQ(stored(), (QList<Row>{{"G", "kept", "", QString::fromUtf16(u"⌥⌘ K")}}));
    EXPECT_EQ(registeredSnippetHotKeys().size(), 1);
    ASSERT_EQ(h.alerts.size(), 1);
    EXPECT_EQ(h.alerts.first().message, qtTrId("msg.snippet-csv-clear-fail"));
}

TEST_F(SnippetCsvTest, TheHeaderTextsNeedNoEscaping)
{
    for (const char* key : {"snippet-group", "snippet", "snippet-memo", "hotkey"}) {
        const QString text = qtTrId(key);
        // qtTrId() returns the id itself when it finds no translation, so a difference shows that
        // the text exists.
        EXPECT_NE(text, QString::fromLatin1(key));
        // Escaping changes a text that needs quotes, so an unchanged result means the header can
        // be written as it is.
        EXPECT_EQ(SnippetService::escapeCsvField(text), text);
        // Semicolon and tab are the other separators an import accepts; a header without them
        // leaves the comma as the one candidate.
        EXPECT_FALSE(text.contains(u';') || text.contains(u'\t'));
    }
}

} // namespace
