#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QTextLayout;

// The floating panel of a row's tool tip: plain text, black on white, 5
// pixels inside its edges, wrapped at 200 pixels (between words where it
// can, anywhere in a word that does not fit). It never takes the focus or
// the pointer, and it is never larger than the size it is given.
class ToolTipPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int Margin = 5;
    static constexpr int MaxTextWidth = 200;

    ToolTipPanel(const QString& text, const QSize& maxSize);
    ~ToolTipPanel() override;

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::unique_ptr<QTextLayout> m_layout;
};

// Builds the panel for `text`, places it beside `view` (see
// toolTipPanelPosition) and shows it without activating it.
ToolTipPanel* makeToolTipPanel(QWidget* view, const QString& text, int borderWidth);
