// The IK Rig plugin's log category.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

IKRIG_API DECLARE_LOG_CATEGORY_EXTERN(LogIKRig, Log, All);
