/*
 * Builds a tooltip window sized to its text and places it for a view. The constructor lays the
 * text out once, within the width and height allowed, and fixes the window's size from the result;
 * paintEvent() only draws that stored layout. makeToolTipPanel() picks the screen that sets the
 * limit, gathers the rectangles for toolTipPanelPosition(), then moves and shows the panel.
 */
#include "widgets/ToolTipPanel.h"

#include "widgets/ScreenWithMouse.h"
#include "widgets/ToolTipPlacement.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

// QTextLayout breaks lines only at U+2028.
QString withLineSeparators(QString text)
{
    // The pair goes first, or CR LF would become two breaks.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0085)
            || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
    }
    return text;
}

} // namespace

ToolTipPanel::ToolTipPanel(const QString& text, const QSize& maxSize)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput)
    , m_text(text)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(QToolTip::font());

    const int maxTextWidth = std::clamp(maxSize.width() - 2 * Margin, 1, MaxTextWidth);
    const qreal maxTextHeight = std::max(maxSize.height() - 2 * Margin, 1);
    const QFontMetricsF metrics(font());

    // Laying out what can never fit on the screen would only cost time: each
    // line holds at most about one character per pixel.
    const auto maxLines = qsizetype(maxTextHeight / metrics.lineSpacing()) + 1;
    // With 160 pixels of height and a line spacing of 16, maxLines is 11, and text beyond 11 *
    // (MaxTextWidth + 1) units is cut.
    QString shown = withLineSeparators(text.left(maxLines * (MaxTextWidth + 1)));
    // left() counts UTF-16 units and can split a surrogate pair, so a high half left at the end is
    // dropped.
    if (!shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);

    m_layout = std::make_unique<QTextLayout>(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);

    qreal width = 0;
    qreal height = 0;
    bool wrapped = false;
    m_layout->beginLayout();
    // The last line may run past the limit; the height is capped below and paintEvent() clips the
    // rest.
    while (height < maxTextHeight) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(maxTextWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
        // A line that ends before the text does, and not at a separator, was broken for width.
        const int end = line.textStart() + line.textLength();
        if (end < shown.size() && shown.at(end - 1) != QChar::LineSeparator)
            wrapped = true;
    }
    m_layout->endLayout();

    // Wrapped text takes the full width; otherwise the widest line sets it, rounded up so that
    // 40.2 becomes 41 and no fraction is clipped.
    const int textWidth = wrapped ? maxTextWidth : std::min(int(std::ceil(width)), maxTextWidth);
    const int textHeight = std::min(int(std::ceil(height)), int(maxTextHeight));
    setFixedSize(textWidth + 2 * Margin, std::max(textHeight, int(std::ceil(metrics.height())))
                                             + 2 * Margin);
}

ToolTipPanel::~ToolTipPanel() = default;

void ToolTipPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(rect().adjusted(Margin, Margin, -Margin, -Margin));
    m_layout->draw(&painter, QPointF(Margin, Margin));
}

ToolTipPanel* makeToolTipPanel(QWidget* view, const QString& text, int borderWidth)
{
    QScreen* mouseScreen = screenWithMouse();
    QScreen* boundingScreen = mouseScreen ? mouseScreen : view->screen();
    const QSize maxSize = boundingScreen ? boundingScreen->availableGeometry().size()
                                         : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The panel has no parent, so whoever receives it must delete it.
    auto* panel = new ToolTipPanel(text, maxSize);

    ToolTipPlacement placement;
    placement.view = QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    placement.window = view->window()->frameGeometry();
    // A window's y() is a place on the screen, not within a parent, so 0 is used for it.
    if (const QWidget* parent = view->parentWidget())
        placement.parentTop = parent->isWindow() ? 0 : parent->y();
    placement.panel = panel->size();
    placement.borderWidth = borderWidth;
    // With no screen under the pointer, screenArea keeps its default, although the view's screen
    // may have limited the size.
    if (mouseScreen)
        placement.screenArea = mouseScreen->availableGeometry();

    // The constructor has fixed the size, so the panel can be in place before it is shown.
    panel->move(toolTipPanelPosition(placement));
    panel->show();
    return panel;
}
