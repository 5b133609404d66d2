// Host-only: a game world for tests and the demo, made and destroyed with this object, with
// helpers to spawn actors, give players keys and run frames. Each frame is UWorld::Tick: the
// tick functions of actors and components in tick-group order (a pawn's controller, then its
// movement, then its mesh's animation pre-update on the game thread), then the animation update
// and evaluation of every mesh on the worker pool. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Engine/World.h"

class AGameModeBase;
class APawn;
class APlayerController;
class FHostCollisionScene;

class ENGINE_API FHostWorld
{
public:
	/** A new game world (play not begun). */
	explicit FHostWorld(FName WorldName = NAME_None);
	/** Ends play and destroys the world. */
	~FHostWorld();

	FHostWorld(const FHostWorld&) = delete;
	FHostWorld& operator=(const FHostWorld&) = delete;

	UWorld* Get() const { return World; }
	UWorld* operator->() const { return World; }
	FHostCollisionScene& GetCollision() const;

	/** Begins play unless it has begun. */
	void BeginPlay();

	/** One frame of DeltaSeconds (beginning play first when needed). */
	void Tick(float DeltaSeconds);
	/** NumFrames frames of DeltaSeconds; BeforeFrame (when given) runs before each, with the frame index and the time at its start. */
	void Run(int32 NumFrames, float DeltaSeconds, TFunction<void(int32 Frame, double Time)> BeforeFrame = nullptr);
	/** Frames of DeltaSeconds until Seconds have passed; the last frame is shortened to end exactly there. */
	void RunFor(double Seconds, float DeltaSeconds, TFunction<void(int32 Frame, double Time)> BeforeFrame = nullptr);

	/** Seconds of play so far. */
	double GetTime() const { return World ? World->GetTimeSeconds() : 0.0; }

	template <class T>
	T* Spawn(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator)
	{
		return World ? World->SpawnActor<T>(Location, Rotation) : nullptr;
	}

	/** A player controller that possesses Pawn (when given). */
	APlayerController* SpawnPlayerController(APawn* Pawn = nullptr);

	/**
	 * Starts the game as the editor's Play does: the game mode of LevelWorld's override (else the
	 * project's default game mode, else AGameModeBase) is spawned in this world and one player logs
	 * in at Start with its default pawn, possessed. Returns the player (null without a game mode).
	 */
	APlayerController* StartGame(UWorld* LevelWorld, const FTransform& Start = FTransform::Identity);

	/** The game mode class Play uses for a level: its override, the project's default, or AGameModeBase. */
	static UClass* FindGameModeClass(UWorld* LevelWorld);

	/** Key events for a player: held from PressKey until ReleaseKey. */
	static void PressKey(APlayerController* Player, const FKey& Key);
	static void ReleaseKey(APlayerController* Player, const FKey& Key);
	/** Sets an axis key's value (a gamepad stick: -1 to 1). */
	static void SetAxis(APlayerController* Player, const FKey& Key, float Value);

private:
	UWorld* World = nullptr;
};
