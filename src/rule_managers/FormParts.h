#pragma once

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// The plain parts the rule managers' views are made of, named after their
// string-table keys so that tests find them.
namespace formParts {

// A label in plain text: a key's text is never taken for markup.
QLabel* label(const char* key, QWidget* parent);
// A section's header, in a larger, bold face.
QLabel* header(const char* key, QWidget* parent);
QPushButton* button(const char* key, QWidget* parent);
// A table of rows (ListTableModel::attach it), its one or last column
// taking the width left.
QTableView* table(QWidget* parent);

} // namespace formParts
