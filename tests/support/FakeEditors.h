#pragma once

#include "support/FakeEditViewLogic.h"

#include <QList>
#include <list>

class MainViewLogic;

// Gives the controller FakeEditViewLogic editors for as long as this
// lives. Each editor runs the next step handed to then() (none left: the
// user cancels) and records its opening here.
class FakeEditors final {
public:
    using Opening = FakeEditViewLogic::Opening;
    using Step = FakeEditViewLogic::Step;

    explicit FakeEditors(MainViewLogic& logic);
    ~FakeEditors();
    FakeEditors(const FakeEditors&) = delete;
    FakeEditors& operator=(const FakeEditors&) = delete;

    void then(Step step) { m_steps.append(std::move(step)); }
    // Every opening so far, in order (a list: editors hold references).
    const std::list<Opening>& openings() const { return m_openings; }
    const Opening& last() const { return m_openings.back(); }
    int count() const { return int(m_openings.size()); }

private:
    MainViewLogic& m_logic;
    QList<Step> m_steps;
    std::list<Opening> m_openings;
};
