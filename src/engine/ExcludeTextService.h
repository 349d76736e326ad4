#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>

class CompiledPattern;
class ExcludeText;

// The exclusion patterns (ExcludeTextDao::shared()): the test of a copied
// text against them, and the operations of their manager dialog.
class ExcludeTextService final {
public:
    ExcludeTextService();
    ~ExcludeTextService();
    ExcludeTextService(const ExcludeTextService&) = delete;
    ExcludeTextService& operator=(const ExcludeTextService&) = delete;

    // True when a stored pattern, tried in sortNo order, is found anywhere
    // in the text, or is still running when the budget that the patterns
    // share runs out (CompiledPattern). A pattern that does not compile is
    // passed over.
    bool isExcluded(const QString& text, const QDeadlineTimer& budget);
    // With a budget of its own.
    bool isExcluded(const QString& text);

    // A new pattern at the end of the order, stored (a failed write is
    // swallowed) and returned either way. Its syntax is not checked.
    std::shared_ptr<ExcludeText> add(const QString& pattern, const QString& memo);
    void updateSortNo(const std::shared_ptr<ExcludeText>& row, qint64 sortNo);
    // The change that the manager hands to BaseDao::update.
    std::shared_ptr<ExcludeText> setValues(const std::shared_ptr<ExcludeText>& row, const QString& pattern,
                                           const QString& memo) const;

private:
    // Compiled patterns by their text, nullptr for one that does not
    // compile. The rows are read at every test, so an edit made anywhere
    // takes effect at the next one; only patterns no row holds any more are
    // dropped, so the cache never outgrows the table.
    QHash<QString, std::shared_ptr<CompiledPattern>> m_compiled;
};
