// The shape of a body capsule as the chains see it: its radius along the axis, the margin kept from it, its resolved radius.
#pragma once

#include "CoreMinimal.h"

namespace QVPhysics
{
	/** Node settings that decide the margin a chain keeps from a capsule; filled from the node. */
	struct FMarginSettings
	{
		float MarginCm = 0.0f;
		float ClothMarginCm = 0.0f;
		float CapsuleRadiusScale = 0.0f;
	};

	/**
	 * Radius of a capsule at fraction T of its axis, cm before world scale. Hair, and capsules with fewer than two profile
	 * values, see the plain radius; cloth sees the profile, linearly interpolated between its evenly spaced values.
	 */
	inline float CapsuleRadiusAt(float Radius, const TArray<float>& Profile, float T, bool bHair)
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

	/**
	 * Collision margin of a capsule for a chain, cm before world scale: MarginCm for hair; ClothMarginCm for cloth, and for
	 * cape chains on a shrunk, unprofiled, not fixed-radius capsule also the radius that the global capsule scale took away.
	 */
	inline float CollisionMargin(bool bHair, const FMarginSettings& Settings, float CapsuleRadius, bool bFixedRadius, int32 ProfileNum, bool bIsCape)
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

	/**
	 * Effective radius of an authored capsule, cm before world scale: scaled by CapsuleRadiusScale unless fixed, and
	 * further by ClothCapsuleScale when it collides with cloth only (fixed-radius capsules included).
	 */
	float ResolvedCapsuleRadius(float RadiusCm, bool bFixedRadius, bool bCollidesHair, bool bCollidesCloth, float CapsuleRadiusScale,
		float ClothCapsuleScale);
}
