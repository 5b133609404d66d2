// The state of a player's keys: which are held and the value of each axis.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"
#include "PlayerInput.generated.h"

/** One key event for UPlayerInput::InputKey. */
struct ENGINE_API FInputKeyParams
{
	FInputKeyParams() = default;
	FInputKeyParams(FKey InKey, enum EInputEvent InEvent, FVector InDelta, bool bGamepadOverride = false);
	FInputKeyParams(FKey InKey, enum EInputEvent InEvent, double InDelta, bool bGamepadOverride = false);
	FInputKeyParams(FKey InKey, double InDelta, float InDeltaTime, int32 InNumSamples, bool bGamepadOverride = false);

	FKey Key;
	enum EInputEvent Event = IE_Pressed;
	/** Axis value (X for one-dimensional axes). */
	FVector Delta = FVector::ZeroVector;
	float DeltaTime = 1.f / 60.f;
	int32 NumSamples = 0;
	bool bIsGamepadOverride = false;

	bool IsGamepad() const { return bIsGamepadOverride || Key.IsGamepadKey(); }
	double Get1DAxisDelta() const { return Delta.X; }
};

UCLASS(transient)
class ENGINE_API UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	UPlayerInput(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** A key event: pressed and repeat hold the key, released lets it go, axis sets its value. True when it changed the state. */
	virtual bool InputKey(const FInputKeyParams& Params);

	/** True while the key is held. */
	bool IsPressed(FKey InKey) const;
	/** True in the frame (from the player controller's tick on) after the key went down. */
	bool WasJustPressed(FKey InKey) const;
	bool WasJustReleased(FKey InKey) const;
	/** Seconds the key has been held, 0 when up. */
	float GetTimeDown(FKey InKey) const;
	/** The key's axis value (1 for a held button, 0 for a released one). */
	float GetKeyValue(FKey InKey) const;
	FVector GetRawVectorKeyValue(FKey InKey) const;

	/** Lets every key go. */
	void FlushPressedKeys();

	/** Called once per frame by the player controller: held times advance; the key edges since the last call become this frame's. */
	virtual void Tick(float DeltaTime);

	/** Host: the keys that are held. */
	TArray<FKey> HostGetPressedKeys() const;

	/**
	 * Host: adds a key mapping context (an object of the input plugin's mapping context class) for
	 * this player. The base player input has no mapping contexts and refuses (false).
	 */
	virtual bool HostAddMappingContext(const UObject* MappingContext, int32 Priority = 0) { return false; }

private:
	struct FKeyState
	{
		FVector Value = FVector::ZeroVector;
		float DownTime = 0.f;
		bool bDown = false;
		bool bPressedPending = false;
		bool bReleasedPending = false;
		bool bPressedThisFrame = false;
		bool bReleasedThisFrame = false;
	};

	const FKeyState* FindKeyState(const FKey& Key) const;

	TMap<FKey, FKeyState> KeyStates;
};
