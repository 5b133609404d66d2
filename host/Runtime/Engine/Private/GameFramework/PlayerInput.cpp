#include "GameFramework/PlayerInput.h"

FInputKeyParams::FInputKeyParams(FKey InKey, EInputEvent InEvent, FVector InDelta, bool bGamepadOverride)
	: Key(InKey)
	, Event(InEvent)
	, Delta(InDelta)
	, bIsGamepadOverride(bGamepadOverride)
{
}

FInputKeyParams::FInputKeyParams(FKey InKey, EInputEvent InEvent, double InDelta, bool bGamepadOverride)
	: Key(InKey)
	, Event(InEvent)
	, Delta(InDelta, 0.0, 0.0)
	, bIsGamepadOverride(bGamepadOverride)
{
}

FInputKeyParams::FInputKeyParams(FKey InKey, double InDelta, float InDeltaTime, int32 InNumSamples, bool bGamepadOverride)
	: Key(InKey)
	, Event(IE_Axis)
	, Delta(InDelta, 0.0, 0.0)
	, DeltaTime(InDeltaTime)
	, NumSamples(InNumSamples)
	, bIsGamepadOverride(bGamepadOverride)
{
}

UPlayerInput::UPlayerInput(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

bool UPlayerInput::InputKey(const FInputKeyParams& Params)
{
	if (Params.Key.GetFName().IsNone())
	{
		return false;
	}
	FKeyState& State = KeyStates.FindOrAdd(Params.Key);
	switch (Params.Event)
	{
	case IE_Pressed:
	case IE_Repeat:
	case IE_DoubleClick:
		if (!State.bDown)
		{
			State.bPressedPending = true;
			State.DownTime = 0.f;
		}
		State.bDown = true;
		State.Value = FVector(1.0, 0.0, 0.0);
		return true;
	case IE_Released:
		if (State.bDown)
		{
			State.bReleasedPending = true;
		}
		State.bDown = false;
		State.DownTime = 0.f;
		State.Value = FVector::ZeroVector;
		return true;
	case IE_Axis:
		State.Value = Params.Delta;
		return true;
	default:
		return false;
	}
}

const UPlayerInput::FKeyState* UPlayerInput::FindKeyState(const FKey& Key) const
{
	return KeyStates.Find(Key);
}

bool UPlayerInput::IsPressed(FKey InKey) const
{
	if (InKey == EKeys::AnyKey)
	{
		for (const TPair<FKey, FKeyState>& Pair : KeyStates)
		{
			if (Pair.Value.bDown)
			{
				return true;
			}
		}
		return false;
	}
	const FKeyState* State = FindKeyState(InKey);
	return State && State->bDown;
}

bool UPlayerInput::WasJustPressed(FKey InKey) const
{
	const FKeyState* State = FindKeyState(InKey);
	return State && State->bPressedThisFrame;
}

bool UPlayerInput::WasJustReleased(FKey InKey) const
{
	const FKeyState* State = FindKeyState(InKey);
	return State && State->bReleasedThisFrame;
}

float UPlayerInput::GetTimeDown(FKey InKey) const
{
	const FKeyState* State = FindKeyState(InKey);
	return (State && State->bDown) ? State->DownTime : 0.f;
}

float UPlayerInput::GetKeyValue(FKey InKey) const
{
	const FKeyState* State = FindKeyState(InKey);
	return State ? static_cast<float>(State->Value.X) : 0.f;
}

FVector UPlayerInput::GetRawVectorKeyValue(FKey InKey) const
{
	const FKeyState* State = FindKeyState(InKey);
	return State ? State->Value : FVector::ZeroVector;
}

void UPlayerInput::FlushPressedKeys()
{
	for (TPair<FKey, FKeyState>& Pair : KeyStates)
	{
		if (Pair.Value.bDown)
		{
			Pair.Value.bReleasedPending = true;
		}
		Pair.Value.bDown = false;
		Pair.Value.DownTime = 0.f;
		Pair.Value.Value = FVector::ZeroVector;
	}
}

void UPlayerInput::Tick(float DeltaTime)
{
	for (TPair<FKey, FKeyState>& Pair : KeyStates)
	{
		FKeyState& State = Pair.Value;
		// A key that went down since the last tick has been held for no time yet.
		if (State.bDown && !State.bPressedPending)
		{
			State.DownTime += DeltaTime;
		}
		State.bPressedThisFrame = State.bPressedPending;
		State.bReleasedThisFrame = State.bReleasedPending;
		State.bPressedPending = false;
		State.bReleasedPending = false;
	}
}

TArray<FKey> UPlayerInput::HostGetPressedKeys() const
{
	TArray<FKey> Keys;
	for (const TPair<FKey, FKeyState>& Pair : KeyStates)
	{
		if (Pair.Value.bDown)
		{
			Keys.Add(Pair.Key);
		}
	}
	return Keys;
}
