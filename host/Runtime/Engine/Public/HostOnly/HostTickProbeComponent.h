// Host-only: a component that records its BeginPlay, ticks and EndPlay, for tests and the demo
// to check what ran and in which order. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

#include <mutex>

#include "HostTickProbeComponent.generated.h"

/** A list of what ran, in order, written from any thread. */
class ENGINE_API FHostCallJournal
{
public:
	void Add(const FString& Entry);
	TArray<FString> GetEntries() const;
	int32 Num() const;
	/** Index of the first entry equal to Entry at or after StartIndex, INDEX_NONE when there is none. */
	int32 Find(const FString& Entry, int32 StartIndex = 0) const;
	int32 Count(const FString& Entry) const;
	void Reset();

private:
	mutable std::mutex Lock;
	TArray<FString> Entries;
};

UCLASS(ClassGroup = Host, meta = (BlueprintSpawnableComponent))
class ENGINE_API UHostTickProbeComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UHostTickProbeComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Where the calls are written as "<Label>:BeginPlay", "<Label>:Tick", "<Label>:EndPlay"; none by default. */
	FHostCallJournal* Journal = nullptr;
	FString Label;

	int32 NumBeginPlay = 0;
	int32 NumTicks = 0;
	int32 NumEndPlay = 0;
	/** Ticks that came before BeginPlay (should stay 0). */
	int32 NumTicksBeforeBeginPlay = 0;
	float LastDeltaTime = 0.f;
	/** World time at the last tick, s. */
	double LastTickTime = 0.0;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void Record(const TCHAR* Event);
};
