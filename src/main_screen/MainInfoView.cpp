/*
 * Paints a one-line bar: a label on the left and, on the right, a text worked out afresh from the
 * model and the controller whenever it is asked for. Painting and the right-click test both take
 * their areas from textRects, so they agree on where the information lies. The view connects to no
 * change signal itself, so new state shows only once something has it repainted.
 */
#include "main_screen/MainInfoView.h"

#include "common/AppInfo.h"
#include "common/LocalisedConstants.h"
#include "common/NumberFormatter.h"
#include "main_screen/MainInfoViewMenuSnippet.h"
#include "main_screen/MainViewColors.h"
#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewObsModel.h"
#include "main_screen/OneLineText.h"
#include "main_screen/QueueName.h"
#include "persistence/SnippetGroup.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <algorithm>

// The model and the colours are held by reference and must outlive the view. The controller may be
// null or go first, since the QPointer then reads as null.
MainInfoView::MainInfoView(const MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors,
                           QWidget* parent)
    : QWidget(parent)
    , m_obsModel(obsModel)
    , m_logic(logic)
    , m_colors(colors)
{
}

MainInfoView::~MainInfoView() = default;

MainInfoViewMenuSnippet* MainInfoView::menu() const
{
    return m_menu;
}

QString MainInfoView::appLabel() const
{
    return MAIN_SCREEN_APP.arg(APP_NAME, appVersionString());
}

QString MainInfoView::infoText() const
{
    // Snippet mode is tested first, so a queue mode that is on does not show there. Without a
    // group the text is empty.
    if (m_obsModel.mode() == MainViewModeTypes::snippet) {
        const std::shared_ptr<SnippetGroup>& group = m_obsModel.snippetGroupPage();
        return group ? group->groupName : QString();
    }
    // queueInfo uses m_logic without testing it, so it must be reached only behind this check.
    if (m_logic && m_logic->queueMode() != FIFOModeTypes::none)
        return queueInfo();
    return pageInfo();
}

QString MainInfoView::pageInfo() const
{
    const NumberFormatter& number = numberFormatter();
    const int page = m_obsModel.clipBoardPage();
    // The page and the total come from the model; only the row numbers need the controller, and
    // they stay empty without it.
    return MAIN_TAB_PAGE_INFO.arg(qtTrId("history"), number.format(page),
                                  m_logic ? number.format(m_logic->pageFirstLineNo(page)) : QString(),
                                  m_logic ? number.format(m_logic->pageLastLineNo(page)) : QString(),
                                  number.format(m_obsModel.clipBoardTotal()));
}

QString MainInfoView::queueInfo() const
{
    const NumberFormatter& number = numberFormatter();
    const int page = m_obsModel.FIFOPage();
    return MAIN_TAB_PAGE_INFO.arg(queueName(m_logic->queueMode()), number.format(page),
                                  number.format(m_logic->fifoPageFirstLineNo(page)),
                                  number.format(m_logic->fifoPageLastLineNo(page)),
                                  number.format(m_logic->fifoCount()));
}

QSize MainInfoView::sizeHint() const
{
    // A width of 0 states no wish, so long texts do not widen the window; they are elided when
    // painted.
    return QSize(0, fontMetrics().height() + 2 * PADDING_Y);
}

std::pair<QRect, QRect> MainInfoView::textRects() const
{
    const QRect inner = rect().adjusted(PADDING_X, PADDING_Y, -PADDING_X, -PADDING_Y);
    // A bar narrower than its side padding would otherwise give a negative width.
    const int width = std::max(0, inner.width());
    const int label = fontMetrics().horizontalAdvance(appLabel());
    const int info = fontMetrics().horizontalAdvance(oneLineText(infoText()));
    // The label yields what the information needs, but never more than
    // half the bar.
    const int labelWidth = std::min(label, std::max(width / 2, width - info));
    // The information gets the rest, so the two areas never overlap. In a width of 200 with a
    // label of 120, information of 150 leaves the label max(100, 50) = 100, while information of
    // 60 leaves it its full 120.
    return {QRect(inner.x(), inner.y(), labelWidth, inner.height()),
            QRect(inner.x() + labelWidth, inner.y(), width - labelWidth, inner.height())};
}

void MainInfoView::paintEvent(QPaintEvent*)
{
    const auto [labelRect, infoRect] = textRects();
    const QFontMetrics metrics = fontMetrics();
    QPainter painter(this);
    painter.setPen(m_colors.normalText);
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(appLabel(), Qt::ElideRight, labelRect.width()));
    painter.drawText(infoRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(oneLineText(infoText()), Qt::ElideRight, infoRect.width()));
}

void MainInfoView::contextMenuEvent(QContextMenuEvent* event)
{
    // The whole right-hand area counts, including the blank part before the right-aligned text. An
    // ignored event goes on to the parent widget.
    if (m_obsModel.mode() != MainViewModeTypes::snippet || !textRects().second.contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    // Deletion waits for the event loop, so a menu that still has a handler running stays valid
    // until that returns.
    if (m_menu)
        m_menu->deleteLater();
    // popup returns at once, so the menu must outlive this function; the view owns it as its
    // parent.
    m_menu = new MainInfoViewMenuSnippet(m_logic, this);
    m_menu->popup(event->globalPos());
}
