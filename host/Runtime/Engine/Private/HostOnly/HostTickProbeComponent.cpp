#include "HostOnly/HostTickProbeComponent.h"

#include "Engine/World.h"

void FHostCallJournal::Add(const FString& Entry)
{
	std::lock_guard Guard(Lock);
	Entries.Add(Entry);
}

TArray<FString> FHostCallJournal::GetEntries() const
{
	std::lock_guard Guard(Lock);
	return Entries;
}

int32 FHostCallJournal::Num() const
{
	std::lock_guard Guard(Lock);
	return Entries.Num();
}

int32 FHostCallJournal::Find(const FString& Entry, int32 StartIndex) const
{
	std::lock_guard Guard(Lock);
	for (int32 Index = FMath::Max(StartIndex, 0); Index < Entries.Num(); ++Index)
	{
		if (Entries[Index].Equals(Entry, ESearchCase::CaseSensitive))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 FHostCallJournal::Count(const FString& Entry) const
{
	std::lock_guard Guard(Lock);
	int32 Found = 0;
	for (const FString& Existing : Entries)
	{
		Found += Existing.Equals(Entry, ESearchCase::CaseSensitive) ? 1 : 0;
	}
	return Found;
}

void FHostCallJournal::Reset()
{
	std::lock_guard Guard(Lock);
	Entries.Reset();
}

UHostTickProbeComponent::UHostTickProbeComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UHostTickProbeComponent::Record(const TCHAR* Event)
{
	if (Journal)
	{
		Journal->Add(Label + TEXT(":") + Event);
	}
}

void UHostTickProbeComponent::BeginPlay()
{
	Super::BeginPlay();
	++NumBeginPlay;
	Record(TEXT("BeginPlay"));
}

void UHostTickProbeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	++NumEndPlay;
	Record(TEXT("EndPlay"));
	Super::EndPlay(EndPlayReason);
}

void UHostTickProbeComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (NumBeginPlay == 0)
	{
		++NumTicksBeforeBeginPlay;
	}
	++NumTicks;
	LastDeltaTime = DeltaTime;
	const UWorld* World = GetWorld();
	LastTickTime = World ? World->GetTimeSeconds() : 0.0;
	Record(TEXT("Tick"));
}
