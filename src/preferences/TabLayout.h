#pragma once

class QFrame;
class QVBoxLayout;
class QWidget;

// The shape the preferences' tabs share: one column, 30 pixels in from every
// edge, fixed-width items at its left. The caller ends it with a stretch, so
// that the content sits at the top.
QVBoxLayout* tabColumn(QWidget* tab);

// A horizontal line between groups of a tab.
QFrame* tabSeparator(QWidget* parent);
