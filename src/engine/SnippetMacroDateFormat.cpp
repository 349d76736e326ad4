/*
 * Turns a date pattern and a moment into text through an ICU formatter built anew for each call.
 * The locale and time zone come from the fixed values if set; otherwise the locale is derived from
 * the environment and the formatter keeps ICU's default zone.
 */
#include "engine/SnippetMacroDateFormat.h"

#include "common/IcuTextView.h"

#include <unicode/fieldpos.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

SnippetMacroDateFormat::SnippetMacroDateFormat() = default;

QDateTime SnippetMacroDateFormat::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString SnippetMacroDateFormat::format(const QString& pattern, const QDateTime& dateTime) const
{
    const QByteArray localeName = m_localeName.isEmpty() ? localeNameFromEnvironment() : m_localeName;
    const icu::Locale locale(localeName.constData());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(toIcu(pattern), locale, status);
    if (U_FAILURE(status))
        return {};
    // The formatter takes ownership of the new zone, so it is not deleted here.
    if (!m_timeZoneId.isEmpty())
        formatter.adoptTimeZone(icu::TimeZone::createTimeZone(toIcu(m_timeZoneId)));
    icu::UnicodeString result;
    icu::FieldPosition position;
    // ICU counts milliseconds since the epoch as Qt does; the zone carried by dateTime itself has
    // no effect on the text.
    formatter.format(UDate(dateTime.toMSecsSinceEpoch()), result, position, status);
    if (U_FAILURE(status))
        return {};
    return fromIcu(result);
}

QByteArray SnippetMacroDateFormat::localeNameFromEnvironment()
{
    // The first non-empty variable wins: LC_ALL=ja_JP.UTF-8 beats LANG=en_US.UTF-8 and gives
    // ja_JP.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return localeNameFromPosix(value);
    }
    return localeNameFromPosix(QByteArray());
}

QByteArray SnippetMacroDateFormat::localeNameFromPosix(QByteArray posixName)
{
    // The modifier follows the codeset, so cutting at the dot drops both: de_DE.UTF-8@euro and
    // de_DE@euro each become de_DE.
    const qsizetype cut = posixName.indexOf('.') >= 0 ? posixName.indexOf('.') : posixName.indexOf('@');
    if (cut >= 0)
        posixName.truncate(cut);
    if (posixName.isEmpty() || posixName == "C" || posixName == "POSIX")
        return QByteArrayLiteral("en_US_POSIX");
    return posixName;
}
