#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class ClipBoard;
class SqlDatabase;
class TextMaker;

// An encrypted history database in a folder of its own, filled once per
// run and size, installed as the shared database whenever it is asked for.
struct BenchHistory {
    QTemporaryDir folder;
    std::shared_ptr<SqlDatabase> connection;
    QStringList sampleTexts; // stored texts to look up
    QDateTime newest;
    int nextIndex = 0;

    // One entry newer than every stored one, not yet stored.
    std::shared_ptr<ClipBoard> newEntry(TextMaker& maker);
};

// `entries` texts made by TextMaker, a minute or so apart, the newest last.
BenchHistory& benchHistory(int entries);

// A history of its own under a name, filled once with text(index) for
// each index from 0.
BenchHistory& benchHistory(const QString& name, int entries, const std::function<QString(int index)>& text);
