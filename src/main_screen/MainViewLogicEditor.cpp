// The entry editor opened from the popup, and the popup's return to the
// front after it or after the delete question.
#include "main_screen/MainViewLogic.h"

#include "editors/EditViewLogic.h"
#include "engine/AppServices.h"
#include "platform/WindowActivation.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"

std::unique_ptr<EditViewLogic> MainViewLogic::openEditor(const std::optional<QString>& text,
                                                         EditViewLogic::EditTypes editTypes)
{
    std::unique_ptr<EditViewLogic> editor = m_editViewFactory ? m_editViewFactory() : nullptr;
    if (!editor)
        return nullptr;
    windowHideDisabled = true;
    editor->showWindow(text, editTypes);
    return editor;
}

void MainViewLogic::runEditor(EditViewLogic& editor)
{
    ModalWindow* window = editor.window();
    if (!window)
        return;
    // The popup is kept above other windows; a dialog transient for it is
    // kept above it by the window manager. The editor still owns the window.
    window->setParent(m_window.get(), window->windowFlags());
    window->runModal(&m_services.windowActivation());
}

void MainViewLogic::reactivate()
{
    // Not through showActivated: the window to hand back to stays the one
    // from before the popup opened.
    if (isWindowVisible())
        m_services.windowActivation().activate(m_window.get());
}
