#pragma once

#include <QString>
#include <ostream>

// Readable GoogleTest output for Qt values.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
