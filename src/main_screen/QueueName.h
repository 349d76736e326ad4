#pragma once

#include "engine/FIFOModeTypes.h"

#include <QString>

// The queue's name in the popup, by its mode; empty while no mode is on.
QString queueName(FIFOModeTypes mode);
