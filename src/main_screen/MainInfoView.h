#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class MainInfoViewMenuSnippet;
class MainViewLogic;
class MainViewObsModel;
struct MainViewColors;

// The one-line bar under the tab headers: the program's name and version on
// the left; on the right where the user is: the history page with its rows
// and the number of entries, the same for the queue while a queue mode is
// on, or the snippet group's name, whose context menu offers a new snippet.
// Texts are painted as they are (markup shows as typed), the label keeping
// its width up to half the bar when the two do not fit.
class MainInfoView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int PADDING_Y = 1;
    static constexpr int PADDING_X = 3;

    MainInfoView(const MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors,
                 QWidget* parent);
    ~MainInfoView() override;

    QString appLabel() const;
    QString infoText() const;
    // The group name's menu last opened; nullptr before.
    MainInfoViewMenuSnippet* menu() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString pageInfo() const;
    QString queueInfo() const;
    // The label's and the information's places.
    std::pair<QRect, QRect> textRects() const;

    const MainViewObsModel& m_obsModel;
    QPointer<MainViewLogic> m_logic;
    const MainViewColors& m_colors;
    QPointer<MainInfoViewMenuSnippet> m_menu;
};
