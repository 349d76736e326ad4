// The snippet CSV export and import.

#include "common/NumberFormatter.h"
#include "common/UnicodeText.h"
#include "engine/CsvReader.h"
#include "engine/CsvTextCodec.h"
#include "engine/CsvWriter.h"
#include "engine/HotKeyService.h"
#include "engine/SnippetService.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "widgets/Alerts.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>

namespace {

// Group, snippet, memo and hot key, in that order. Import finds the columns by position, so a file
// whose headings were written in another language still fits.
constexpr qsizetype CSV_COLUMN_COUNT = 4;

const QStringList& csvMimeTypes()
{
    static const QStringList types{QStringLiteral("text/csv")};
    return types;
}

QFileDialog* csvFileDialog(QWidget* window)
{
    auto* dialog = new QFileDialog(window);
    // Nobody keeps the pointer after open() returns, so the dialog has to delete itself once it is
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMimeTypeFilters(csvMimeTypes());
    return dialog;
}

} // namespace

QString SnippetService::escapeCsvField(const QString& field)
{
    return CsvWriter::escapeField(field);
}

QString SnippetService::defaultCsvFileName() const
{
    return CSV_FILE_NAME_FORMAT.arg(m_dateFormat.formatNow(CSV_FILE_DATE_PATTERN));
}

QString SnippetService::hotKeyText(const Snippet& snippet) const
{
    // No hot key becomes an empty field, which importRow takes as "none" and not as an error.
    const auto combination = snippet.hotKeyCombination();
    return combination ? combination->toText() : QString();
}

QString SnippetService::makeCsvText() const
{
    // The header texts are ours and hold nothing to escape; escaping them
    // anyway keeps a translation with a comma readable.
    QString text = CsvWriter::line(
        {qtTrId("snippet-group"), qtTrId("snippet"), qtTrId("snippet-memo"), qtTrId("hotkey")});
    // Rows follow the order of the groups and, inside a group, of its snippets. Import numbers new
    // objects in row order, so that order survives a round trip into an empty store. A group
    // without snippets yields no row.
    for (const auto& group : SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector()) {
        for (const auto& snippet : group->snippets.results().sorted(u"sortNo", true).toVector())
            text += CsvWriter::line({group->groupName, snippet->snippet, snippet->memo, hotKeyText(*snippet)});
    }
    return text;
}

void SnippetService::exportCsv(QWidget* window, CsvEncoding encoding)
{
    QFileDialog* dialog = csvFileDialog(window);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->selectFile(defaultCsvFileName());
    // The dialog outlives this call, so the window is held by a QPointer, which turns null if the
    // window is destroyed meanwhile. With this as context, the connection ends together with the
    // service.
    connect(dialog, &QFileDialog::fileSelected, this, [this, window = QPointer<QWidget>(window), encoding](const QString& path) {
        if (!path.isEmpty())
            writeCsvFile(window, path, encoding);
    });
    dialog->open();
}

void SnippetService::importCsv(QWidget* window, bool clearBeforeImport, CsvEncoding encoding)
{
    QFileDialog* dialog = csvFileDialog(window);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, window = QPointer<QWidget>(window), clearBeforeImport, encoding](const QString& path) {
                if (!path.isEmpty())
                    readCsvFile(window, path, clearBeforeImport, encoding);
            });
    dialog->open();
}

bool SnippetService::writeCsvFile(QWidget* window, const QString& path, CsvEncoding encoding)
{
    const CsvTextCodec::Encoded encoded = CsvTextCodec::encode(makeCsvText(), encoding);
    bool written = false;
    if (encoded.ok) {
        QSaveFile file(path);
        // QSaveFile writes to a temporary file until commit(). If opening or a full write fails,
        // commit() is not reached and a file already at the path keeps its old content.
        written = file.open(QIODevice::WriteOnly) && file.write(encoded.data) == encoded.data.size() && file.commit();
    }
    if (!written) {
        showModalErrorAlert(qtTrId("msg.snippet-csv-export-fail"));
        return false;
    }
    // The file exists by now; this tells the user that the chosen encoding could not hold some
    // characters.
    if (encoded.replaced > 0)
        showInfoAlert(window, qtTrId("msg.snippet-csv-export-replaced").arg(numberFormatter().format(encoded.replaced)));
    return true;
}

// Reads and checks the whole table before the store is touched, so an unreadable file or a wrong
// column count changes no snippet. After that, rows are imported one by one without a common
// transaction: a failing row is counted and the others stay.
void SnippetService::readCsvFile(QWidget* window, const QString& path, bool clearBeforeImport, CsvEncoding encoding)
{
    std::optional<CsvTable> table;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // A file that does not open and bytes that do not decode both leave table empty and end in
        // the same alert.
        if (const auto text = CsvTextCodec::decode(file.readAll(), encoding))
            table = CsvReader::read(*text);
    }
    if (!table) {
        m_hotKeyService.registAllSnippets();
        showModalErrorAlert(qtTrId("msg.snippet-csv-import-fail"));
        return;
    }
    if (table->header.size() != CSV_COLUMN_COUNT) {
        showErrorAlert(window, qtTrId("msg.snippet-csv-format-error"));
        return;
    }

    // From here on the snippets' hot keys are off, so each way out below has to call
    // registAllSnippets. That call also brings in the keys from the file, as importRow stores them
    // without registering them.
    m_hotKeyService.unregistAllSnippets();
    if (clearBeforeImport && !clearSnippetStore()) {
        m_hotKeyService.registAllSnippets();
        showModalErrorAlert(qtTrId("msg.snippet-csv-clear-fail"));
        return;
    }
    qint64 failed = 0;
    for (qsizetype row = 0; row < table->rows.size(); ++row) {
        if (!importRow(table->record(row), table->header))
            ++failed;
    }
    m_hotKeyService.registAllSnippets();

    if (failed > 0)
        showInfoAlert(window, qtTrId("msg.snippet-csv-import-complete-and-fail").arg(numberFormatter().format(failed)));
    else
        showInfoAlert(window, qtTrId("msg.snippet-csv-import-complete"));
}

bool SnippetService::importRow(const QHash<QString, QString>& record, const QStringList& header)
{
    // The record is keyed by heading, and a hash keeps one entry per key, so a header that repeats
    // a name cannot give four entries and its rows fail here.
    if (record.size() != CSV_COLUMN_COUNT)
        return false;
    // Group name, memo and hot key are made single-line, while the snippet text keeps its line
    // breaks. The empty check comes afterwards, so a group name of nothing but line breaks is
    // rejected too.
    const QString groupName = UnicodeText::withoutLineTerminators(record.value(header.at(0)));
    const QString text = record.value(header.at(1));
    const QString memo = UnicodeText::withoutLineTerminators(record.value(header.at(2)));
    const QString hotKeyText = UnicodeText::withoutLineTerminators(record.value(header.at(3)));
    if (groupName.isEmpty() || text.isEmpty())
        return false;

    // A refused write fails this row; the next row tries again.
    bool stored = true;
    // Rows that name the same group share it: the first creates it, the later ones find it.
    auto group = findSnippetGroup(groupName);
    if (!group)
        group = addSnippetGroup(groupName, &stored);
    if (!stored)
        return false;
    // A text already in the group is updated, not added again. Importing one file twice therefore
    // makes no duplicates, and of two rows with the same group and text the later one decides memo
    // and hot key.
    auto snippet = findSnippet(group->key, text);
    // Added bare on purpose: the update at the end sets memo and hot key for new and found
    // snippets alike.
    if (!snippet)
        snippet = addSnippet(group->key, text, QString(), std::nullopt, &stored);
    if (!snippet || !stored)
        return false;

    // The snippet is stored by now. A bad hot key no longer stops the row; it is imported without
    // the key and still counted as failed.
    bool whole = true;
    std::optional<HotKeyCombination> combination;
    if (!hotKeyText.isEmpty()) {
        bool error = false;
        combination = HotKeyCombination::fromText(hotKeyText, m_keyboardLayout, &error);
        whole = !error;
    }
    // Only what the recorder accepts: a file must not take a typing key
    // (" A", "⇧ A") away from every program.
    if (combination && (!combination->isRecordable()
                        || !m_hotKeyService.validateHotKey(combination, nullptr, snippet->key))) {
        // Dropping the combination lets the text and memo go in all the same.
        combination.reset();
        whole = false;
    }
    // An empty or refused hot key reaches this as no combination and removes the one a found
    // snippet had.
    if (!SnippetDao::shared().update(snippet, setSnippetValues(text, memo, combination)))
        whole = false;
    return whole;
}

// The keys have to be read while the snippets still exist, so unregistering comes before the
// delete.
bool SnippetService::clearSnippetStore()
{
    // Like every path that deletes snippets, forget their hot keys first.
    for (const auto& snippet : SnippetDao::shared().findAll().toVector())
        m_hotKeyService.unregistSnippet(snippet->key);
    // One transaction, so that a refusal leaves no group without its snippets.
    return SnippetDao::shared().write([] {
        SnippetDao::shared().deleteAll();
        SnippetGroupDao::shared().deleteAll();
    });
}
