// FPlatformMath: the platform math layer. The host has no intrinsics of its own, so it is the
// generic layer.
#pragma once

#include "GenericPlatform/GenericPlatformMath.h"

typedef FGenericPlatformMath FPlatformMath;
