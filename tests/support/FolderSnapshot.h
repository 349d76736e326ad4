#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>

// The names, contents and modification times of the files in a folder, to
// show that something was left untouched.
class FolderSnapshot final {
public:
    static FolderSnapshot of(const QString& folder);

    bool operator==(const FolderSnapshot& other) const = default;

    QStringList fileNames() const { return m_contents.keys(); }
    QByteArray contents(const QString& fileName) const { return m_contents.value(fileName); }
    // The names of the files whose bytes contain the needle.
    QStringList filesContaining(const QByteArray& needle) const;

    // Names, sizes and times, for test failure messages.
    QString describe() const;

private:
    QMap<QString, QByteArray> m_contents;
    QMap<QString, QDateTime> m_modified;
};

inline void PrintTo(const FolderSnapshot& snapshot, std::ostream* out)
{
    *out << snapshot.describe().toStdString();
}
