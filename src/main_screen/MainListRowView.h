#pragma once

#include <QFontMetrics>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>

class MainListRowViewObsModel;
class MainViewLogic;
class TooltipViewRepresentable;
struct MainViewColors;

// One row of a popup list: its label and one line of its text, in the
// colours of its selection and of its odd or even line. The pointer
// entering it selects it (only after real motion: a row that appears under
// a resting pointer is not entered); its tool tip shows while it is
// selected, however it was selected. It takes its own presses, so that the
// window does not start a move, and sends clicked() at the end of a left
// click; what a click does is the main view's. A history or snippet row
// opens its context menu on a right click, selecting itself.
class MainListRowView final : public QWidget {
    Q_OBJECT
public:
    // Text 5 pixels from the top and bottom edges, 10 from the sides.
    static constexpr int TEXT_PADDING_Y = 5;
    static constexpr int TEXT_PADDING_X = 10;

    // colors are the main view's, read when it paints.
    MainListRowView(std::shared_ptr<MainListRowViewObsModel> obsModel, MainViewLogic* logic,
                    const MainViewColors& colors, QWidget* parent);
    ~MainListRowView() override;

    const std::shared_ptr<MainListRowViewObsModel>& obsModel() const { return m_obsModel; }
    TooltipViewRepresentable* tooltip() const { return m_tooltip; }

    // Every row has the height of one line of the font and its padding.
    static int rowHeight(const QFontMetrics& metrics);
    QSize sizeHint() const override;
    // The text as painted: the row's text elided to the width it has.
    QString shownText() const;

    // A reload has replaced the row: it is hidden at once (closing its tool
    // tip) and deleted on a later turn, so that a handler of it that is
    // still running finds it alive; hidden, it ignores the pointer.
    void retire();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pointerEntered();
    void showSelection(bool selected);
    QRect textRect() const;

    std::shared_ptr<MainListRowViewObsModel> m_obsModel;
    QPointer<MainViewLogic> m_logic;
    const MainViewColors& m_colors;
    TooltipViewRepresentable* m_tooltip;
    mutable QString m_shownText;
    mutable int m_shownWidth = -1;
};
