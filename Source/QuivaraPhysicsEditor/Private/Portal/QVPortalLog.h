// Log category of the portal side of the panel (token storage, requests that outlive their panel).
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogQVPortal, Log, All);
