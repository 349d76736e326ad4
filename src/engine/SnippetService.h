#pragma once

#include "engine/CsvEncoding.h"
#include "engine/SnippetMacroClass.h"
#include "engine/SnippetMacroDateFormat.h"
#include "engine/SnippetMacroType.h"
#include "platform/HotKeyCombination.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <unicode/uversion.h>
#include <vector>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

class FIFOService;
class HotKeyService;
class KeyboardLayout;
class MainViewPort;
class PasteService;
class QWidget;
class Snippet;
class SnippetGroup;
class StatusBarPort;

// Snippets and their groups: creating, finding and ordering them, sending a
// snippet (with its date and queue macros) and the snippet CSV export and
// import.
class SnippetService final : public QObject {
    Q_OBJECT
public:
    static inline const QString FIFO_TAG = QStringLiteral("<$TVL_TFIFO/>");
    static inline const QString FIFO_ITEM_PATTERN = QStringLiteral("<\\$TVL_DT>(.*?)</TVL_DT>");
    static inline const QString DATE_PATTERN = QStringLiteral("<\\$TVL_HDATE>(.*?)</TVL_HDATE>");
    static inline const QString CSV_FILE_NAME_FORMAT = QStringLiteral("tovaly_snippets_%1.csv");
    static inline const QString CSV_FILE_DATE_PATTERN = QStringLiteral("yyyyMMdd_HHmmssSSS");

    // What the snippet editor does with a macro's tag.
    struct MacroTag {
        QString text;
        bool replacesText = false; // else appended to the edited text
    };

    SnippetService(PasteService& pasteService, FIFOService& fifoService, HotKeyService& hotKeyService,
                   const KeyboardLayout& keyboardLayout, QObject* parent = nullptr);
    ~SnippetService() override;

    void setStatusBar(StatusBarPort* statusBar) { m_statusBar = statusBar; }
    void setMainView(MainViewPort* mainView) { m_mainView = mainView; }
    // The clock, locale and time zone of the date macros and of the CSV
    // file name.
    SnippetMacroDateFormat& dateFormat() { return m_dateFormat; }

    // Sending and macros ------------------------------------------------

    // Pastes the snippet with the key (isReverse inverts automatic pasting
    // this once), or fills the queue when it is a queue macro. True only
    // for a queue macro.
    bool sendSnippet(const QString& key, bool isReverse);
    // For a text that begins with the queue tag: restarts the FIFO mode,
    // queues the items in text order and returns true.
    bool runFifoMacro(const QString& text);
    // Every date tag replaced by the current date in the format it holds.
    QString replaceDateMacro(const QString& text) const;
    std::vector<SnippetMacroClass> getMacroList() const;
    MacroTag getMacroTag(SnippetMacroType type) const;
    // nullptr, with ICU's reason in *error, for a pattern that does not
    // compile. options: ICU's URegexpFlag values.
    static std::unique_ptr<icu::RegexPattern> makeRegex(const QString& pattern, quint32 options,
                                                        QString* error = nullptr);

    // Snippets and groups -------------------------------------------------
    // The writes below are not reported (a refused write leaves the store as
    // it was); `stored`, when given, tells whether the object was stored.

    // The two default groups, when there is no group at all.
    void createDefaultSnippetGroups();
    // A new group at the end of the group order.
    std::shared_ptr<SnippetGroup> addSnippetGroup(const QString& groupName, bool* stored = nullptr);
    void updateSnippetGroupSortNo(const std::shared_ptr<SnippetGroup>& group, qint64 sortNo);
    // The group with exactly this name (the smallest key when names repeat).
    std::shared_ptr<SnippetGroup> findSnippetGroup(const QString& groupName) const;
    // A new snippet at the end of the group; nullptr when no group has the
    // key. Its hot key is not registered here.
    std::shared_ptr<Snippet> addSnippet(const QString& groupKey, const QString& snippet, const QString& memo,
                                        const std::optional<HotKeyCombination>& keyCombination,
                                        bool* stored = nullptr);
    void updateSnippetSortNo(const std::shared_ptr<Snippet>& snippet, qint64 sortNo);
    // The first snippet of the group, in list order, with exactly this text.
    std::shared_ptr<Snippet> findSnippet(const QString& groupKey, const QString& snippet) const;

    // Changes for BaseDao::update (its ChangeFunction).
    using SnippetChange = std::function<std::shared_ptr<Snippet>(const std::shared_ptr<Snippet>&)>;
    using SnippetGroupChange = std::function<std::shared_ptr<SnippetGroup>(const std::shared_ptr<SnippetGroup>&)>;
    static SnippetChange setSnippetValues(const QString& snippet, const QString& memo,
                                                             const std::optional<HotKeyCombination>& keyCombination);
    // `SnippetGroup.setGroupName` and `SnippetGroup.appendSnippet`.
    static SnippetGroupChange setGroupName(const QString& groupName);
    static SnippetGroupChange appendSnippet(std::shared_ptr<Snippet> snippet);

    // CSV export and import -------------------------------------------------

    // Open a save or open dialog as a sheet on the window and return at
    // once; the chosen file goes to writeCsvFile or readCsvFile.
    void exportCsv(QWidget* window, CsvEncoding encoding);
    void importCsv(QWidget* window, bool clearBeforeImport, CsvEncoding encoding);

    // Writes every snippet to the file, replacing it atomically; says so
    // when that fails or when characters had to be replaced. True when the
    // file was written.
    bool writeCsvFile(QWidget* window, const QString& path, CsvEncoding encoding);
    // Imports the file's rows and reports the outcome on the window.
    void readCsvFile(QWidget* window, const QString& path, bool clearBeforeImport, CsvEncoding encoding);

    // The whole file: the header, then one line per snippet.
    QString makeCsvText() const;
    static QString escapeCsvField(const QString& field);
    QString defaultCsvFileName() const;

private:
    QString hotKeyText(const Snippet& snippet) const;
    bool clearSnippetStore();
    // false when the row could not be imported whole.
    bool importRow(const QHash<QString, QString>& record, const QStringList& header);

    PasteService& m_pasteService;
    FIFOService& m_fifoService;
    HotKeyService& m_hotKeyService;
    const KeyboardLayout& m_keyboardLayout;
    StatusBarPort* m_statusBar = nullptr;
    MainViewPort* m_mainView = nullptr;
    SnippetMacroDateFormat m_dateFormat;
};
