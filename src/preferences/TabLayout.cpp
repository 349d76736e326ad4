/*
 * Gives the preferences tabs their common column margins and separator line.
 */
#include "preferences/TabLayout.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {
constexpr int TabPadding = 30;
}

QVBoxLayout* tabColumn(QWidget* tab)
{
    // Passing the tab installs the layout on it, so the tab must not have a layout yet.
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(TabPadding, TabPadding, TabPadding, TabPadding);
    return column;
}

QFrame* tabSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
