#include "Physics/QVCapsuleReach.h"

namespace QVPhysics
{
	namespace
	{
		// A value that is not a number or is infinite fails the comparison too.
		bool IsBounded(float Value)
		{
			return FMath::Abs(Value) < LargestBoundedCm;
		}

		bool IsBounded(const FVector& V)
		{
			return (FMath::Abs(V.X) < LargestBoundedCm) & (FMath::Abs(V.Y) < LargestBoundedCm) & (FMath::Abs(V.Z) < LargestBoundedCm);
		}
	}

	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale)
	{
		float Distances[NumReachKinds];
		CapsuleReachDistances(Radius, Profile, bFixedRadius, Margins, WorldScale, Distances);
		return FMath::Max(Distances[0], FMath::Max(Distances[1], Distances[2]));
	}

	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		EReachKind Kind)
	{
		float Distances[NumReachKinds];
		CapsuleReachDistances(Radius, Profile, bFixedRadius, Margins, WorldScale, Distances);
		return Distances[static_cast<int32>(Kind)];
	}

	void CapsuleReachDistances(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		float OutDistances[NumReachKinds])
	{
		const bool bBounded = IsBounded(Radius) && IsBounded(WorldScale);
		// Cloth sees the profile; hair never does.
		bool bProfileBounded = IsBounded(Margins.ClothMarginCm) && IsBounded(Margins.CapsuleRadiusScale);
		float LargestRadius = Radius;
		for (const float Value : Profile)
		{
			bProfileBounded = bProfileBounded && IsBounded(Value);
			LargestRadius = FMath::Max(LargestRadius, Value);
		}
		const float Margins3[NumReachKinds] = {Margins.MarginCm,
			CollisionMargin(false, Margins, Radius, bFixedRadius, Profile.Num(), false),
			CollisionMargin(false, Margins, Radius, bFixedRadius, Profile.Num(), true)};
		for (int32 Kind = 0; Kind < NumReachKinds; ++Kind)
		{
			const bool bHair = Kind == static_cast<int32>(EReachKind::Hair);
			if (!bBounded || !(bHair || bProfileBounded) || !IsBounded(Margins3[Kind]))
			{
				OutDistances[Kind] = TNumericLimits<float>::Max();
				continue;
			}
			const float Allowed = ((bHair ? Radius : LargestRadius) + Margins3[Kind]) * WorldScale;
			// Headroom for the rounding of the distances and of the profile's interpolation.
			OutDistances[Kind] = Allowed + 1.0f + 1.0e-3f * FMath::Abs(Allowed);
		}
	}

	void MakeCapsuleReaches(const FVector& AxisA, const FVector& AxisB, const float Distances[NumReachKinds], FVector OutMin[NumReachKinds],
		FVector OutMax[NumReachKinds])
	{
		const bool bAxisBounded = IsBounded(AxisA) && IsBounded(AxisB);
		const FVector Low(FMath::Min(AxisA.X, AxisB.X), FMath::Min(AxisA.Y, AxisB.Y), FMath::Min(AxisA.Z, AxisB.Z));
		const FVector High(FMath::Max(AxisA.X, AxisB.X), FMath::Max(AxisA.Y, AxisB.Y), FMath::Max(AxisA.Z, AxisB.Z));
		for (int32 Kind = 0; Kind < NumReachKinds; ++Kind)
		{
			if (!bAxisBounded || !IsBounded(Distances[Kind]))
			{
				// Nothing is ever beyond an unbounded box.
				const double Huge = TNumericLimits<double>::Max();
				OutMin[Kind] = FVector(-Huge, -Huge, -Huge);
				OutMax[Kind] = FVector(Huge, Huge, Huge);
				continue;
			}
			const FVector Grow(Distances[Kind], Distances[Kind], Distances[Kind]);
			OutMin[Kind] = Low - Grow;
			OutMax[Kind] = High + Grow;
		}
	}

	FCapsuleReach MakeCapsuleReach(const FVector& AxisA, const FVector& AxisB, float Distance)
	{
		FCapsuleReach Reach;
		if (!IsBounded(AxisA) || !IsBounded(AxisB) || !IsBounded(Distance))
		{
			// Nothing is ever beyond an unbounded box.
			const double Huge = TNumericLimits<double>::Max();
			Reach.Min = FVector(-Huge, -Huge, -Huge);
			Reach.Max = FVector(Huge, Huge, Huge);
			return Reach;
		}
		const FVector Grow(Distance, Distance, Distance);
		Reach.Min = FVector(FMath::Min(AxisA.X, AxisB.X), FMath::Min(AxisA.Y, AxisB.Y), FMath::Min(AxisA.Z, AxisB.Z)) - Grow;
		Reach.Max = FVector(FMath::Max(AxisA.X, AxisB.X), FMath::Max(AxisA.Y, AxisB.Y), FMath::Max(AxisA.Z, AxisB.Z)) + Grow;
		return Reach;
	}

	void BuildCapsuleReach(const FCapsuleView& View, FCapsuleReachList& OutReach)
	{
		const int32 NumCapsules = View.NumCapsules();
		OutReach.SetNum(NumCapsules);
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
		{
			const FQVRuntimeCapsule& Capsule = View.Capsules[CapsuleIndex];
			const float Distance =
				CapsuleReachDistance(Capsule.Radius, Capsule.RadiusProfile, Capsule.bFixedRadius, View.Settings.Margins, View.Settings.WorldScale);
			OutReach[CapsuleIndex] = MakeCapsuleReach(Capsule.AxisA, Capsule.AxisB, Distance);
		}
	}
}
