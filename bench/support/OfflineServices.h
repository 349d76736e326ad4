#pragma once

#include "engine/AppServices.h"

// The container's configuration over the real platform layers, with an
// update check that asks no server.
AppServices::Configuration offlineServices();
