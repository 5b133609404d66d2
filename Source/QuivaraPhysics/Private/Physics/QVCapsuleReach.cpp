#include "Physics/QVCapsuleReach.h"

namespace QVPhysics
{
	namespace
	{
		// Inputs beyond this size are treated as unbounded: their arithmetic may overflow on the way to a radius.
		constexpr float LargestBoundedCm = 1.0e15f;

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

	FCapsuleReach RegionAround(const TArray<FVector>& Points, float Grow)
	{
		FCapsuleReach Region;
		if (Points.Num() == 0)
		{
			return Region;
		}
		Region.Min = Points[0];
		Region.Max = Points[0];
		for (const FVector& P : Points)
		{
			Region.Min = FVector(FMath::Min(Region.Min.X, P.X), FMath::Min(Region.Min.Y, P.Y), FMath::Min(Region.Min.Z, P.Z));
			Region.Max = FVector(FMath::Max(Region.Max.X, P.X), FMath::Max(Region.Max.Y, P.Y), FMath::Max(Region.Max.Z, P.Z));
		}
		const FVector GrowBy(Grow, Grow, Grow);
		Region.Min -= GrowBy;
		Region.Max += GrowBy;
		return Region;
	}

	FCapsuleReach RegionUnion(const FCapsuleReach& A, const FCapsuleReach& B)
	{
		FCapsuleReach Region;
		Region.Min = FVector(FMath::Min(A.Min.X, B.Min.X), FMath::Min(A.Min.Y, B.Min.Y), FMath::Min(A.Min.Z, B.Min.Z));
		Region.Max = FVector(FMath::Max(A.Max.X, B.Max.X), FMath::Max(A.Max.Y, B.Max.Y), FMath::Max(A.Max.Z, B.Max.Z));
		return Region;
	}
}

