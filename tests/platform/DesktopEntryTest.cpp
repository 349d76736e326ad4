// Desktop entries as the excluded-application manager reads them, from
// files in a private $XDG_DATA_HOME/applications, matched against the
// identity that a window of each application would have.
#include "platform/DesktopEntry.h"
#include "platform/FrontApplication.h"
#include "platform/X11FrontApplication.h"
#include "support/QtPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

// One desktop file and what reading it must give. A case that leaves out the last two members
// expects the file to be skipped.
struct EntryCase {
    const char* name;
    const char* file; // below applications/
    QByteArray content;
    // nullopt: skipped
    std::optional<DesktopEntry> entry = std::nullopt;
    // What a window of the application carries.
    ApplicationIdentity window = {};
};

// GoogleTest calls this to describe a parameter, so a failure shows the case's name instead of the
// bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

// Puts the group header and type in front of the keys. Each key line has to bring its own line
// break.
QByteArray application(const QByteArray& keys)
{
    return "[Desktop Entry]\nType=Application\n" + keys;
}

class DesktopEntryRead : public ::testing::TestWithParam<EntryCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The environment belongs to the whole process, so the old value is kept before it is
        // replaced and TearDown puts it back for the tests that follow.
        m_oldHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_oldHome); }

    // Creates the folders in between as well, which "sub/foo.desktop" needs. The file is closed
    // when the function returns, so its content is on disk before the caller reads it.
    QString write(const char* file, const QByteArray& content)
    {
        const QString path = QDir(home.path()).filePath(u"applications/"_s + QString::fromUtf8(file));
        // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    QTemporaryDir home;

private:
    QByteArray m_oldHome;
};

TEST_P(DesktopEntryRead, GivesTheIdentifierAndNameOrSkips)
{
    const EntryCase& c = GetParam();
    const std::optional<DesktopEntry> entry = DesktopEntry::read(write(c.file, c.content));
    // Fatal, because the lines below dereference both optionals. Once the two agree, an empty
    // entry means the file was rightly skipped.
    ASSERT_EQ(entry.has_value(), c.entry.has_value());
    if (!entry)
        return;
    EXPECT_EQ(entry->identifier, c.entry->identifier);
    EXPECT_EQ(entry->name, c.entry->name);
    // Ties the two sides together: the identifier read from the file must match the window's
    // identity, as "Firefox-esr" matches the WM class "firefox-esr".
    EXPECT_TRUE(c.window.matches(entry->identifier)) << "a window of the application is matched";
}

// The identifier is StartupWMClass if that is set and not empty, otherwise the id made from the
// file's path, as "sub-foo" for sub/foo.desktop. Without a Name the program's file name stands in,
// so "/usr/bin/env --version" gives "env". The doubled backslash puts a backslash and an n into
// the file, which must be read as a line break. A missing TryExec program skips the entry even
// though its Exec program is "true".
INSTANTIATE_TEST_SUITE_P(
    Fixtures, DesktopEntryRead,
    ::testing::Values(
        EntryCase{"WithStartupWMClass", "firefox-esr.desktop",
                  application("Name=Firefox ESR\nName[de]=Firefox ESR (de)\nExec=sh -c firefox-esr %u\n"
                              "StartupWMClass=Firefox-esr\n"),
                  DesktopEntry{u"Firefox-esr"_s, u"Firefox ESR"_s}, {u"firefox-esr"_s, {}}},
        EntryCase{"WithoutStartupWMClass", "org.gnome.gedit.desktop",
                  application("Name=Text Editor\nName[fr]=Éditeur de texte\nExec=true %U\n"),
                  DesktopEntry{u"org.gnome.gedit"_s, u"Text Editor"_s},
                  {u"Gedit"_s, X11FrontApplication::normalizedDesktopFileId(u"org.gnome.gedit"_s)}},
        EntryCase{"EmptyStartupWMClass", "org.kde.kate.desktop",
                  application("Name=Kate\nExec=true -b %U\nStartupWMClass=\n"),
                  DesktopEntry{u"org.kde.kate"_s, u"Kate"_s},
                  {u"kate"_s, X11FrontApplication::normalizedDesktopFileId(u"org.kde.kate.desktop"_s)}},
        EntryCase{"InASubfolder", "sub/foo.desktop", application("Name=Foo\nExec=true\n"),
                  DesktopEntry{u"sub-foo"_s, u"Foo"_s},
                  {u"Foo"_s, X11FrontApplication::normalizedDesktopFileId(u"sub-foo"_s)}},
        EntryCase{"WithoutName", "tool.desktop", application("Exec=/usr/bin/env --version\n"),
                  DesktopEntry{u"tool"_s, u"env"_s}, {{}, u"tool"_s}},
        EntryCase{"NameOfTwoLines", "two.desktop", application("Name=Two\\nLines\nExec=true\n"),
                  DesktopEntry{u"two"_s, u"Two\nLines"_s}, {{}, u"two"_s}},
        EntryCase{"Link", "site.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org/\n"},
        EntryCase{"Broken", "broken.desktop", "this is no desktop entry\n"},
        EntryCase{"TryExecMissing", "gone.desktop",
                  application("Name=Gone\nExec=true\nTryExec=tovaly-no-such-program\n")},
        EntryCase{"ProgramMissing", "absent.desktop", application("Name=Absent\nExec=tovaly-no-such-program\n")},
        EntryCase{"NeitherNameNorExec", "empty.desktop", application("Comment=nothing to start\n")}));

// Three data folders, of which the first has no applications folder. The second must win over the
// third by its place in the list.
TEST(DesktopEntry, TheSystemFolderIsTheFirstDataFolderWithApplications)
{
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir third;
    ASSERT_TRUE(QDir(second.path()).mkpath(u"applications"_s));
    ASSERT_TRUE(QDir(third.path()).mkpath(u"applications"_s));
    const QByteArray old = qgetenv("XDG_DATA_DIRS");
    // The slash after the second folder checks that the result does not contain a doubled one.
    qputenv("XDG_DATA_DIRS", (first.path() + u':' + second.path() + u"/:"_s + third.path()).toUtf8());
    EXPECT_EQ(DesktopEntry::systemApplicationsFolder(), second.path() + u"/applications"_s);
    qputenv("XDG_DATA_DIRS", first.path().toUtf8());
    // With no applications folder in the whole list, the home folder is the fallback.
    EXPECT_EQ(DesktopEntry::systemApplicationsFolder(), QDir::homePath());
    qputenv("XDG_DATA_DIRS", old);
}

} // namespace
