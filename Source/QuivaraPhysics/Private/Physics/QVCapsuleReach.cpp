/*
 * Gives each capsule a world-space box that cheap tests can check before the exact distance.
 * BuildCapsuleReach takes the largest distance over the chain kinds, and MakeCapsuleReach grows
 * the bounds of the axis by it. The boxes hold for the axes and settings they were built from, so
 * they must be rebuilt when either changes.
 */
#include "Physics/QVCapsuleReach.h"

namespace QVPhysics
{
	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale)
	{
		float Distances[NumReachKinds];
		CapsuleReachDistances(Radius, Profile, bFixedRadius, Margins, WorldScale, Distances);
		// A kind with unbounded inputs reports the largest float, which wins here over the other
		// kinds.
		return FMath::Max(Distances[0], FMath::Max(Distances[1], Distances[2]));
	}

	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		EReachKind Kind)
	{
		float Distances[NumReachKinds];
		CapsuleReachDistances(Radius, Profile, bFixedRadius, Margins, WorldScale, Distances);
		return Distances[static_cast<int32>(Kind)];
	}

	FCapsuleReach MakeCapsuleReach(const FVector& AxisA, const FVector& AxisB, float Distance)
	{
		FCapsuleReach Reach;
		if (!IsBoundedCm(AxisA) || !IsBoundedCm(AxisB) || !IsBoundedCm(Distance))
		{
			// Nothing is ever beyond an unbounded box.
			const double Huge = TNumericLimits<double>::Max();
			Reach.Min = FVector(-Huge, -Huge, -Huge);
			Reach.Max = FVector(Huge, Huge, Huge);
			return Reach;
		}
		const FVector Grow(Distance, Distance, Distance);
		// An axis running from X = 10 to X = 2 with Distance 3 gives -1 to 13; the ends may come
		// in either order.
		Reach.Min = FVector(FMath::Min(AxisA.X, AxisB.X), FMath::Min(AxisA.Y, AxisB.Y), FMath::Min(AxisA.Z, AxisB.Z)) - Grow;
		Reach.Max = FVector(FMath::Max(AxisA.X, AxisB.X), FMath::Max(AxisA.Y, AxisB.Y), FMath::Max(AxisA.Z, AxisB.Z)) + Grow;
		return Reach;
	}

	void BuildCapsuleReach(const FCapsuleView& View, FCapsuleReachList& OutReach)
	{
		const int32 NumCapsules = View.NumCapsules();
		// Box i belongs to capsule i, so unbounded capsules keep their slot too.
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
