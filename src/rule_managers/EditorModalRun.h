#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class ModalViewLogicBase;

// An editor that a manager opens: built at once, then run modally on the
// next turn of the event loop, inside the manager's own modal run. It is
// held here until its run returns, since the opener's stack frame is gone
// by then.
class EditorModalRun final {
public:
    explicit EditorModalRun(QObject* manager);
    ~EditorModalRun();
    EditorModalRun(const EditorModalRun&) = delete;
    EditorModalRun& operator=(const EditorModalRun&) = delete;

    // Queues the editor's run; false, and the editor dropped, while another
    // is still queued or running (a second click that came in between).
    bool start(std::unique_ptr<ModalViewLogicBase> editor);
    // The queued or running editor; null otherwise.
    ModalViewLogicBase* editor() const { return m_editor.get(); }

    // Builds an Editor over the row, with onEdit as its callback, or for a
    // new row (null) with onNew, and starts it.
    template <class Editor, class Row, class OnNew, class OnEdit>
    bool open(const std::shared_ptr<Row>& row, OnNew onNew, OnEdit onEdit)
    {
        auto editor = std::make_unique<Editor>();
        editor->showWindow(row);
        if (row)
            editor->cbCompleteEdit = std::move(onEdit);
        else
            editor->cbCompleteEdit = std::move(onNew);
        return start(std::move(editor));
    }

private:
    void run();

    QPointer<QObject> m_manager;
    std::unique_ptr<ModalViewLogicBase> m_editor;
};
