/*
 * Turns the bytes of an update answer into an AppVersion by a chain of checks, from the cheapest
 * to the most specific: size, JSON syntax, member types, then the version's characters.
 */
#include "common/AppVersion.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// Checks the characters, not the form: "2.1.0-beta" passes and so does "..", while "1.0+5" fails
// on the plus sign.
bool isVersionText(const QString& text)
{
    if (text.isEmpty() || text.size() > AppVersion::maxVersionLength)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z')
                             || (u >= u'A' && u <= u'Z') || u == u'.' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

std::optional<AppVersion> AppVersion::fromJson(const QByteArray& body)
{
    // Comes before parsing, so that an oversized body costs nothing more; exactly 65,536 bytes
    // still pass.
    if (body.size() > maxAnswerSize)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue version = object.value(QLatin1String("version"));
    // A missing member reads as an undefined value, which is not a string either, so this covers
    // both cases.
    if (!id.isString() || !version.isString())
        return std::nullopt;
    AppVersion answer{id.toString(), version.toString()};
    if (!isVersionText(answer.version))
        return std::nullopt;
    return answer;
}
