#pragma once

#include <QString>

class QWidget;

// Screenshots of the test desktop for the eye, into build/screenshots.
namespace desktop {

// The window as the X server shows it, frame and the sheets and dialogs
// open on it included, once every posted event has run; saved as
// <name>.png. False,
// with the reason in *error, when it could not be saved.
bool saveScreenshot(QWidget* window, const QString& name, QString* error = nullptr);
// The same, failing the test when it could not be saved.
void screenshot(QWidget* window, const QString& name);

} // namespace desktop
