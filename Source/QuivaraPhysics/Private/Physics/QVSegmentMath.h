// Point-segment and segment-segment queries used by the rest clearances and every collision pass.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPhysicsConstants.h"

namespace QVPhysics
{
	/**
	 * Parameter of the point of segment A..B closest to P: dot(P - A, B - A) / max(|B - A|^2, 1e-6), clamped to 0..1 and
	 * rounded to single precision. A zero-length segment gives 0 (its start point).
	 */
	inline float AxisParameter(const FVector& P, const FVector& A, const FVector& B)
	{
		const FVector Axis = B - A;
		const double Along = FVector::DotProduct(P - A, Axis) / FMath::Max(Axis.SizeSquared(), AxisLengthSquaredFloor);
		return static_cast<float>(FMath::Clamp(Along, 0.0, 1.0));
	}

	/** The point at parameter T of segment A..B. */
	inline FVector PointOnAxis(const FVector& A, const FVector& B, float T)
	{
		return A + (B - A) * T;
	}

	/** Distance from P to segment A..B, cm, single precision. */
	inline float DistanceToSegment(const FVector& P, const FVector& A, const FVector& B)
	{
		const float T = AxisParameter(P, A, B);
		return static_cast<float>((PointOnAxis(A, B, T) - P).Size());
	}

	/**
	 * Closest points of segments P0..P1 and Q0..Q1 (double precision throughout). Returns their distance in single
	 * precision; OutS is the parameter on P0..P1, OutT on Q0..Q1 (both rounded to single precision), OutC1 and OutC2 the
	 * points (taken at the unrounded parameters). Parallel segments give s = 0 and the matching t.
	 */
	float ClosestPointsOnSegments(const FVector& P0, const FVector& P1, const FVector& Q0, const FVector& Q1,
		float& OutS, float& OutT, FVector& OutC1, FVector& OutC2);

	/** Unit vector of V, V itself when its squared length is exactly 1, zero below the safe-normal tolerance. */
	FORCEINLINE FVector SafeUnit(const FVector& V)
	{
		return V.GetSafeNormal(SafeNormalTolerance);
	}
}
