#pragma once

#include <QObject>
#include <memory>

class ModalViewLogicBase;

// The dialog a manager opens over itself (an editor, the move dialog): built
// at once by the manager, then run modally on the next turn of the event
// loop, nested in the manager's own run. It stays the manager's until the
// next one replaces it or the manager goes; one that never ran is closed
// then, so that its hot-key suspension ends with it.
class ChildDialog final {
public:
    // context: the manager; the queued run dies with it.
    explicit ChildDialog(QObject* context);
    ~ChildDialog();
    ChildDialog(const ChildDialog&) = delete;
    ChildDialog& operator=(const ChildDialog&) = delete;

    // Takes the dialog, whose window is built, and queues its run.
    void open(std::unique_ptr<ModalViewLogicBase> dialog);
    ModalViewLogicBase* dialog() const { return m_dialog.get(); }

private:
    // Activates the dialog's window and runs it; returns once it has closed.
    static void runModal(ModalViewLogicBase& dialog);

    QObject* m_context;
    std::unique_ptr<ModalViewLogicBase> m_dialog;
};
