/*
 * Builds a controller's dialog window and pairs its opening with one later closing in a hot-key
 * suspension shared by all controllers through a single static pointer.
 */
#include "widgets/ModalViewLogicBase.h"

#include "common/HotKeySuspension.h"
#include "widgets/ModalWindow.h"

namespace {
HotKeySuspension*& installedSuspension()
{
    static HotKeySuspension* suspension = nullptr;
    return suspension;
}
} // namespace

ModalViewLogicBase::ModalViewLogicBase(QObject* parent)
    : QObject(parent)
{
}

ModalViewLogicBase::~ModalViewLogicBase()
{
    // A closed window has already given up its onClose, so the test keeps it from being counted
    // out twice.
    if (m_window && m_window->hasOnClose())
        m_window->close();
}

ModalWindow* ModalViewLogicBase::window() const
{
    return m_window.get();
}

void ModalViewLogicBase::showWindow()
{
}

void ModalViewLogicBase::resumeHotKeys()
{
    // Looked up at closing time, so the suspension installed then gets the call.
    if (HotKeySuspension* suspension = installedSuspension())
        suspension->dialogClosed();
}

void ModalViewLogicBase::setHotKeySuspension(HotKeySuspension* suspension)
{
    installedSuspension() = suspension;
}

HotKeySuspension* ModalViewLogicBase::hotKeySuspension()
{
    return installedSuspension();
}

ModalWindow* ModalViewLogicBase::buildWindow(const char* titleKey)
{
    // Destroying a window does not run onClose, so the old one must close before it is replaced.
    if (m_window && m_window->hasOnClose())
        m_window->close();
    m_window = std::make_unique<ModalWindow>();
    if (HotKeySuspension* suspension = installedSuspension())
        suspension->dialogOpened();
    m_window->setOnClose(&ModalViewLogicBase::resumeHotKeys);
    m_window->setWindowTitle(qtTrId(titleKey));
    return m_window.get();
}
