// The lock that keeps reads of the project settings whole while the game thread edits them.
#pragma once

#include "HAL/CriticalSection.h"

namespace QVSettings
{
	// One lock for both settings objects: they are edited rarely and read once per solver step.
	FCriticalSection& GetLock();
}
