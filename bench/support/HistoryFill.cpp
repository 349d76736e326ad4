/*
 * Fills the installed database with predictable short texts through the shared ClipBoardDao.
 */
#include "support/HistoryFill.h"

#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"

#include <QDateTime>
#include <memory>

void fillHistory(int entries)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    QDateTime date = QDateTime::currentDateTime().addDays(-200);
    // Only the inner loop advances the count, so 2,500 entries are written as 1,000, 1,000 and
    // 500.
    for (int done = 0; done < entries;) {
        dao.write([&] {
            for (int i = 0; i < 1000 && done < entries; ++i, ++done) {
                auto entry = std::make_shared<ClipBoard>();
                // The number makes each text different, and done % 4 sets its length: entry 6
                // holds its sentence three times.
                entry->clipData = QStringLiteral("copied text number %1, with a few words as copies have them")
                                      .arg(done)
                                      .repeated(1 + done % 4);
                date = date.addSecs(60);
                entry->createDate = date;
                dao.add(entry);
            }
        });
    }
}
