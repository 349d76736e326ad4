#pragma once

#include "editors/EditViewLogic.h"
#include "support/ModalRun.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The entry editor for the unit tests of its openers. showWindow builds a
// real dialog window, counted in the hot-key suspension like the real one,
// with an empty view, and queues `step` into the window's modal run: the
// step is what the user does there. The buttons call the opener's
// callbacks as the real editor does once its checks have passed.
class FakeEditViewLogic final : public EditViewLogic {
    Q_OBJECT
public:
    // How the opener opened it, as the step found it.
    struct Opening {
        std::optional<QString> text;
        EditTypes editTypes = EditTypes::clipBoard;
        std::optional<QString> snippetGroupKey;
        std::optional<QString> snippetKey;
        bool snippetDataSet = false;
        QString memo;
        std::optional<HotKeyCombination> hotKey;
        bool cbCompleteEditSet = false;
        bool cbCompleteEditWithSendSet = false;
        bool cbCompleteSnippetEditSet = false;
        // The step did not close the dialog.
        bool rescued = false;
    };
    using Step = std::function<void(FakeEditViewLogic&)>;

    // opening: where this editor's opening is recorded; it outlives the editor.
    FakeEditViewLogic(Step step, Opening& opening);
    ~FakeEditViewLogic() override;

    void showWindow(const std::optional<QString>& text, EditTypes editTypes) override;
    void setSnippetData(const QString& memo, const std::optional<HotKeyCombination>& hotKey) override;

    // "button.regist": cbCompleteEdit, then cbCompleteSnippetEdit, then closes.
    void regist(const QString& text, const QString& memo = QString(),
                const std::optional<HotKeyCombination>& hotKey = std::nullopt);
    // "regist-and-send": cbCompleteEditWithSend, then closes.
    void registAndSend(const QString& text);

private:
    void close();

    Step m_step;
    Opening& m_opening;
    std::unique_ptr<QueuedModalStep> m_queued;
};
