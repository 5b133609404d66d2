// A flag that many threads may read and write at once.
#pragma once

#include "CoreTypes.h"
#include "HAL/ThreadSafeCounter.h"

class FThreadSafeBool : private FThreadSafeCounter
{
public:
	FThreadSafeBool(bool bValue = false)
		: FThreadSafeCounter(bValue ? 1 : 0)
	{
	}

	operator bool() const
	{
		return GetValue() != 0;
	}

	bool operator=(bool bNewValue)
	{
		Set(bNewValue ? 1 : 0);
		return bNewValue;
	}

	/** Sets the flag and returns what it held before. */
	bool AtomicSet(bool bNewValue)
	{
		return Set(bNewValue ? 1 : 0) != 0;
	}
};
