/*
 * Builds one CSV row at a time: each field is escaped on its own before the separating commas go
 * in.
 */
#include "engine/CsvWriter.h"

QString CsvWriter::escapeField(const QString& field)
{
    QString escaped = field;
    escaped.replace(u'"', QStringLiteral("\"\""));
    // A bare carriage return would end the row for every reader.
    const bool quote = field.contains(u'"') || field.contains(u',') || field.contains(u'\n') || field.contains(u'\r');
    // The field a"b comes out as "a""b".
    return quote ? u'"' + escaped + u'"' : escaped;
}

QString CsvWriter::line(const QStringList& fields)
{
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& field : fields)
        escaped.append(escapeField(field));
    // An empty list gives just the line feed.
    return escaped.join(u',') + u'\n';
}
