#include "editors/ChildDialog.h"

#include "engine/AppServices.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QPointer>
#include <QTimer>

ChildDialog::ChildDialog(QObject* context)
    : m_context(context)
{
}

ChildDialog::~ChildDialog() = default;

void ChildDialog::open(std::unique_ptr<ModalViewLogicBase> dialog)
{
    m_dialog = std::move(dialog);
    QTimer::singleShot(0, m_context, [this, opened = QPointer<ModalViewLogicBase>(m_dialog.get())] {
        // Replaced before its turn: the one that replaced it runs instead.
        if (opened && opened == m_dialog.get())
            runModal(*opened);
    });
}

void ChildDialog::runModal(ModalViewLogicBase& dialog)
{
    // A window closed before its turn (its onClose spent) is not shown again.
    ModalWindow* window = dialog.window();
    if (window && window->hasOnClose())
        window->runModal(&AppServices::shared().windowActivation());
}
