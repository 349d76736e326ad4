/*
 * Builds each filled history database once per name and hands the same object back on later
 * requests. Both benchHistory() overloads go through filled(), which keeps its results in a static
 * map and writes the entries in batches through the shared ClipBoardDao. newEntry() carries on
 * from the date and index where the fill stopped.
 */
#include "support/BenchHistory.h"

#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseFile.h"
#include "persistence/SharedDatabase.h"
#include "platform/SecretBytes.h"
#include "platform/SqlDatabase.h"
#include "support/TextMaker.h"

#include <QDir>
#include <algorithm>
#include <map>

namespace {

SecretBytes benchKey()
{
    const QByteArray text(64, 'B');
    return SecretBytes(text.constData(), text.size());
}

// The count and the text function matter only on the first call for a name; later calls just
// install the finished database again. The size overload uses the number as its name, so "1000"
// means the same history in both overloads.
BenchHistory& filled(const QString& name, int entries, const std::function<QString(int)>& text)
{
    static std::map<QString, std::unique_ptr<BenchHistory>> made;
    std::unique_ptr<BenchHistory>& slot = made[name];
    if (!slot) {
        slot = std::make_unique<BenchHistory>();
        slot->connection =
            DatabaseFile::open(QDir(slot->folder.path()).filePath(QStringLiteral("Tovaly.db")), benchKey());
        // Installed before the first write, so that the shared ClipBoardDao fills this database.
        SharedDatabase::install(slot->connection);
        QDateTime date = QDateTime::currentDateTime().addDays(-400);
        ClipBoardDao& dao = ClipBoardDao::shared();
        // Gives about 100 samples: 100,000 entries make the step 1,000, so indices 7, 1007, 2007
        // and so on are kept. Below 200 entries the step is 1, 7 % 1 is 0 and every text is kept.
        const int sampleEvery = std::max(1, entries / 100);
        for (int done = 0; done < entries;) {
            dao.write([&] {
                for (int i = 0; i < 1000 && done < entries; ++i, ++done) {
                    auto entry = std::make_shared<ClipBoard>();
                    entry->clipData = text(done);
                    date = date.addMSecs(60'000 + done % 997);
                    entry->createDate = date;
                    dao.add(entry);
                    if (done % sampleEvery == 7 % sampleEvery)
                        slot->sampleTexts.append(entry->clipData);
                }
            });
        }
        slot->newest = date;
        slot->nextIndex = entries;
    }
    SharedDatabase::install(slot->connection);
    return *slot;
}

} // namespace

// Each call uses up an index and moves the newest date on by a second, whether or not the caller
// stores the entry.
std::shared_ptr<ClipBoard> BenchHistory::newEntry(TextMaker& maker)
{
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = maker.next(nextIndex++ * 7 + 1); // never one in a thousand: a usual copy
    newest = newest.addMSecs(1000);
    entry->createDate = newest;
    return entry;
}

BenchHistory& benchHistory(int entries)
{
    TextMaker maker{unsigned(entries)};
    return filled(QString::number(entries), entries, [&maker](int index) { return maker.next(index); });
}

BenchHistory& benchHistory(const QString& name, int entries, const std::function<QString(int index)>& text)
{
    return filled(name, entries, text);
}
