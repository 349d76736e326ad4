#pragma once

#include <QString>

// Patterns that backtrack for seconds or longer on their texts, as users have
// typed them: an exclusion that froze the capture, and a replacement rule.
namespace slowPatterns {

inline const QString exclusion = QStringLiteral("^(\\w+\\s?)*$");
inline const QString exclusionText = QStringLiteral(
    "one two three four five six seven eight nine ten eleven twelve thirteen fourteen!");

inline const QString replacement = QStringLiteral("(a+)+$");
inline const QString replacementText = QString(26, u'a') + u'b';

} // namespace slowPatterns
