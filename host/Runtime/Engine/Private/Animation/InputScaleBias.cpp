#include "Animation/InputScaleBias.h"

float FInputScaleBias::ApplyTo(float Value) const
{
	return FMath::Clamp<float>(Value * Scale + Bias, 0.f, 1.f);
}

float FInputScaleBiasClamp::ApplyTo(float Value, float InDeltaTime)
{
	float Result = Value;
	if (bMapRange)
	{
		// Unclamped linear map of InRange onto OutRange; a degenerate input range maps to its side.
		const float InSize = InRange.Max - InRange.Min;
		const float Pct = InSize != 0.f ? (Result - InRange.Min) / InSize : (Result >= InRange.Max ? 1.f : 0.f);
		Result = OutRange.Min + (OutRange.Max - OutRange.Min) * Pct;
	}
	Result = Result * Scale + Bias;
	if (bClampResult)
	{
		Result = FMath::Clamp<float>(Result, ClampMin, ClampMax);
	}
	if (bInterpResult)
	{
		if (bInitialized)
		{
			const float InterpSpeed = Result >= InterpolatedResult ? InterpSpeedIncreasing : InterpSpeedDecreasing;
			if (InterpSpeed > 0.f)
			{
				// Exponential approach: a fraction speed × dt (at most all) of the remaining distance.
				const float Dist = Result - InterpolatedResult;
				if (Dist * Dist >= UE_SMALL_NUMBER)
				{
					Result = InterpolatedResult + Dist * FMath::Clamp<float>(InDeltaTime * InterpSpeed, 0.f, 1.f);
				}
			}
		}
		InterpolatedResult = Result;
	}
	bInitialized = true;
	return Result;
}

float FInputAlphaBoolBlend::ApplyTo(bool bEnabled, float InDeltaTime)
{
	const float Target = bEnabled ? 1.f : 0.f;
	if (!bInitialized)
	{
		// The first frame starts where the input is, without a blend.
		CurrentAlpha = Target;
		bInitialized = true;
		return CurrentAlpha;
	}
	const float BlendTime = bEnabled ? BlendInTime : BlendOutTime;
	if (BlendTime <= 0.f)
	{
		CurrentAlpha = Target;
	}
	else
	{
		const float Step = InDeltaTime / BlendTime;
		CurrentAlpha = bEnabled ? FMath::Min(CurrentAlpha + Step, 1.f) : FMath::Max(CurrentAlpha - Step, 0.f);
	}
	return CurrentAlpha;
}
