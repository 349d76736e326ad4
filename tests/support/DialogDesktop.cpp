#include "support/DialogDesktop.h"

#include "support/DesktopInput.h"
#include "widgets/ModalWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace desktop {

using namespace std::chrono_literals;

void whenDialogOpens(std::function<void(ModalWindow*)> steps, bool* ran, const QWidget* except)
{
    auto* poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(10s);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, steps = std::move(steps), ran, except] {
        auto* window = qobject_cast<ModalWindow*>(QApplication::activeModalWidget());
        if (window == except)
            window = nullptr;
        if (!window && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!window) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        *ran = true;
        if (QTest::qWaitForWindowActive(window))
            steps(window);
        else
            ADD_FAILURE() << "the dialog did not become active";
        if (window->isVisible()) {
            ADD_FAILURE() << "the steps left the dialog open";
            window->close();
        }
    });
    poll->start(20);
}

void screenshot(QWidget* window, const QString& name)
{
    ASSERT_TRUE(drainPostedEvents());
    // Painted now, so that the X server has the picture before it is asked
    // for it.
    window->repaint();
    QRect frame = window->frameGeometry();
    for (QWidget* sheet : window->findChildren<QWidget*>()) {
        if (sheet->isWindow() && sheet->isVisible()) {
            sheet->repaint();
            frame |= sheet->frameGeometry();
        }
    }
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

} // namespace desktop
