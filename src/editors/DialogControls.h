#pragma once

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The controls the editors' dialogs build alike.

// A button with the text of the string-table key, named after the key.
QPushButton* dialogButton(const char* key, QWidget* parent);
// A label with the text of the key, shown as plain text.
QLabel* dialogLabel(const char* key, QWidget* parent);
// A manager's button in its column of buttons: its label has a frame of a
// fixed width, so that every button of the column is as wide.
QPushButton* addManagerButton(QVBoxLayout* column, const char* key, QWidget* parent);
