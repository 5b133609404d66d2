// A controller: the will behind a pawn. It possesses one pawn at a time and holds the control
// rotation (where the pawn is meant to look). The movement of the pawn it possesses ticks after
// the controller, so input given in the controller's tick moves the pawn in the same frame.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class APawn;

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Takes control of a pawn (releasing the one held, and the pawn from its own controller). */
	virtual void Possess(APawn* InPawn);
	/** Releases the pawn. */
	virtual void UnPossess();

	APawn* GetPawn() const { return Pawn; }

	virtual FRotator GetControlRotation() const { return ControlRotation; }
	virtual void SetControlRotation(const FRotator& NewRotation);
	/** Where the controller wants its pawn to face: the control rotation. */
	virtual FRotator GetDesiredRotation() const { return GetControlRotation(); }

	virtual bool IsPlayerController() const { return false; }
	virtual bool IsLocalController() const { return true; }
	bool IsLocalPlayerController() const { return IsPlayerController() && IsLocalController(); }

	/** Move input is dropped while ignored. */
	bool IsMoveInputIgnored() const { return bIgnoreMoveInput; }
	void SetIgnoreMoveInput(bool bNewMoveInput) { bIgnoreMoveInput = bNewMoveInput; }

	virtual void Destroyed() override;

protected:
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();

	/** The pawn's movement and the pawn itself tick after this controller. */
	void AddPawnTickDependency(APawn* NewPawn);
	void RemovePawnTickDependency(APawn* InOldPawn);

	APawn* Pawn = nullptr;

	FRotator ControlRotation = FRotator::ZeroRotator;
	bool bIgnoreMoveInput = false;
};
