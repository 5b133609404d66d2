#include "Physics/QVCapsuleReach.h"

namespace QVPhysics
{
	namespace
	{
		// Inputs beyond this size are treated as unbounded: their arithmetic may overflow on the way to a radius.
		constexpr float LargestBoundedCm = 1.0e15f;

		bool IsBounded(float Value)
		{
			return FMath::IsFinite(Value) && FMath::Abs(Value) < LargestBoundedCm;
		}

		bool IsBounded(const FVector& V)
		{
			return FMath::IsFinite(V.X) && FMath::IsFinite(V.Y) && FMath::IsFinite(V.Z) && FMath::Abs(V.X) < LargestBoundedCm
				&& FMath::Abs(V.Y) < LargestBoundedCm && FMath::Abs(V.Z) < LargestBoundedCm;
		}
	}

	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale)
	{
		bool bBounded = IsBounded(Radius) && IsBounded(WorldScale) && IsBounded(Margins.MarginCm) && IsBounded(Margins.ClothMarginCm)
			&& IsBounded(Margins.CapsuleRadiusScale);
		float LargestRadius = Radius;
		for (const float Value : Profile)
		{
			bBounded = bBounded && IsBounded(Value);
			LargestRadius = FMath::Max(LargestRadius, Value);
		}
		const int32 NumProfile = Profile.Num();
		const float ClothMargin = CollisionMargin(false, Margins, Radius, bFixedRadius, NumProfile, false);
		const float CapeMargin = CollisionMargin(false, Margins, Radius, bFixedRadius, NumProfile, true);
		const float LargestMargin = FMath::Max(Margins.MarginCm, FMath::Max(ClothMargin, CapeMargin));
		bBounded = bBounded && IsBounded(LargestMargin);
		if (!bBounded)
		{
			return TNumericLimits<float>::Max();
		}
		const float Allowed = (LargestRadius + LargestMargin) * WorldScale;
		// Headroom for the rounding of the distances and of the profile's interpolation.
		return Allowed + 1.0f + 1.0e-3f * FMath::Abs(Allowed);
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

