/*
 * Stands in for the entry editor and reports how it was opened. showWindow() notes its arguments,
 * builds the window and queues the step; the fields the opener sets afterwards are read only when
 * the step runs. From the step, regist() and registAndSend() call back into the opener and close
 * the window. The destructor adds whether the window had to be rescued.
 */
#include "support/FakeEditViewLogic.h"

#include "widgets/ModalWindow.h"

#include <QWidget>

FakeEditViewLogic::FakeEditViewLogic(Step step, Opening& opening)
    : m_step(std::move(step))
    , m_opening(opening)
{
}

FakeEditViewLogic::~FakeEditViewLogic()
{
    // Null when showWindow() was never called; rescued then keeps its false.
    if (m_queued)
        m_opening.rescued = m_queued->rescued();
}

void FakeEditViewLogic::showWindow(const std::optional<QString>& text, EditTypes editTypes)
{
    m_opening.text = text;
    m_opening.editTypes = editTypes;
    ModalWindow* window = buildWindow(editTypes == EditTypes::snippet ? "snippet" : "edit");
    auto* view = new QWidget;
    view->setFixedSize(200, 100);
    window->setContentView(view);
    m_queued = std::make_unique<QueuedModalStep>(window, [this] {
        // The fields the opener set after showWindow.
        m_opening.snippetGroupKey = snippetGroupKey;
        m_opening.snippetKey = snippetKey;
        // Only whether each callback is set is recorded, not the callback itself.
        m_opening.cbCompleteEditSet = static_cast<bool>(cbCompleteEdit);
        m_opening.cbCompleteEditWithSendSet = static_cast<bool>(cbCompleteEditWithSend);
        m_opening.cbCompleteSnippetEditSet = static_cast<bool>(cbCompleteSnippetEdit);
        if (m_step)
            m_step(*this);
    });
}

void FakeEditViewLogic::setSnippetData(const QString& memo, const std::optional<HotKeyCombination>& hotKey)
{
    m_opening.snippetDataSet = true;
    m_opening.memo = memo;
    m_opening.hotKey = hotKey;
}

void FakeEditViewLogic::regist(const QString& text, const QString& memo,
                               const std::optional<HotKeyCombination>& hotKey)
{
    // Both callbacks run when both are set. The checks are needed because calling an empty
    // std::function throws.
    if (cbCompleteEdit)
        cbCompleteEdit(text);
    if (cbCompleteSnippetEdit)
        cbCompleteSnippetEdit(text, memo, hotKey);
    close();
}

void FakeEditViewLogic::registAndSend(const QString& text)
{
    if (cbCompleteEditWithSend)
        cbCompleteEditWithSend(text);
    close();
}

void FakeEditViewLogic::close()
{
    if (ModalWindow* w = window())
        w->close();
}
