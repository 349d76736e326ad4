/*
 * Resolves test file paths against a folder fixed at build time.
 */
#include "support/SourceFiles.h"

#include <QDir>

QString testsSourceFile(const QString& path)
{
    return QDir(QStringLiteral(TOVALY_TESTS_SOURCE_DIR)).filePath(path);
}
