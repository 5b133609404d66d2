// Log categories of the engine module.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogAnimation, Warning, All);
