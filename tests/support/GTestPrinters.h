/*
 * Gives googletest a PrintTo() for each type, which it prefers to its own byte dump when an
 * assertion fails. The overloads must be visible where the assertion is compiled, and are inline
 * so that several test sources can include them.
 */
#pragma once

#include "platform/HotKeyCombination.h"
#include "platform/KeyedArchive.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVariant>
#include <ostream>

// Readable failure messages for the Qt and program types that tests compare.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Hex keeps unprintable bytes readable: "ab" prints as QByteArray(6162).
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << "QByteArray(" << bytes.toHex().toStdString() << ')';
}

// Alpha comes first: opaque red prints as QColor(#ffff0000).
inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << "QColor(" << color.name(QColor::HexArgb).toStdString() << ')';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ')';
}

// std::hex sticks to the stream, so std::dec has to follow or later numbers in the message would
// be hexadecimal.
inline void PrintTo(const HotKeyCombination& combination, std::ostream* out)
{
    *out << "HotKeyCombination(key 0x" << std::hex << combination.key() << ", modifiers 0x"
         << combination.modifiers() << std::dec
         << (combination.isDoubledModifier() ? ", doubled)" : ")");
}

// Prints the class names, then the integers and booleans as key=value.
inline void PrintTo(const KeyedArchive::Object& object, std::ostream* out)
{
    *out << "Object(" << object.classes.join(QLatin1Char(',')).toStdString();
    for (auto it = object.integers.cbegin(); it != object.integers.cend(); ++it)
        *out << ' ' << it.key().toStdString() << '=' << it.value();
    for (auto it = object.booleans.cbegin(); it != object.booleans.cend(); ++it)
        *out << ' ' << it.key().toStdString() << '=' << (it.value() ? "true" : "false");
    *out << ')';
}
