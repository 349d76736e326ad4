#include "editors/DialogControls.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

namespace {
constexpr int MANAGER_LABEL_WIDTH = 60;
// A push button's own margins around its label, in the styles Qt ships.
constexpr int BUTTON_MARGINS = 20;
} // namespace

QPushButton* dialogButton(const char* key, QWidget* parent)
{
    auto* button = new QPushButton(qtTrId(key), parent);
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

QLabel* dialogLabel(const char* key, QWidget* parent)
{
    auto* label = new QLabel(qtTrId(key), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* addManagerButton(QVBoxLayout* column, const char* key, QWidget* parent)
{
    QPushButton* button = dialogButton(key, parent);
    button->setFixedWidth(MANAGER_LABEL_WIDTH + BUTTON_MARGINS);
    column->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}
