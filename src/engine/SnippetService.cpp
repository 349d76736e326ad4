/*
 * Creates, orders and looks up snippets and their groups through the shared DAOs, and compiles ICU
 * patterns for callers. Changes to a stored object are written as small functions that a DAO's
 * update applies. A group holds its own list of snippets, so a new snippet is stored by updating
 * its group, not by adding it to SnippetDao. Order lives in sortNo: a new object takes the highest
 * number in use plus one.
 */
#include "engine/SnippetService.h"

#include "common/IcuTextView.h"
#include "persistence/HotKeyArchive.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"

#include <algorithm>
#include <unicode/regex.h>

SnippetService::SnippetService(PasteService& pasteService, FIFOService& fifoService, HotKeyService& hotKeyService,
                               const KeyboardLayout& keyboardLayout, QObject* parent)
    : QObject(parent),
      m_pasteService(pasteService),
      m_fifoService(fifoService),
      m_hotKeyService(hotKeyService),
      m_keyboardLayout(keyboardLayout)
{
}

SnippetService::~SnippetService() = default;

void SnippetService::createDefaultSnippetGroups()
{
    // A single group of any name is enough to skip this, so calling it again adds no second pair.
    if (!SnippetGroupDao::shared().findAll().isEmpty())
        return;
    addSnippetGroup(qtTrId("def.snippet-group1"));
    addSnippetGroup(qtTrId("def.snippet-group2"));
}

std::shared_ptr<SnippetGroup> SnippetService::addSnippetGroup(const QString& groupName, bool* stored)
{
    auto group = std::make_shared<SnippetGroup>();
    group->groupName = groupName;
    // With groups numbered 1, 2 and 5 the new one gets 6; gaps are not refilled.
    group->sortNo = SnippetGroupDao::shared().getMaxValue(u"sortNo") + 1;
    const bool added = SnippetGroupDao::shared().add(group);
    // The group is returned even when the DAO refused it, so a caller that goes on to use its key
    // has to look at stored first.
    if (stored)
        *stored = added;
    return group;
}

void SnippetService::updateSnippetGroupSortNo(const std::shared_ptr<SnippetGroup>& group, qint64 sortNo)
{
    SnippetGroupDao::shared().update(group, [sortNo](const std::shared_ptr<SnippetGroup>& g) {
        g->sortNo = sortNo;
        return g;
    });
}

std::shared_ptr<SnippetGroup> SnippetService::findSnippetGroup(const QString& groupName) const
{
    auto& groups = SnippetGroupDao::shared();
    return groups.filter(groups.findAll(), SnippetGroup::Predicate::groupNameEquals, groupName).first();
}

std::shared_ptr<Snippet> SnippetService::addSnippet(const QString& groupKey, const QString& snippet,
                                                    const QString& memo,
                                                    const std::optional<HotKeyCombination>& keyCombination,
                                                    bool* stored)
{
    // Cleared up front so that the early return for an unknown group key also reports false.
    if (stored)
        *stored = false;
    const auto group = SnippetGroupDao::shared().findByKey(groupKey);
    if (!group)
        return nullptr;
    qint64 max = 0;
    // Descending order puts the highest number first. An empty group gives null here, max stays 0
    // and its first snippet gets 1.
    if (const auto last = group->snippets.results().sorted(u"sortNo", false).first())
        max = std::max<qint64>(max, last->sortNo);

    auto created = std::make_shared<Snippet>();
    created->snippet = snippet;
    created->memo = memo;
    if (keyCombination)
        created->hotkey = HotKeyArchive::archive(*keyCombination);
    created->sortNo = max + 1;
    // The snippet reaches the store as part of its group. As in addSnippetGroup, the object comes
    // back even when the update was refused.
    const bool added = SnippetGroupDao::shared().update(group, appendSnippet(created));
    if (stored)
        *stored = added;
    return created;
}

void SnippetService::updateSnippetSortNo(const std::shared_ptr<Snippet>& snippet, qint64 sortNo)
{
    SnippetDao::shared().update(snippet, [sortNo](const std::shared_ptr<Snippet>& s) {
        s->sortNo = sortNo;
        return s;
    });
}

std::shared_ptr<Snippet> SnippetService::findSnippet(const QString& groupKey, const QString& snippet) const
{
    const auto group = SnippetGroupDao::shared().findByKey(groupKey);
    if (!group)
        return nullptr;
    return SnippetDao::shared().filter(group->snippets.results(), Snippet::Predicate::snippetEquals, snippet).first();
}

SnippetService::SnippetChange SnippetService::setSnippetValues(const QString& snippet, const QString& memo,
                                                                  const std::optional<HotKeyCombination>& keyCombination)
{
    // Captures by value, so the function stays valid after the caller's strings are gone.
    return [=](const std::shared_ptr<Snippet>& s) {
        s->snippet = snippet;
        s->memo = memo;
        // No combination clears a hot key the snippet had before; it does not mean "keep the old
        // one".
        s->hotkey = keyCombination ? std::optional<QByteArray>(HotKeyArchive::archive(*keyCombination)) : std::nullopt;
        return s;
    };
}

SnippetService::SnippetGroupChange SnippetService::setGroupName(const QString& groupName)
{
    return [groupName](const std::shared_ptr<SnippetGroup>& group) {
        group->groupName = groupName;
        return group;
    };
}

SnippetService::SnippetGroupChange SnippetService::appendSnippet(std::shared_ptr<Snippet> snippet)
{
    return [snippet = std::move(snippet)](const std::shared_ptr<SnippetGroup>& group) {
        group->snippets.append(snippet);
        return group;
    };
}

std::unique_ptr<icu::RegexPattern> SnippetService::makeRegex(const QString& pattern, quint32 options, QString* error)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(toIcu(pattern), options, parseError, status));
    // ICU reports a bad pattern through status, not by throwing. The caller gets the name of the
    // error code, not the position of the mistake, and may leave error null.
    if (U_FAILURE(status)) {
        if (error)
            *error = QString::fromLatin1(u_errorName(status));
        return nullptr;
    }
    return compiled;
}
