/*
 * Selects the xcb platform through the environment, which Qt reads when the application object is
 * constructed.
 */
#include "support/X11Platform.h"

#include <QByteArray>

bool useX11WhenThereIsADisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}
