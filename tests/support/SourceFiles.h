#pragma once

#include <QString>

// A file of the source tree's tests/ folder, such as a sample file a test
// reads. Not through __FILE__: a compiler cache may have made it relative.
QString testsSourceFile(const QString& path);
