// Input modifiers of animation node alphas: scale and bias, range mapping, clamping and
// interpolation, and the timed blend of a boolean alpha.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "InputScaleBias.generated.h"

/** How a node's alpha is driven. */
UENUM(BlueprintType)
enum class EAnimAlphaInputType : uint8
{
	Float UMETA(DisplayName = "Float Value"),
	Bool UMETA(DisplayName = "Bool Value"),
	Curve UMETA(DisplayName = "Anim Curve Value"),
};

/** Scale then bias, clamped to 0..1. */
USTRUCT(BlueprintType)
struct ENGINE_API FInputScaleBias
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float Scale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float Bias = 0.f;

	/** Clamp(Value × Scale + Bias, 0, 1). */
	float ApplyTo(float Value) const;
};

/** A closed range. */
USTRUCT(BlueprintType)
struct ENGINE_API FInputRange
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float Min = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float Max = 1.f;

	FInputRange() = default;
	FInputRange(float InMin, float InMax)
		: Min(InMin)
		, Max(InMax)
	{
	}
};

/** Remap, scale and bias, clamp, then interpolate toward the result over time. */
USTRUCT(BlueprintType)
struct ENGINE_API FInputScaleBiasClamp
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	bool bMapRange = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	bool bClampResult = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	bool bInterpResult = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	FInputRange InRange;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	FInputRange OutRange;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float Scale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float Bias = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float ClampMin = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float ClampMax = 1.f;

	/** Units per second toward a larger target. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float InterpSpeedIncreasing = 10.f;

	/** Units per second toward a smaller target. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float InterpSpeedDecreasing = 10.f;

	UPROPERTY(Transient)
	float InterpolatedResult = 0.f;

	UPROPERTY(Transient)
	bool bInitialized = false;

	/** Forgets the interpolation state; the next ApplyTo starts at its target. */
	void Reinitialize() { bInitialized = false; }

	/** Applies the modifiers to Value, advancing the interpolation by InDeltaTime seconds. */
	float ApplyTo(float Value, float InDeltaTime);
};

/** A boolean alpha blended in and out over time (linear). */
USTRUCT(BlueprintType)
struct ENGINE_API FInputAlphaBoolBlend
{
	GENERATED_BODY()

	/** Seconds from 0 to 1 when enabled; 0 switches at once. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float BlendInTime = 0.f;

	/** Seconds from 1 to 0 when disabled; 0 switches at once. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	float BlendOutTime = 0.f;

	UPROPERTY(Transient)
	bool bInitialized = false;

	/** Current blended alpha, 0..1. */
	UPROPERTY(Transient)
	float CurrentAlpha = 0.f;

	void Reinitialize() { bInitialized = false; }

	/** Moves the alpha toward 1 (enabled) or 0 by InDeltaTime seconds and returns it. */
	float ApplyTo(bool bEnabled, float InDeltaTime);
};
