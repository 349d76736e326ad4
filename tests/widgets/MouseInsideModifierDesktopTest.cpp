#include "support/DesktopInput.h"
#include "widgets/MouseInsideModifier.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QPoint centreOf(const QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

// A window with two tracked widgets, "row" and "probe", each recording what
// its modifier reports. The probe's reports double as a sync point: once it
// has reported an entry, every event before it has been handled.
struct TrackedWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPointer<QWidget> row;
    QWidget* probe = nullptr;
    std::vector<bool> rowReports;
    std::vector<bool> probeReports;

    explicit TrackedWindow(const QPoint& at)
    {
        window->setGeometry(QRect(at, QSize(300, 300)));
        row = new QWidget(window.get());
        row->setGeometry(50, 50, 200, 40);
        probe = new QWidget(window.get());
        probe->setGeometry(50, 200, 200, 40);
        new MouseInsideModifier(row, [this](bool inside) { rowReports.push_back(inside); });
        new MouseInsideModifier(probe, [this](bool inside) { probeReports.push_back(inside); });
    }
    // Somewhere in the window over neither widget.
    QPoint blank() const { return window->mapToGlobal(QPoint(20, 150)); }
};

class MouseInsideDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::movePointer(QPoint(5, 1000), &error)) << error.toStdString();
        main = std::make_unique<TrackedWindow>(QPoint(100, 100));
        ASSERT_TRUE(desktop::activate(main->window.get(), &error)) << error.toStdString();
        // Two moves, so that Qt's last pointer position is a fresh one.
        moveTo(main->blank());
        moveTo(main->blank() + QPoint(0, 1));
    }

    void moveTo(const QPoint& global)
    {
        ASSERT_TRUE(desktop::movePointerOverOurWindow(global, &error)) << error.toStdString();
    }
    // Enters the probe of `w` from the window's blank part (crossing into a
    // window is no motion inside it) and waits for the probe's report.
    void syncThroughProbe(TrackedWindow& w)
    {
        const size_t before = w.probeReports.size();
        moveTo(w.blank());
        moveTo(centreOf(w.probe));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.probeReports.size() > before; }, 5000))
            << "the probe saw no entry";
    }

    QString error;
    std::unique_ptr<TrackedWindow> main;
};

TEST_F(MouseInsideDesktop, ReportsRealCrossingsOnce)
{
    moveTo(centreOf(main->row));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->rowReports.empty(); }, 5000));
    moveTo(centreOf(main->row) + QPoint(30, 5));
    moveTo(centreOf(main->row) + QPoint(-30, -5));
    syncThroughProbe(*main);
    EXPECT_EQ(main->rowReports, (std::vector<bool>{true, false}))
        << "moving inside reports nothing more; leaving reports false";
}

TEST_F(MouseInsideDesktop, NothingWhileTheWindowIsNotActive)
{
    TrackedWindow other(QPoint(700, 100));
    ASSERT_TRUE(desktop::activate(other.window.get(), &error)) << error.toStdString();
    ASSERT_FALSE(main->window->frameGeometry().intersects(other.window->frameGeometry()));

    moveTo(centreOf(main->row));
    moveTo(centreOf(main->row) + QPoint(20, 0));
    moveTo(main->blank());
    moveTo(centreOf(main->row));
    syncThroughProbe(other);
    EXPECT_TRUE(main->rowReports.empty());
}

TEST_F(MouseInsideDesktop, ActivationUnderARestingPointerWaitsForMotion)
{
    TrackedWindow other(QPoint(700, 100));
    ASSERT_TRUE(desktop::activate(other.window.get(), &error)) << error.toStdString();
    moveTo(centreOf(main->row));
    ASSERT_TRUE(desktop::activate(main->window.get(), &error)) << error.toStdString();
    ASSERT_TRUE(desktop::drainPostedEvents());
    EXPECT_TRUE(main->rowReports.empty());

    moveTo(centreOf(main->row) + QPoint(10, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->rowReports.empty(); }, 5000));
    EXPECT_EQ(main->rowReports, std::vector<bool>{true});
}

TEST_F(MouseInsideDesktop, WidgetAppearingUnderARestingPointerIsNotEntered)
{
    main->row->hide();
    moveTo(centreOf(main->row));
    main->row->show();
    // Qt tells the new widget that the pointer is over it...
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->row->underMouse(); }, 5000));
    ASSERT_TRUE(desktop::drainPostedEvents());
    // ...but the pointer has not moved.
    EXPECT_TRUE(main->rowReports.empty());

    moveTo(centreOf(main->row) + QPoint(10, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->rowReports.empty(); }, 5000));
    EXPECT_EQ(main->rowReports, std::vector<bool>{true});
}

TEST_F(MouseInsideDesktop, NothingAfterTheWidgetIsDestroyed)
{
    moveTo(centreOf(main->row));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->rowReports.empty(); }, 5000));
    const QPoint where = centreOf(main->row);
    delete main->row;
    moveTo(where + QPoint(10, 0));
    syncThroughProbe(*main);
    EXPECT_EQ(main->rowReports, std::vector<bool>{true});
}

} // namespace
