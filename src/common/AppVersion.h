#pragma once

#include <QString>
#include <optional>

class QByteArray;

// The update-information service's answer: a JSON object with the string
// members "id" (unused) and "version".
struct AppVersion {
    QString id;
    QString version;

    // Larger answers are not read at all.
    static constexpr qsizetype maxAnswerSize = 64 * 1024;
    static constexpr qsizetype maxVersionLength = 64;

    // nullopt for an unreadable answer: not a JSON object, a member missing or
    // not a string, more than maxAnswerSize bytes, or a version that is empty,
    // longer than maxVersionLength or holds anything but ASCII letters,
    // digits, "." and "-".
    static std::optional<AppVersion> fromJson(const QByteArray& body);
};
