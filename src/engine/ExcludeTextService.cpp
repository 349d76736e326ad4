/*
 * Tests a text against the stored exclusion patterns and creates or changes their rows. A test
 * reads the rows, takes each compiled pattern from a cache or compiles it on first need, and stops
 * searching at the first hit. The same pass gathers the patterns still in use, by which the cache
 * is trimmed afterwards.
 */
#include "engine/ExcludeTextService.h"

#include "engine/CompiledPattern.h"
#include "persistence/ExcludeText.h"
#include "persistence/ExcludeTextDao.h"

#include <QSet>
#include <vector>

ExcludeTextService::ExcludeTextService() = default;

ExcludeTextService::~ExcludeTextService() = default;

bool ExcludeTextService::isExcluded(const QString& text)
{
    return isExcluded(text, QDeadlineTimer(CompiledPattern::stepBudget));
}

bool ExcludeTextService::isExcluded(const QString& text, const QDeadlineTimer& budget)
{
    const std::vector<std::shared_ptr<ExcludeText>> rows =
        ExcludeTextDao::shared().findAllSorted(u"sortNo", true).toVector();

    // Must take in the rows after a hit too, which is why the loop goes on without searching: a
    // pattern missing here could lose its compiled form below.
    QSet<QString> held;
    held.reserve(qsizetype(rows.size()));
    bool excluded = false;
    for (const std::shared_ptr<ExcludeText>& row : rows) {
        held.insert(row->pattern);
        if (excluded)
            continue;
        auto found = m_compiled.find(row->pattern);
        if (found == m_compiled.end())
            found = m_compiled.insert(row->pattern,
                                      std::shared_ptr<CompiledPattern>(CompiledPattern::compile(row->pattern)));
        // The null is cached as well, so a pattern that does not compile is tried once, not at
        // every test.
        if (!found.value())
            continue;
        // A pattern that could not finish keeps the text out: that is the
        // safe side of a rule meant to keep texts out.
        const CompiledPattern::Search search = found.value()->search(text, budget);
        excluded = search.found || search.status == U_REGEX_TIME_OUT;
    }
    // After an early hit some held patterns may not be compiled yet, so a leftover can stay until
    // the cache is the larger of the two.
    if (m_compiled.size() > held.size()) {
        for (auto it = m_compiled.begin(); it != m_compiled.end();)
            it = held.contains(it.key()) ? std::next(it) : m_compiled.erase(it);
    }
    return excluded;
}

std::shared_ptr<ExcludeText> ExcludeTextService::add(const QString& pattern, const QString& memo)
{
    ExcludeTextDao& dao = ExcludeTextDao::shared();
    auto row = std::make_shared<ExcludeText>();
    row->pattern = pattern;
    row->memo = memo;
    // With 7 as the highest sortNo, the new row gets 8.
    row->sortNo = dao.getMaxValue(u"sortNo") + 1;
    dao.add(row);
    return row;
}

void ExcludeTextService::updateSortNo(const std::shared_ptr<ExcludeText>& row, qint64 sortNo)
{
    if (!row)
        return;
    row->sortNo = sortNo;
    ExcludeTextDao::shared().add(row);
}

std::shared_ptr<ExcludeText> ExcludeTextService::setValues(const std::shared_ptr<ExcludeText>& row,
                                                           const QString& pattern, const QString& memo) const
{
    if (!row)
        return row;
    // Changes the object only; nothing is written here.
    row->pattern = pattern;
    row->memo = memo;
    return row;
}
