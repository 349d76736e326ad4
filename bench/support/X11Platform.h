#pragma once

// For benchmarks that need the X server (tray, clipboard): with a display,
// Qt's xcb platform. Call it from a static initialiser, before the
// application object exists; false without a display.
bool useX11WhenThereIsADisplay();
