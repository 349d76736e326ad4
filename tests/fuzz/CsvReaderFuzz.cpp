// The CSV reader on any text: what it reads, the writer writes so that it
// reads the same again, and a row pairs with the header only when the field
// counts agree.

#include "FuzzSupport.h"
#include "engine/CsvReader.h"
#include "engine/CsvWriter.h"

#include <QSet>

namespace {

// A record that the writer writes as an empty line, which the reader skips.
bool isBlank(const QStringList& record)
{
    return record.size() == 1 && record.first().isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QChar delimiter = CsvReader::guessDelimiter(text);
    FUZZ_CHECK(delimiter == u',' || delimiter == u';' || delimiter == u'\t');

    QString error;
    const std::optional<CsvTable> table = CsvReader::parse(text, delimiter, &error);
    if (!table) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!table->header.isEmpty() || table->rows.isEmpty());
    for (qsizetype row = 0; row < table->rows.size(); ++row) {
        const QHash<QString, QString> record = table->record(row);
        if (table->rows.at(row).size() != table->header.size())
            FUZZ_CHECK(record.isEmpty());
        else
            FUZZ_CHECK(record.size() == QSet<QString>(table->header.begin(), table->header.end()).size());
    }

    QList<QStringList> records;
    if (!table->header.isEmpty())
        records.append(table->header);
    records.append(table->rows);
    QString written;
    QList<QStringList> expected;
    for (const QStringList& record : records) {
        written += CsvWriter::line(record);
        if (!isBlank(record))
            expected.append(record);
    }
    const std::optional<CsvTable> again = CsvReader::parse(written, u',');
    FUZZ_CHECK(again);
    QList<QStringList> read;
    if (!again->header.isEmpty())
        read.append(again->header);
    read.append(again->rows);
    FUZZ_CHECK(read == expected);
    return 0;
}
