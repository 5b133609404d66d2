// A 32-bit counter that many threads may change at once. As in the engine, Increment and
// Decrement return the new value; Add, Subtract, Set and Reset return the old one.
#pragma once

#include "CoreTypes.h"

#include <atomic>

class FThreadSafeCounter
{
public:
	typedef int32 IntegerType;

	FThreadSafeCounter()
		: Counter(0)
	{
	}

	FThreadSafeCounter(const FThreadSafeCounter& Other)
		: Counter(Other.GetValue())
	{
	}

	FThreadSafeCounter(int32 Value)
		: Counter(Value)
	{
	}

	int32 Increment()
	{
		return Counter.fetch_add(1) + 1;
	}

	int32 Add(int32 Amount)
	{
		return Counter.fetch_add(Amount);
	}

	int32 Decrement()
	{
		return Counter.fetch_sub(1) - 1;
	}

	int32 Subtract(int32 Amount)
	{
		return Counter.fetch_sub(Amount);
	}

	int32 Set(int32 Value)
	{
		return Counter.exchange(Value);
	}

	int32 Reset()
	{
		return Counter.exchange(0);
	}

	int32 GetValue() const
	{
		return Counter.load();
	}

private:
	// Assigning one counter to another is not atomic as a whole, so the engine hides it.
	FThreadSafeCounter& operator=(const FThreadSafeCounter&) = delete;

	std::atomic<int32> Counter;
};
