/*
 * Converts one object with integer and boolean members to a binary property list and back. Writing
 * builds a complete node tree and serialises it in one call; reading parses the bytes into such a
 * tree and follows it from the outer dictionary through "$top" to the root and its class. Each
 * node's type is checked before its value is used, and the first required part that doesn't fit
 * ends the reading with nullopt. Containers own the nodes put into them, so releasing the
 * outermost one releases the whole tree.
 */
#include "platform/KeyedArchive.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <plist/plist.h>

namespace {

constexpr char Archiver[] = "NSKeyedArchiver";
// Written into each archive and compared for equality on reading, so another value here would make
// existing archives unreadable.
constexpr uint64_t Version = 100000;
constexpr char BinaryMagic[] = "bplist00";

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Plist = std::unique_ptr<void, PlistFree>;

// Takes the result of a dictionary lookup directly: a missing entry arrives as null and gives
// nullopt, just like an entry of another type.
std::optional<QString> stringOf(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    // Not plist_get_string_val: libplist asserts (and aborts) on a text
    // with an embedded NUL, which damaged data can hold.
    uint64_t length = 0;
    // The text still belongs to the node and is not freed here; fromUtf8 below makes the copy that
    // outlives the tree.
    const char* value = plist_get_string_ptr(node, &length);
    if (!value || length > uint64_t(KeyedArchive::MaximumSize))
        return std::nullopt;
    return QString::fromUtf8(value, qsizetype(length));
}

std::optional<uint64_t> uidOf(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_UID)
        return std::nullopt;
    uint64_t value = 0;
    plist_get_uid_val(node, &value);
    return value;
}

// The object that a UID refers to in "$objects", when it is a dictionary.
plist_t dictionaryAt(plist_t objects, std::optional<uint64_t> uid)
{
    // The bound is checked in 64 bits before the index is narrowed. With three objects, UIDs 0 to
    // 2 pass and 3 is refused; a UID of 4294967297, narrowed first, would wrongly pick object 1.
    if (!uid || *uid >= plist_array_get_size(objects))
        return nullptr;
    plist_t node = plist_array_get_item(objects, uint32_t(*uid));
    return node && plist_get_node_type(node) == PLIST_DICT ? node : nullptr;
}

// Puts the class name first and the ancestors after it, the order that Object::className() relies
// on. A name "B" with the chain "B", "A" gives B, A, and so does the chain "A" alone.
std::optional<QStringList> classesOf(plist_t classDictionary)
{
    const std::optional<QString> name = stringOf(plist_dict_get_item(classDictionary, "$classname"));
    plist_t chain = plist_dict_get_item(classDictionary, "$classes");
    if (!name || name->isEmpty() || !chain || plist_get_node_type(chain) != PLIST_ARRAY)
        return std::nullopt;
    QStringList classes{*name};
    const uint32_t count = plist_array_get_size(chain);
    for (uint32_t i = 0; i < count; ++i) {
        const std::optional<QString> ancestor = stringOf(plist_array_get_item(chain, i));
        // One entry that is not a text refuses the whole chain, since a shortened ancestry would
        // look valid to the caller.
        if (!ancestor)
            return std::nullopt;
        // Only a leading repeat of the class name is dropped; a repeat further down the chain is
        // kept as stored.
        if (i == 0 && *ancestor == *name)
            continue;
        classes.append(*ancestor);
    }
    return classes;
}

// Copies the requested members into the hash that fits their type. A member that is absent or of
// another type is left out without an error, so callers must look in the hashes to learn what was
// found.
void readMembers(plist_t dictionary, const QStringList& names, KeyedArchive::Object& object)
{
    for (const QString& name : names) {
        plist_t value = plist_dict_get_item(dictionary, name.toUtf8().constData());
        if (!value)
            continue;
        switch (plist_get_node_type(value)) {
        case PLIST_UINT: {
            // Binary property lists keep integers as signed 64-bit values.
            uint64_t number = 0;
            plist_get_uint_val(value, &number);
            // Reverses the cast in archive(): -1 is handed over as 18446744073709551615 and
            // becomes -1 again here.
            object.integers.insert(name, qint64(number));
            break;
        }
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(value, &flag);
            object.booleans.insert(name, flag != 0);
            break;
        }
        default:
            break;
        }
    }
}

bool holdsNul(const QString& text)
{
    return text.contains(QChar(u'\0'));
}

} // namespace

QByteArray KeyedArchive::archive(const Object& root)
{
    // libplist writes a text only up to its first NUL: such a name would
    // come back as another one.
    if (root.className().isEmpty() || std::any_of(root.classes.begin(), root.classes.end(), holdsNul)
        || std::any_of(root.integers.keyBegin(), root.integers.keyEnd(), holdsNul)
        || std::any_of(root.booleans.keyBegin(), root.booleans.keyEnd(), holdsNul))
        return {};

    // No early return lies between here and the Plist below, because until then these raw nodes
    // have no owner that would free them.
    plist_t classChain = plist_new_array();
    for (const QString& name : root.classes)
        plist_array_append_item(classChain, plist_new_string(name.toUtf8().constData()));
    plist_t classDictionary = plist_new_dict();
    plist_dict_set_item(classDictionary, "$classname",
                        plist_new_string(root.className().toUtf8().constData()));
    plist_dict_set_item(classDictionary, "$classes", classChain);

    // "$objects": 0 "$null", 1 the root, 2 its class.
    plist_t rootDictionary = plist_new_dict();
    // This UID is an index into "$objects" and must match the position at which the class
    // dictionary is appended below.
    plist_dict_set_item(rootDictionary, "$class", plist_new_uid(2));
    for (auto it = root.integers.cbegin(); it != root.integers.cend(); ++it)
        plist_dict_set_item(rootDictionary, it.key().toUtf8().constData(),
                            plist_new_uint(uint64_t(it.value())));
    for (auto it = root.booleans.cbegin(); it != root.booleans.cend(); ++it)
        plist_dict_set_item(rootDictionary, it.key().toUtf8().constData(),
                            plist_new_bool(it.value() ? 1 : 0));

    // The order of these appends fixes the UIDs: root is referred to as 1 and its class as 2, so
    // inserting or swapping an entry means changing both references.
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_array_append_item(objects, rootDictionary);
    plist_array_append_item(objects, classDictionary);

    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(1));

    // Only the outermost dictionary gets a Plist. Holding an inner node in one as well would free
    // it twice.
    Plist archive(plist_new_dict());
    plist_dict_set_item(archive.get(), "$archiver", plist_new_string(Archiver));
    plist_dict_set_item(archive.get(), "$version", plist_new_uint(Version));
    plist_dict_set_item(archive.get(), "$top", top);
    plist_dict_set_item(archive.get(), "$objects", objects);

    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(archive.get(), &bytes, &length);
    // A failed serialisation leaves the pointer null and is reported as an empty array, the same
    // result as for a refused object.
    if (!bytes)
        return {};
    // The buffer belongs to libplist, so its bytes are copied before it is given back through the
    // library's own free function.
    QByteArray data(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    return data;
}

std::optional<KeyedArchive::Object> KeyedArchive::unarchive(const QByteArray& data,
                                                           const QStringList& memberNames)
{
    // Exactly 65536 bytes are still accepted. The limit also keeps the size within the 32 bits
    // that the parser call takes.
    if (data.size() > MaximumSize || !data.startsWith(BinaryMagic))
        return std::nullopt;

    plist_t parsed = nullptr;
    plist_from_bin(data.constData(), uint32_t(data.size()), &parsed);
    // Ownership is taken before the first check so that each return below frees the tree. After a
    // failed parse the pointer is null and the deleter is not run.
    const Plist archive(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT)
        return std::nullopt;

    // An empty optional never equals a text, so a missing or mistyped "$archiver" is refused
    // together with a wrong one.
    if (stringOf(plist_dict_get_item(parsed, "$archiver")) != QLatin1StringView(Archiver))
        return std::nullopt;
    plist_t version = plist_dict_get_item(parsed, "$version");
    if (!version || plist_get_node_type(version) != PLIST_UINT
        || plist_uint_val_compare(version, Version) != 0)
        return std::nullopt;

    plist_t top = plist_dict_get_item(parsed, "$top");
    plist_t objects = plist_dict_get_item(parsed, "$objects");
    if (!top || plist_get_node_type(top) != PLIST_DICT || !objects
        || plist_get_node_type(objects) != PLIST_ARRAY)
        return std::nullopt;

    // A root UID of 0 leads to the "$null" text, which is not a dictionary, so an archive of a
    // null object is refused.
    plist_t rootDictionary = dictionaryAt(objects, uidOf(plist_dict_get_item(top, "root")));
    if (!rootDictionary)
        return std::nullopt;
    plist_t classDictionary = dictionaryAt(objects, uidOf(plist_dict_get_item(rootDictionary, "$class")));
    // A damaged "$class" may point back at the root itself; one dictionary can't serve as both the
    // object and its class.
    if (!classDictionary || classDictionary == rootDictionary)
        return std::nullopt;
    std::optional<QStringList> classes = classesOf(classDictionary);
    if (!classes)
        return std::nullopt;

    Object object;
    object.classes = std::move(*classes);
    readMembers(rootDictionary, memberNames, object);
    return object;
}
