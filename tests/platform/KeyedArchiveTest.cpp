/*
 * Tests writing one object as an NSKeyedArchiver binary property list and reading it back. Most
 * tests start from the archive of the same sample object. They parse it with libplist to check its
 * structure, or change it as a tree or as raw bytes and hand it back to the reader. Changes to
 * single members must cost only those members, while a broken frame, reference or class
 * description must make the whole read fail with nullopt. The last tests feed in other formats,
 * oversized data, truncated archives and random byte damage.
 */
#include "platform/KeyedArchive.h"
#include "support/GTestPrinters.h"

#include <QByteArray>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include <plist/plist.h>

namespace {

// The reader returns only members it is asked for by name, so a member added to sampleObject()
// must be listed here too or the round trip fails.
const QStringList SampleMembers = {QStringLiteral("key"), QStringLiteral("big"), QStringLiteral("negative"),
                                   QStringLiteral("yes"), QStringLiteral("no")};

std::optional<KeyedArchive::Object> unarchive(const QByteArray& data)
{
    return KeyedArchive::unarchive(data, SampleMembers);
}

// The values cover different encodings: a small number, 2^40, which does not fit in 32 bits, a
// negative number, and both booleans.
KeyedArchive::Object sampleObject()
{
    KeyedArchive::Object object;
    // The class chain runs from the object's own class to its base; the first entry is also
    // written as $classname.
    object.classes = {QStringLiteral("HotKeyCombination"), QStringLiteral("NSObject")};
    object.integers = {{QStringLiteral("key"), 0x56}, {QStringLiteral("big"), qint64(1) << 40},
                       {QStringLiteral("negative"), -7}};
    object.booleans = {{QStringLiteral("yes"), true}, {QStringLiteral("no"), false}};
    return object;
}

// The archive of sampleObject() as a libplist tree, to edit and write again.
struct Tree {
    // Stays null when libplist cannot parse the data, so a test can assert on it before going on.
    plist_t root = nullptr;
    explicit Tree(const QByteArray& data) { plist_from_bin(data.constData(), uint32_t(data.size()), &root); }
    // Frees the nodes put into the tree as well: plist_dict_set_item and plist_array_append_item
    // hand them over, so the tests must not free them.
    ~Tree() { plist_free(root); }
    // A copy would free the same root a second time.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // The nodes returned here and below still belong to the tree; they must not be freed and are
    // gone once an edit replaces them.
    plist_t objects() const { return plist_dict_get_item(root, "$objects"); }
    // Relies on the order the archive is written in: entry 0 is the $null text, 1 the object, 2
    // its class. The framing test follows the references instead of assuming this.
    plist_t rootObject() const { return plist_array_get_item(objects(), 1); }
    plist_t classObject() const { return plist_array_get_item(objects(), 2); }

    QByteArray binary() const
    {
        char* bytes = nullptr;
        uint32_t length = 0;
        plist_to_bin(root, &bytes, &length);
        // Copies the bytes, because the buffer belongs to libplist and is released on the next
        // line.
        QByteArray data(bytes, qsizetype(length));
        plist_to_bin_free(bytes);
        return data;
    }
};

// Gives a placeholder for a missing node or one of another type, so that a wrong archive shows up
// as a failed comparison with a readable text.
QString stringAt(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return QStringLiteral("<not a string>");
    char* value = nullptr;
    plist_get_string_val(node, &value);
    const QString text = QString::fromUtf8(value);
    // libplist allocates the text for the caller, who has to free it.
    free(value);
    return text;
}

uint64_t uidAt(plist_t node)
{
    // The default is the largest 64-bit number. It stays in place for a missing node or one of
    // another type, and then fails the callers' check against the array size.
    uint64_t value = ~uint64_t(0);
    if (node && plist_get_node_type(node) == PLIST_UID)
        plist_get_uid_val(node, &value);
    return value;
}

// Follows the references as a reader has to: $top names the root by its index in $objects, and the
// root's $class names the class description in the same way.
TEST(KeyedArchive, WritesKeyedArchiveFraming)
{
    const QByteArray data = KeyedArchive::archive(sampleObject());
    ASSERT_TRUE(data.startsWith("bplist00"));
    Tree tree(data);
    ASSERT_NE(tree.root, nullptr);

    EXPECT_EQ(stringAt(plist_dict_get_item(tree.root, "$archiver")), QStringLiteral("NSKeyedArchiver"));
    plist_t version = plist_dict_get_item(tree.root, "$version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(plist_uint_val_compare(version, 100000), 0);

    const uint64_t root = uidAt(plist_dict_get_item(plist_dict_get_item(tree.root, "$top"), "root"));
    // Must stop the test on failure, because the index is narrowed to 32 bits and used for a
    // lookup below.
    ASSERT_LT(root, plist_array_get_size(tree.objects()));
    EXPECT_EQ(stringAt(plist_array_get_item(tree.objects(), 0)), QStringLiteral("$null"));

    plist_t object = plist_array_get_item(tree.objects(), uint32_t(root));
    const uint64_t classIndex = uidAt(plist_dict_get_item(object, "$class"));
    ASSERT_LT(classIndex, plist_array_get_size(tree.objects()));
    plist_t classObject = plist_array_get_item(tree.objects(), uint32_t(classIndex));
    EXPECT_EQ(stringAt(plist_dict_get_item(classObject, "$classname")), QStringLiteral("HotKeyCombination"));
    plist_t classes = plist_dict_get_item(classObject, "$classes");
    ASSERT_EQ(plist_array_get_size(classes), 2u);
    EXPECT_EQ(stringAt(plist_array_get_item(classes, 0)), QStringLiteral("HotKeyCombination"));
    EXPECT_EQ(stringAt(plist_array_get_item(classes, 1)), QStringLiteral("NSObject"));
}

TEST(KeyedArchive, ReadsBackWhatItWrote)
{
    // Equality covers classes, integers and booleans together, so a lost sign or a number cut to
    // 32 bits would show here.
    EXPECT_EQ(unarchive(KeyedArchive::archive(sampleObject())), sampleObject());
}

TEST(KeyedArchive, NamesWithANulAreNotArchivedRatherThanCut)
{
    // One case for each place a name can stand: the object's class, its base class, an integer's
    // key and a boolean's key. Cut at the NUL, "ke\0y" would turn into the different key "ke".
    for (const auto& damage : std::vector<std::function<void(KeyedArchive::Object&)>>{
             [](KeyedArchive::Object& o) { o.classes[0] += QChar(u'\0') + QStringLiteral("tail"); },
             [](KeyedArchive::Object& o) { o.classes[1].insert(2, QChar(u'\0')); },
             [](KeyedArchive::Object& o) { o.integers.insert(QStringLiteral("ke\0y"), 1); },
             [](KeyedArchive::Object& o) { o.booleans.insert(QStringLiteral("\0"), true); }}) {
        // A fresh object for each case, so that exactly one name is bad and the refusal can be put
        // down to it.
        KeyedArchive::Object object = sampleObject();
        damage(object);
        EXPECT_EQ(KeyedArchive::archive(object), QByteArray());
    }
}

TEST(KeyedArchive, ObjectWithoutClassIsNotArchived)
{
    EXPECT_TRUE(KeyedArchive::archive(KeyedArchive::Object{}).isEmpty());
}

TEST(KeyedArchive, ReadsOnlyNamedIntegersAndBooleans)
{
    Tree tree(KeyedArchive::archive(sampleObject()));
    // Both names are still asked for, but now hold a text and a real number. The reader leaves
    // these two out and still returns the rest.
    plist_dict_set_item(tree.rootObject(), "key", plist_new_string("a text"));
    plist_dict_set_item(tree.rootObject(), "no", plist_new_real(1.5));
    KeyedArchive::Object expected = sampleObject();
    expected.integers.remove(QStringLiteral("key"));
    expected.booleans.remove(QStringLiteral("no"));
    EXPECT_EQ(unarchive(tree.binary()), expected);

    // Asking for a name that is not there is no error. The booleans are left out because they were
    // not asked for, whereas the classes come back regardless.
    const auto some = KeyedArchive::unarchive(tree.binary(), {QStringLiteral("big"), QStringLiteral("absent")});
    ASSERT_TRUE(some);
    EXPECT_EQ(some->integers.keys(), QList<QString>{QStringLiteral("big")});
    EXPECT_TRUE(some->booleans.isEmpty());
    EXPECT_EQ(some->classes, sampleObject().classes);
}

TEST(KeyedArchive, TextsAndKeysWithNulBytesAreNoTrouble)
{
    // libplist's own readers of texts and dictionary keys abort on these.
    QByteArray data = KeyedArchive::archive(sampleObject());
    // The bytes are patched directly because libplist's C string functions cannot write a NUL
    // inside a text. Overwriting one byte keeps all lengths and offsets of the binary format
    // valid.
    const qsizetype className = data.indexOf("NSObject");
    const qsizetype memberName = data.indexOf("negative");
    ASSERT_GE(className, 0);
    ASSERT_GE(memberName, 0);
    data[className + 4] = '\0';
    data[memberName + 4] = '\0';

    const std::optional<KeyedArchive::Object> object = unarchive(data);
    ASSERT_TRUE(object);
    // Only the base class entry of the chain was hit, so the object's own class name is still
    // readable.
    EXPECT_EQ(object->className(), QStringLiteral("HotKeyCombination"));
    KeyedArchive::Object expected = sampleObject();
    // The key is now "nega\0ive", which matches no requested name, so just this member is missing.
    expected.integers.remove(QStringLiteral("negative"));
    EXPECT_EQ(object->integers, expected.integers);
    EXPECT_EQ(object->booleans, expected.booleans);
}

struct Damage {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Edits the tree in place and may even replace its root.
    std::function<void(Tree&)> apply;
};

class KeyedArchiveDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(KeyedArchiveDamageTest, IsNotRead)
{
    // Each case starts from a good archive and does one kind of damage, so a refusal is due to
    // that damage.
    Tree tree(KeyedArchive::archive(sampleObject()));
    GetParam().apply(tree);
    EXPECT_EQ(unarchive(tree.binary()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, KeyedArchiveDamageTest,
    ::testing::Values(
        Damage{"other_archiver",
               [](Tree& t) { plist_dict_set_item(t.root, "$archiver", plist_new_string("NSArchiver")); }},
        Damage{"no_archiver", [](Tree& t) { plist_dict_remove_item(t.root, "$archiver"); }},
        Damage{"other_version", [](Tree& t) { plist_dict_set_item(t.root, "$version", plist_new_uint(99)); }},
        Damage{"version_as_text",
               [](Tree& t) { plist_dict_set_item(t.root, "$version", plist_new_string("100000")); }},
        Damage{"no_top", [](Tree& t) { plist_dict_remove_item(t.root, "$top"); }},
        Damage{"no_objects", [](Tree& t) { plist_dict_remove_item(t.root, "$objects"); }},
        Damage{"objects_not_an_array",
               [](Tree& t) { plist_dict_set_item(t.root, "$objects", plist_new_dict()); }},
        Damage{"root_not_a_uid",
               [](Tree& t) { plist_dict_set_item(plist_dict_get_item(t.root, "$top"), "root", plist_new_uint(1)); }},
        Damage{"root_out_of_range",
               [](Tree& t) { plist_dict_set_item(plist_dict_get_item(t.root, "$top"), "root", plist_new_uid(3)); }},
        Damage{"root_huge_uid",
               [](Tree& t) {
                   // Far beyond the end of $objects; the index must be refused, not wrapped round
                   // to a valid entry.
                   plist_dict_set_item(plist_dict_get_item(t.root, "$top"), "root", plist_new_uid(~uint64_t(0)));
               }},
        Damage{"root_is_the_null_text",
               [](Tree& t) { plist_dict_set_item(plist_dict_get_item(t.root, "$top"), "root", plist_new_uid(0)); }},
        Damage{"no_class", [](Tree& t) { plist_dict_remove_item(t.rootObject(), "$class"); }},
        Damage{"class_is_the_object_itself",
               [](Tree& t) { plist_dict_set_item(t.rootObject(), "$class", plist_new_uid(1)); }},
        Damage{"class_out_of_range",
               [](Tree& t) { plist_dict_set_item(t.rootObject(), "$class", plist_new_uid(40)); }},
        Damage{"no_class_name", [](Tree& t) { plist_dict_remove_item(t.classObject(), "$classname"); }},
        Damage{"empty_class_name",
               [](Tree& t) { plist_dict_set_item(t.classObject(), "$classname", plist_new_string("")); }},
        Damage{"no_class_chain", [](Tree& t) { plist_dict_remove_item(t.classObject(), "$classes"); }},
        Damage{"class_chain_of_numbers",
               [](Tree& t) {
                   // The chain is still an array and not empty, so only a check of the entries'
                   // type can refuse it.
                   plist_t chain = plist_new_array();
                   plist_array_append_item(chain, plist_new_uint(1));
                   plist_dict_set_item(t.classObject(), "$classes", chain);
               }},
        Damage{"top_level_array",
               [](Tree& t) {
                   // The old root has to be freed here, since the destructor sees only the new
                   // one.
                   plist_free(t.root);
                   t.root = plist_new_array();
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyedArchive, RefusesWhatIsNoBinaryArchive)
{
    const QByteArray archive = KeyedArchive::archive(sampleObject());
    Tree tree(archive);
    char* xml = nullptr;
    uint32_t length = 0;
    // The same content in XML form, so the format alone is the reason for refusing it.
    plist_to_xml(tree.root, &xml, &length);
    const QByteArray xmlArchive(xml, qsizetype(length));
    plist_to_xml_free(xml);

    // The second entry is a bare header with nothing behind it. The last two exceed the size
    // limit: one is filler a single byte too long, the other begins with a complete good archive.
    for (const QByteArray& data :
         {QByteArray(), QByteArrayLiteral("bplist00"), QByteArrayLiteral("none"), xmlArchive,
          QByteArray(KeyedArchive::MaximumSize + 1, 'x'), archive + QByteArray(KeyedArchive::MaximumSize, '\0')})
        EXPECT_EQ(unarchive(data), std::nullopt) << data.left(16).toStdString();

    // Every cut-off piece of a good archive.
    for (qsizetype size = 0; size < archive.size(); ++size)
        EXPECT_EQ(unarchive(archive.left(size)), std::nullopt) << size;
}

TEST(KeyedArchive, SurvivesDamagedBytes)
{
    // Deterministic damage: the same bytes on every run.
    const QByteArray archive = KeyedArchive::archive(sampleObject());
    // Unsigned, so the multiplication below wraps by definition and gives the same sequence
    // everywhere.
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Drops the lowest bits, which repeat after very short periods in a generator of this
        // kind.
        return seed >> 8;
    };
    for (int round = 0; round < 20000; ++round) {
        // Starts from the good archive again, so damage does not add up over the rounds.
        QByteArray damaged = archive;
        // Between 1 and 4 bytes. The same place may be hit twice, or a byte may get its old value
        // back.
        const int changes = 1 + int(next() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[qsizetype(next() % quint32(damaged.size()))] = char(next());
        const std::optional<KeyedArchive::Object> object = unarchive(damaged);
        // Either outcome is allowed, since damage to a mere number can leave a readable archive.
        // What is read must still have a class name.
        if (object) {
            EXPECT_FALSE(object->className().isEmpty());
        }
    }
}

} // namespace
