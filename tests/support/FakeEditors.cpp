/*
 * Installs a factory for fake editors on the controller. The factory captures this object, so the
 * destructor takes it out again, and the controller must still exist then.
 */
#include "support/FakeEditors.h"

#include "main_screen/MainViewLogic.h"

FakeEditors::FakeEditors(MainViewLogic& logic)
    : m_logic(logic)
{
    m_logic.setEditViewFactory([this]() -> std::unique_ptr<EditViewLogic> {
        Step step = m_steps.isEmpty() ? Step([](FakeEditViewLogic& editor) { editor.cancel(); }) : m_steps.takeFirst();
        return std::make_unique<FakeEditViewLogic>(std::move(step), m_openings.emplace_back());
    });
}

FakeEditors::~FakeEditors()
{
    m_logic.setEditViewFactory({});
}
