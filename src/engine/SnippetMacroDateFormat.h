#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// Formats the current date and time with a date pattern of ICU (the Unicode
// date field symbols), in the user's locale and time zone. The clock, the
// locale and the time zone can be fixed, for tests.
class SnippetMacroDateFormat final {
public:
    using Clock = std::function<QDateTime()>;

    SnippetMacroDateFormat();

    QDateTime now() const;
    // A pattern that ICU refuses gives the empty text; letters that are no
    // date field give nothing, quoted text is copied.
    QString format(const QString& pattern, const QDateTime& dateTime) const;
    QString formatNow(const QString& pattern) const { return format(pattern, now()); }

    // An empty clock is the system's clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // An ICU locale id ("en_US", "ja_JP"); empty: the user's.
    void setLocaleName(const QByteArray& localeName) { m_localeName = localeName; }
    // An IANA time zone id; empty: the system's.
    void setTimeZoneId(const QString& timeZoneId) { m_timeZoneId = timeZoneId; }

    // The ICU locale id of the user's time formats: LC_ALL, LC_TIME or LANG
    // without codeset and modifier; "C" and "POSIX" are en_US_POSIX.
    static QByteArray localeNameFromEnvironment();
    static QByteArray localeNameFromPosix(QByteArray posixName);

private:
    Clock m_clock;
    QByteArray m_localeName;
    QString m_timeZoneId;
};
