#pragma once

class QString;
class QWidget;

// The editors' checks of one field. A failure shows the critical sheet on
// the editor's window, naming the field by its string-table key, and gives
// false; the editor stays open with its input.
namespace fieldValidation {

// Empty means no character at all: blanks are content.
bool required(QWidget* window, const QString& value, const char* fieldKey);
// A regular expression as the engine compiles it (ICU syntax): one it
// refuses would be passed over at every use.
bool regex(QWidget* window, const QString& pattern, const char* fieldKey);

} // namespace fieldValidation
