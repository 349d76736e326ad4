/*
 * Rewrites a title so that QMenu shows it literally: "A&B" becomes "A&&B".
 */
#include "common/MenuTitle.h"

QString escapedTitle(const QString& title)
{
    QString escaped = title;
    escaped.replace(QLatin1Char('&'), QLatin1StringView("&&"));
    escaped.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return escaped;
}
