/*
 * Replaces the sheet runner with one that records each sheet and either answers it within the call
 * or keeps its callback for answerHeld(). The expected window is asked for at each sheet, so it
 * may change or be created after construction.
 */
#include "support/SheetRecorder.h"

#include "widgets/Alerts.h"

#include <gtest/gtest.h>
#include <utility>

SheetRecorder::SheetRecorder(std::function<QWidget*()> expectedWindow)
{
    alerts::setSheetRunnerForTesting([this, expectedWindow = std::move(expectedWindow)](
                                         QWidget* window, const AlertSpec& spec, std::function<void(int)> onAnswer) {
        messages << spec.message;
        critical += spec.critical ? 1 : 0;
        EXPECT_EQ(window, expectedWindow());
        // A sheet without a callback is held too, and so counts when answerHeld() reports whether
        // there were any.
        if (hold)
            m_held.append(std::move(onAnswer));
        else if (onAnswer)
            onAnswer(answer);
    });
}

bool SheetRecorder::answerHeld(int button)
{
    // The list is emptied before the callbacks run, so a sheet raised by an answer is held for the
    // next call and does not alter the list being walked.
    const QList<std::function<void(int)>> held = std::exchange(m_held, {});
    for (const std::function<void(int)>& onAnswer : held) {
        if (onAnswer)
            onAnswer(button);
    }
    return !held.isEmpty();
}

SheetRecorder::~SheetRecorder()
{
    alerts::setSheetRunnerForTesting({});
}
