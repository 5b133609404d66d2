// The transform type. The host has no vector intrinsics, so FTransform is the scalar form, with
// the results of the documented math.
#pragma once

#include "Math/TransformNonVectorized.h"
