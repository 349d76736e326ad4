#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// A keyed archive: a binary property list with "$archiver"
// "NSKeyedArchiver", "$version" 100000, "$top" { "root": UID } and
// "$objects" ("$null" first, then the objects, referring to each other by
// UID). Holds one root object whose members are integers and booleans,
// which is all the program stores this way.
class KeyedArchive final {
public:
    struct Object {
        // The class and its ancestors, the class itself first ("$classes";
        // the first is also "$classname").
        QStringList classes;
        QHash<QString, qint64> integers;
        QHash<QString, bool> booleans;

        QString className() const { return classes.value(0); }
        bool operator==(const Object&) const = default;
    };

    // Archives bigger than this are refused unread; ours are a few hundred
    // bytes.
    static constexpr qsizetype MaximumSize = 64 * 1024;

    // Empty when the object has no class, or a name that holds a NUL.
    static QByteArray archive(const Object& root);
    // The root object with those of the named members that are integers or
    // booleans; nullopt for anything that is not such an archive (other
    // bytes, other framing, dangling references, a root without a class).
    // Members are read by name only: libplist aborts when it walks a
    // dictionary whose keys hold a NUL, which damaged data can have.
    static std::optional<Object> unarchive(const QByteArray& data, const QStringList& memberNames);

    KeyedArchive() = delete;
};
