// FTSTicker: functions called from the game thread's regular tick. The engine's HTTP module
// delivers request completions from the core ticker, so completions run on the game thread.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

#include <mutex>

/** Called with the frame time in seconds; return true to be called again. */
DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

class CORE_API FTSTicker
{
public:
	struct FElement;
	/** Refers to one added function; stays harmless after the function was removed. */
	using FDelegateHandle = TWeakPtr<FElement>;

	/** The ticker of the game thread's frame. */
	static FTSTicker& GetCoreTicker();

	/** Calls the delegate at the first tick at least InDelay seconds from now, then every InDelay seconds while it returns true. */
	FDelegateHandle AddTicker(const FTickerDelegate& InDelegate, float InDelay = 0.0f);
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);

	/** Removes a function (from any thread); a removed function is never called again. */
	static void RemoveTicker(FDelegateHandle Handle);

	/** Runs the functions that are due (game thread). */
	void Tick(float DeltaTime);

	struct FElement
	{
		double FireTime = 0.0;
		float DelayTime = 0.0f;
		FTickerDelegate Delegate;
		bool bRemoved = false;
	};

private:
	std::recursive_mutex Mutex;
	TArray<TSharedPtr<FElement>> Elements;
	double CurrentTime = 0.0;
};
