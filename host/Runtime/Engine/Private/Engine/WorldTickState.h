// The world's per-frame animation work: one tick function per skeletal mesh component, and the
// meshes whose update and evaluation wait for the end of the frame's tick groups.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

class USkeletalMeshComponent;
class UWorld;

/** Runs a mesh's animation pre-update on the game thread, in the mesh's own tick group. */
struct FHostAnimationTickFunction : public FTickFunction
{
	USkeletalMeshComponent* Mesh = nullptr;
	UWorld* World = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};

struct FHostWorldTickState
{
	~FHostWorldTickState();

	FHostAnimationTickFunction* FindAnimationTick(const USkeletalMeshComponent* Mesh) const;
	/** Stops a mesh's animation tick; the function is freed at the end of the frame (a frame may hold it). */
	void RetireAnimationTick(const USkeletalMeshComponent* Mesh);
	void RetireAll();
	void FreeRetired();

	TArray<FHostAnimationTickFunction*> AnimationTicks;
	TArray<FHostAnimationTickFunction*> Retired;
	/** Meshes that ran their pre-update this frame, in that order. */
	TArray<USkeletalMeshComponent*> QueuedEvaluations;
};
