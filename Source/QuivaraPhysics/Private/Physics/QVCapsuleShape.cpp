#include "Physics/QVCapsuleShape.h"

namespace QVPhysics
{
	float CapsuleRadiusAt(float Radius, const TArray<float>& Profile, float T, bool bHair)
	{
		const int32 NumValues = Profile.Num();
		if (bHair || NumValues < 2)
		{
			return Radius;
		}
		const float Along = FMath::Clamp(T, 0.0f, 1.0f);
		const float X = Along * static_cast<float>(NumValues - 1);
		const int32 Index = FMath::Min(FMath::FloorToInt(X), NumValues - 2);
		return Profile[Index] + (Profile[Index + 1] - Profile[Index]) * (X - static_cast<float>(Index));
	}

	float CollisionMargin(bool bHair, const FMarginSettings& Settings, float CapsuleRadius, bool bFixedRadius, int32 ProfileNum, bool bIsCape)
	{
		if (bHair)
		{
			return Settings.MarginCm;
		}
		float Margin = Settings.ClothMarginCm;
		const float Scale = Settings.CapsuleRadiusScale;
		if (!bFixedRadius && ProfileNum < 2 && Scale > 0.01f && Scale < 1.0f && bIsCape)
		{
			// A cape hangs over the back as it is authored, not over the shrunk capsule: give the shrink back as margin.
			Margin += CapsuleRadius / Scale - CapsuleRadius;
		}
		return Margin;
	}

	float ResolvedCapsuleRadius(float RadiusCm, bool bFixedRadius, bool bCollidesHair, bool bCollidesCloth, float CapsuleRadiusScale,
		float ClothCapsuleScale)
	{
		const float Scale = bFixedRadius ? 1.0f : CapsuleRadiusScale;
		float Radius = Scale * RadiusCm;
		if (bCollidesCloth && !bCollidesHair)
		{
			Radius *= ClothCapsuleScale;
		}
		return Radius;
	}
}
