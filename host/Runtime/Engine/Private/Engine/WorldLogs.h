// Log categories of the world layer.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogSpawn, Warning, All);
DECLARE_LOG_CATEGORY_EXTERN(LogWorld, Log, All);
