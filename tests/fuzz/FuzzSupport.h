#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: the check of a property, and the reading
// of an input as texts.

// A property that the input broke: the message, then an abort, which
// libFuzzer reports as a finding and saves the input.
#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as `count` UTF-8 texts separated by NUL bytes (the last one
// takes the rest, NULs included); missing ones are empty. Seeds stay
// readable this way.
inline QStringList texts(const QByteArray& input, int count)
{
    QStringList result;
    qsizetype start = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype end = i + 1 < count ? input.indexOf('\0', start) : -1;
        const qsizetype stop = end < 0 ? input.size() : end;
        result.append(start <= input.size() ? QString::fromUtf8(input.mid(start, stop - start)) : QString());
        start = stop + 1;
    }
    return result;
}

// The input as UTF-16 code units, lone surrogates and all.
inline QString utf16(const QByteArray& input)
{
    QString text;
    for (qsizetype i = 0; i + 1 < input.size(); i += 2)
        text.append(QChar(char16_t(uint8_t(input[i]) | (uint8_t(input[i + 1]) << 8))));
    return text;
}

} // namespace fuzz
