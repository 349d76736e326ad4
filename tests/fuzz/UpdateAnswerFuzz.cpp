// The update service's answer on any body, and the version comparison on
// any texts: an answer read holds a version of the accepted form and reads
// the same when written again; the comparison is an order (reflexive,
// antisymmetric, transitive).

#include "FuzzSupport.h"
#include "common/AppVersion.h"
#include "common/NumericCompare.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);

    if (const std::optional<AppVersion> answer = AppVersion::fromJson(input)) {
        FUZZ_CHECK(input.size() <= AppVersion::maxAnswerSize);
        FUZZ_CHECK(!answer->version.isEmpty() && answer->version.size() <= AppVersion::maxVersionLength);
        for (const QChar c : answer->version)
            FUZZ_CHECK(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'.' || c == u'-'));
        const QJsonObject object{{QStringLiteral("id"), answer->id}, {QStringLiteral("version"), answer->version}};
        const std::optional<AppVersion> again = AppVersion::fromJson(QJsonDocument(object).toJson());
        FUZZ_CHECK(again && again->id == answer->id && again->version == answer->version);
    }

    const QStringList texts = fuzz::texts(input, 3);
    const QString& a = texts.at(0);
    const QString& b = texts.at(1);
    const QString& c = texts.at(2);
    FUZZ_CHECK(numericCompare(a, a) == std::weak_ordering::equivalent);
    const std::weak_ordering ab = numericCompare(a, b);
    const std::weak_ordering bc = numericCompare(b, c);
    FUZZ_CHECK(numericCompare(b, a) == 0 <=> ab);
    if (ab <= 0 && bc <= 0)
        FUZZ_CHECK(numericCompare(a, c) <= 0);
    if (ab == 0 && bc == 0)
        FUZZ_CHECK(numericCompare(a, c) == 0);
    // Texts that differ only in leading zeros of a number are the same version.
    if (!a.isEmpty() && !a.front().isDigit())
        FUZZ_CHECK(numericCompare(QStringLiteral("00") + a, QStringLiteral("0") + a) == 0);
    return 0;
}
