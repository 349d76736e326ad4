/*
 * Holds one editor at a time, from start through its deferred modal run, and then releases it.
 */
#include "rule_managers/EditorModalRun.h"

#include "engine/AppServices.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QTimer>

EditorModalRun::EditorModalRun(QObject* manager)
    : m_manager(manager)
{
}

// Defined here because destroying the editor needs its complete type, which the header only
// declares.
EditorModalRun::~EditorModalRun() = default;

bool EditorModalRun::start(std::unique_ptr<ModalViewLogicBase> editor)
{
    if (m_editor || !editor || !editor->window() || !m_manager)
        return false;
    // Held before the run is queued, so a second start is refused meanwhile.
    m_editor = std::move(editor);
    // With the manager as context: a manager gone first runs nothing.
    QTimer::singleShot(0, m_manager, [this] { run(); });
    return true;
}

void EditorModalRun::run()
{
    if (ModalWindow* window = m_editor ? m_editor->window() : nullptr)
        window->runModal(&AppServices::shared().windowActivation());
    m_editor.reset();
}
