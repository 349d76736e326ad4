/*
 * Opens the tool tip on a real desktop with its normal delay, after activating the window and
 * moving the mouse over the row. It then checks that the panel touches the row's corner and that
 * the window is still the active one.
 */
#include "support/DesktopInput.h"
#include "widgets/ToolTipPanel.h"
#include "widgets/ToolTipWindow.h"
#include "widgets/TooltipViewRepresentable.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(TooltipDesktop, PanelOpensBesideTheRowWithoutTakingTheWindowsActivation)
{
    QString error;
    auto window = std::make_unique<QWidget>();
    window->setGeometry(200, 300, 300, 120);
    auto* layout = new QVBoxLayout(window.get());
    auto* row = new QWidget;
    row->setMinimumHeight(30);
    layout->addWidget(row);
    ASSERT_TRUE(desktop::activate(window.get(), &error)) << error.toStdString();
    // The screen under the mouse is the one the panel is placed on.
    ASSERT_TRUE(desktop::movePointer(row->mapToGlobal(row->rect().center()), &error))
        << error.toStdString();

    auto* tip = new TooltipViewRepresentable(row, [] { return 3; });
    tip->update(QStringLiteral("the whole text of the row"), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->toolTipWindow()->panel() != nullptr; }, 3000));
    ToolTipPanel* panel = tip->toolTipWindow()->panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    // Activation changes can still be queued when the panel is exposed; handling them first keeps
    // the next checks from passing too early.
    ASSERT_TRUE(desktop::drainPostedEvents());

    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_FALSE(panel->isActiveWindow());
    // QRect::bottomLeft() lies on the last pixel line inside the panel, so the comparison adds 1
    // to reach its lower edge.
    const QPoint rowTopRight = row->mapToGlobal(QPoint(row->width(), 0));
    EXPECT_EQ(panel->geometry().bottomLeft() + QPoint(0, 1), rowTopRight + QPoint(3, 0))
        << "the panel's bottom-left corner sits on the row's top-right corner, 3 to the right";

    tip->setPopup(false);
    EXPECT_EQ(tip->toolTipWindow()->panel(), nullptr);
}

} // namespace
