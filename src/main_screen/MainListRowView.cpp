#include "main_screen/MainListRowView.h"

#include "common/UnicodeText.h"
#include "main_screen/MainListRowViewMenuClipBoard.h"
#include "main_screen/MainListRowViewMenuSnippet.h"
#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainViewColors.h"
#include "main_screen/MainViewLogic.h"
#include "main_screen/OneLineText.h"
#include "persistence/Settings.h"
#include "widgets/MouseInsideModifier.h"
#include "widgets/TooltipViewRepresentable.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

MainListRowView::MainListRowView(std::shared_ptr<MainListRowViewObsModel> obsModel, MainViewLogic* logic,
                                 const MainViewColors& colors, QWidget* parent)
    : QWidget(parent)
    , m_obsModel(std::move(obsModel))
    , m_logic(logic)
    , m_colors(colors)
    , m_tooltip(new TooltipViewRepresentable(this, [] { return Settings::screenBorderWidth(); }))
{
    new MouseInsideModifier(this, [this](bool inside) {
        if (inside)
            pointerEntered();
    });
    connect(m_obsModel.get(), &MainListRowViewObsModel::selectedRowChanged, this, &MainListRowView::showSelection);
    if (m_obsModel->selectedRow())
        showSelection(true);
}

MainListRowView::~MainListRowView() = default;

int MainListRowView::rowHeight(const QFontMetrics& metrics)
{
    return metrics.height() + 2 * TEXT_PADDING_Y;
}

QSize MainListRowView::sizeHint() const
{
    return QSize(0, rowHeight(fontMetrics()));
}

QRect MainListRowView::textRect() const
{
    return rect().adjusted(TEXT_PADDING_X, TEXT_PADDING_Y, -TEXT_PADDING_X, -TEXT_PADDING_Y);
}

QString MainListRowView::shownText() const
{
    const int width = textRect().width();
    if (width == m_shownWidth)
        return m_shownText;
    m_shownWidth = width;
    // Eliding shapes all the text it is given. Most rows show a small part
    // of theirs: the start that could fill the row twice over is tried
    // first, and when that too is cut short, the rest of the text could not
    // have shown either.
    const QFontMetrics metrics = fontMetrics();
    const QString line = oneLineText(m_obsModel->printText());
    const qint64 enough = 2 * qint64(width / std::max(1, metrics.averageCharWidth())) + 8;
    const QString start = UnicodeText::leftGraphemes(line, enough);
    if (start.size() < line.size()) {
        const QString elided = metrics.elidedText(start, Qt::ElideRight, width);
        if (elided != start) {
            m_shownText = elided;
            return m_shownText;
        }
    }
    m_shownText = metrics.elidedText(line, Qt::ElideRight, width);
    return m_shownText;
}

void MainListRowView::retire()
{
    hide();
    deleteLater();
}

void MainListRowView::pointerEntered()
{
    if (!isVisible())
        return;
    if (m_logic)
        m_logic->clearSelection();
    m_obsModel->setSelectedRow(true);
}

void MainListRowView::showSelection(bool selected)
{
    m_tooltip->update(m_obsModel->tooltipContent(), selected);
    update();
}

void MainListRowView::paintEvent(QPaintEvent*)
{
    const bool selected = m_obsModel->selectedRow();
    const int lineNo = m_obsModel->lineNo();
    QPainter painter(this);
    painter.fillRect(rect(), m_colors.rowBackGround(selected, lineNo));
    painter.setPen(m_colors.rowText(selected, lineNo));
    // The label leads in the direction of the program's own texts, also
    // before a right-to-left text, which would otherwise turn the line.
    painter.setLayoutDirection(layoutDirection());
    // Plain text on one line; markup shows as typed.
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

void MainListRowView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_shownWidth = -1;
    QWidget::changeEvent(event);
}

void MainListRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void MainListRowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void MainListRowView::contextMenuEvent(QContextMenuEvent* event)
{
    // Queue rows are only shown.
    if (!m_logic || m_obsModel->modeFlg() == RowModeType::fifo) {
        event->ignore();
        return;
    }
    event->accept();
    // The items act on this row: it is the one selected while they are on
    // offer.
    m_logic->clearSelection();
    m_obsModel->setSelectedRow(true);
    // The popup's, not this row's: a reload may replace the row while the
    // menu is open. It goes once closed, after its chosen item has queued
    // its action.
    QMenu* menu = m_obsModel->modeFlg() == RowModeType::clipboard
        ? static_cast<QMenu*>(new MainListRowViewMenuClipBoard(m_obsModel, m_logic, window()))
        : new MainListRowViewMenuSnippet(m_obsModel->key(), m_logic, window());
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(event->globalPos());
}
