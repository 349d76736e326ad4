#include "support/SheetRecorder.h"

#include "widgets/Alerts.h"

#include <gtest/gtest.h>

SheetRecorder::SheetRecorder(std::function<QWidget*()> expectedWindow)
{
    alerts::setSheetRunnerForTesting([this, expectedWindow = std::move(expectedWindow)](
                                         QWidget* window, const AlertSpec& spec, std::function<void(int)> onAnswer) {
        messages << spec.message;
        critical += spec.critical ? 1 : 0;
        EXPECT_EQ(window, expectedWindow());
        if (onAnswer)
            onAnswer(answer);
    });
}

SheetRecorder::~SheetRecorder()
{
    alerts::setSheetRunnerForTesting({});
}
