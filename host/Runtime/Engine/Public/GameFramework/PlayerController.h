// A player controller: a controller driven by a player's input. Its tick reads the player's
// keys, turns movement keys into movement input for its pawn (when movement keys are bound) and
// turns the pawn to the control rotation (as the pawn's bUseControllerRotation* settings say).
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerInput.h"
#include "PlayerController.generated.h"

/** Host: a key that moves the possessed pawn: Scale × (forward, right) of the control yaw, while held. */
struct ENGINE_API FHostMoveKeyBinding
{
	FKey Key;
	/** X: along the control yaw's forward; Y: along its right. For axis keys the axis value scales it. */
	FVector2D Direction = FVector2D::ZeroVector;
};

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The player's key state; made when the controller is initialised (the host treats every player as local). */
	UPROPERTY(transient)
	UPlayerInput* PlayerInput = nullptr;

	/** True while the key is held (every frame it is down, not only the first); false without player input. */
	bool IsInputKeyDown(FKey Key) const;
	bool WasInputKeyJustPressed(FKey Key) const;
	bool WasInputKeyJustReleased(FKey Key) const;
	float GetInputKeyTimeDown(FKey Key) const;
	float GetInputAnalogKeyState(FKey Key) const;

	/** A key event from the player; false without player input. */
	virtual bool InputKey(const FInputKeyParams& Params);

	/** Yaw and pitch input for this frame's control rotation, degrees (scaled by InputYawScale, InputPitchScale). */
	virtual void AddYawInput(float Val);
	virtual void AddPitchInput(float Val);

	float InputYawScale = 2.5f;
	float InputPitchScale = -1.75f;

	virtual bool IsPlayerController() const override { return true; }
	virtual bool IsLocalController() const override { return PlayerInput != nullptr; }

	/** Makes the player input (if there is none). */
	virtual void InitInputSystem();

	/** The player's part of the tick: input, then the control rotation. */
	virtual void PlayerTick(float DeltaTime);
	virtual void TickActor(float DeltaTime, enum ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;
	virtual void PostInitializeComponents() override;

	/** Applies this frame's rotation input to the control rotation and faces the pawn to it. */
	virtual void UpdateRotation(float DeltaTime);

	/** Host: bind W/S/A/D, the arrow keys and the left gamepad stick to movement of the pawn (off by default). */
	void HostSetMoveKeysEnabled(bool bEnabled);
	bool HostGetMoveKeysEnabled() const { return bHostMoveKeysEnabled; }
	TArray<FHostMoveKeyBinding> HostMoveKeyBindings;

protected:
	/** Turns held movement keys into movement input for the pawn. */
	virtual void ProcessPlayerInput(const float DeltaTime, const bool bGamePaused);

	FRotator RotationInput = FRotator::ZeroRotator;
	bool bHostMoveKeysEnabled = false;
};
