// The process-wide delegate handle counter and the core ticker.
#include "Delegates/Delegate.h"

#include "Containers/Ticker.h"

#include <atomic>

uint64 FDelegateHandle::GenerateNewID()
{
	static std::atomic<uint64> NextID{1};
	return NextID.fetch_add(1, std::memory_order_relaxed);
}

FTSTicker& FTSTicker::GetCoreTicker()
{
	static FTSTicker Ticker;
	return Ticker;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& InDelegate, float InDelay)
{
	TSharedPtr<FElement> Element = MakeShared<FElement>();
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Element->FireTime = CurrentTime + InDelay;
	Element->DelayTime = InDelay;
	Element->Delegate = InDelegate;
	Elements.Add(Element);
	return Element;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function)
{
	(void)InName;
	return AddTicker(FTickerDelegate::CreateLambda(MoveTemp(Function)), InDelay);
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
	if (TSharedPtr<FElement> Element = Handle.Pin())
	{
		FTSTicker& Ticker = GetCoreTicker();
		std::lock_guard<std::recursive_mutex> Lock(Ticker.Mutex);
		Element->bRemoved = true;
		Ticker.Elements.Remove(Element);
	}
}

void FTSTicker::Tick(float DeltaTime)
{
	TArray<TSharedPtr<FElement>> Due;
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		CurrentTime += DeltaTime;
		for (const TSharedPtr<FElement>& Element : Elements)
		{
			if (Element->FireTime <= CurrentTime)
			{
				Due.Add(Element);
			}
		}
	}
	for (const TSharedPtr<FElement>& Element : Due)
	{
		bool bRemoved;
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			bRemoved = Element->bRemoved;
		}
		if (bRemoved)
		{
			continue;
		}
		const bool bKeep = Element->Delegate.IsBound() && Element->Delegate.Execute(DeltaTime);
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		if (bKeep && !Element->bRemoved)
		{
			Element->FireTime = CurrentTime + Element->DelayTime;
		}
		else
		{
			Element->bRemoved = true;
			Elements.Remove(Element);
		}
	}
}
