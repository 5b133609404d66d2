// A pawn: an actor a controller can possess. It gathers movement input for its movement
// component, reports that movement's velocity, and can follow the control rotation.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class UInputComponent;
class UPawnMovementComponent;

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The pawn's pitch, yaw and roll follow the control rotation's when a player controller possesses it (yaw on by default). */
	uint32 bUseControllerRotationPitch : 1;
	uint32 bUseControllerRotationYaw : 1;
	uint32 bUseControllerRotationRoll : 1;

	/** The controller possessing the pawn, or null when unpossessed. */
	AController* GetController() const { return Controller; }
	FRotator GetControlRotation() const;
	bool IsControlled() const;
	bool IsPlayerControlled() const;
	bool IsLocallyControlled() const;

	/** The first pawn movement component of the pawn, or null. */
	virtual UPawnMovementComponent* GetMovementComponent() const;

	/** The movement's velocity (zero without a movement component), cm/s. */
	virtual FVector GetVelocity() const override;

	/** Movement input for this frame, world direction × scale; the movement component consumes it. */
	virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }
	FVector GetLastMovementInputVector() const { return LastControlInputVector; }
	virtual FVector ConsumeMovementInputVector();

	void Internal_AddMovementInput(FVector WorldAccel, bool bForce = false);
	FVector Internal_GetPendingMovementInputVector() const { return ControlInputVector; }
	FVector Internal_GetLastMovementInputVector() const { return LastControlInputVector; }
	FVector Internal_ConsumeMovementInputVector();

	/** True when move input is dropped (the controller ignores it). */
	virtual bool IsMoveInputIgnored() const;

	/** Turns to the control rotation on the axes bUseControllerRotation* select. */
	virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);

	/** Yaw and pitch input for the player controller's control rotation. */
	virtual void AddControllerYawInput(float Val);
	virtual void AddControllerPitchInput(float Val);

	/** Called by the controller as it takes and releases the pawn. */
	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();

	virtual void Destroyed() override;

	/** The input component a player's possession made for this pawn (class from the input settings), or null. */
	UPROPERTY(transient)
	UInputComponent* InputComponent = nullptr;

	/** Makes InputComponent when a player controller takes the pawn and lets the pawn bind its input. */
	virtual void PawnClientRestart();

protected:
	/** A new input component of the project's default input component class. */
	virtual UInputComponent* CreatePlayerInputComponent();
	/** Binds the pawn's input; the base binds nothing. */
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}
	virtual void DestroyPlayerInputComponent();

	AController* Controller = nullptr;

	FVector ControlInputVector = FVector::ZeroVector;
	FVector LastControlInputVector = FVector::ZeroVector;
};
