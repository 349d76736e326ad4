/*
 * Reads a whole folder tree into two maps with the same keys, contents and modification times, so
 * comparing two snapshots reveals added, removed, rewritten and merely touched files.
 */
#include "support/FolderSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

FolderSnapshot FolderSnapshot::of(const QString& folder)
{
    FolderSnapshot snapshot;
    // Hidden files must be asked for explicitly. Only files are listed, so an empty subfolder
    // leaves no trace.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Names are relative to the folder, such as "sub/a.db", so snapshots of two different
        // folders can be equal.
        const QString name = QDir(folder).relativeFilePath(path);
        // A file that cannot be opened is recorded with empty contents.
        snapshot.m_contents.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        snapshot.m_modified.insert(name, QFileInfo(path).lastModified());
    }
    return snapshot;
}

QStringList FolderSnapshot::filesContaining(const QByteArray& needle) const
{
    QStringList names;
    for (auto it = m_contents.cbegin(); it != m_contents.cend(); ++it) {
        if (it.value().contains(needle))
            names.append(it.key());
    }
    return names;
}

QString FolderSnapshot::describe() const
{
    QStringList lines;
    for (auto it = m_contents.cbegin(); it != m_contents.cend(); ++it) {
        lines.append(QStringLiteral("%1 (%2 bytes, %3)")
                         .arg(it.key())
                         .arg(it.value().size())
                         .arg(m_modified.value(it.key()).toString(Qt::ISODateWithMs)));
    }
    return lines.join(QStringLiteral("; "));
}
