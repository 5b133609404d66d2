// The minimal set of Core headers every engine source file includes first.
#pragma once

#include "CoreTypes.h"
#include "CoreFwd.h"
#include "Misc/AssertionMacros.h"
#include "Misc/Char.h"
#include "Misc/CString.h"
#include "Misc/Crc.h"
#include "Misc/Optional.h"
#include "Templates/Function.h"
#include "Templates/Less.h"
#include "Templates/SharedPointer.h"
#include "Templates/Sorting.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UniquePtr.h"
#include "Templates/UnrealTemplate.h"
#include "Templates/UnrealTypeTraits.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/BitArray.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/ContainersFwd.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/StringConv.h"
#include "Containers/StringFwd.h"
#include "Containers/StringView.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "UObject/UnrealNames.h"
#include "Internationalization/Text.h"
#include "Internationalization/Internationalization.h"

// The math and logging headers are written alongside; the guards let Core build before they
// exist. Lead: drop the __has_include guards once they are all in the tree.
#if __has_include("Math/UnrealMathUtility.h")
#include "Math/UnrealMathUtility.h"
#endif
#if __has_include("Math/Vector.h")
#include "Math/Vector.h"
#endif
#if __has_include("Math/Vector2D.h")
#include "Math/Vector2D.h"
#endif
#if __has_include("Math/Vector4.h")
#include "Math/Vector4.h"
#endif
#if __has_include("Math/Quat.h")
#include "Math/Quat.h"
#endif
#if __has_include("Math/Rotator.h")
#include "Math/Rotator.h"
#endif
#if __has_include("Math/Matrix.h")
#include "Math/Matrix.h"
#endif
#if __has_include("Math/Transform.h")
#include "Math/Transform.h"
#endif
#if __has_include("Math/Color.h")
#include "Math/Color.h"
#endif
#if __has_include("Math/Box.h")
#include "Math/Box.h"
#endif
#if __has_include("Math/IntPoint.h")
#include "Math/IntPoint.h"
#endif
#if __has_include("Logging/LogMacros.h")
#include "Logging/LogMacros.h"
#endif
