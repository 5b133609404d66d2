// Host-only: runs the animation of many skeletal mesh components frame by frame, in the
// engine's order: game-thread pre-update of every component, then update and evaluation of all
// of them on the worker pool, then completion on the game thread. Results do not depend on the
// worker count: every component's work only touches that component. Plugin code never includes
// this header.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/ComponentMotionScript.h"

class USkeletalMeshComponent;

class ENGINE_API FHostAnimationRunner
{
public:
	FHostAnimationRunner() = default;

	/** Adds a component; with a motion script, the runner moves it each frame before its pre-update. */
	void AddComponent(USkeletalMeshComponent* Component);
	void AddComponent(USkeletalMeshComponent* Component, const FHostComponentMotion& Motion);

	/** Drops every component. */
	void Reset();

	/** Evaluate on the worker pool (default) or inline on the calling thread. */
	void SetUseWorkers(bool bInUseWorkers) { bUseWorkers = bInUseWorkers; }

	/**
	 * One frame of DeltaSeconds for every component: motion, TickAnimation (game thread, in order
	 * of addition), ParallelAnimationEvaluation (workers), CompleteParallelAnimationEvaluation
	 * (game thread, in order).
	 */
	void Tick(float DeltaSeconds);

	/** Runs NumFrames frames of DeltaSeconds. */
	void Run(int32 NumFrames, float DeltaSeconds);

	/** Seconds simulated so far. */
	double GetTime() const { return Time; }
	int32 GetFrameCount() const { return FrameCount; }
	int32 GetNumComponents() const { return Entries.Num(); }
	USkeletalMeshComponent* GetComponent(int32 Index) const { return Entries[Index].Component; }

	/** Wall-clock seconds spent so far in the worker phase (update and evaluation) and in the game-thread phases. */
	double GetWorkerPhaseSeconds() const { return WorkerPhaseSeconds; }
	double GetGameThreadSeconds() const { return GameThreadSeconds; }

private:
	struct FEntry
	{
		USkeletalMeshComponent* Component = nullptr;
		bool bHasMotion = false;
		FHostComponentMotion Motion;
	};

	TArray<FEntry> Entries;
	double Time = 0.0;
	int32 FrameCount = 0;
	bool bUseWorkers = true;
	double WorkerPhaseSeconds = 0.0;
	double GameThreadSeconds = 0.0;
};
