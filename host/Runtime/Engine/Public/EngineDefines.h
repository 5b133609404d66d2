// Build switches of the engine module.
#pragma once

#include "CoreTypes.h"

/**
 * Debug drawing (lines, spheres queued by animation nodes) exists in development builds only; the
 * engine compiles it out of Shipping and Test builds. Define ENABLE_DRAW_DEBUG=0 to build without it.
 */
#ifndef ENABLE_DRAW_DEBUG
#define ENABLE_DRAW_DEBUG (!(UE_BUILD_SHIPPING || UE_BUILD_TEST))
#endif
