#include "Physics/QVSegmentMath.h"

#include "Physics/QVPhysicsConstants.h"

namespace QVPhysics
{
	float ClosestPointsOnSegments(const FVector& P0, const FVector& P1, const FVector& Q0, const FVector& Q1,
		float& OutS, float& OutT, FVector& OutC1, FVector& OutC2)
	{
		const FVector D1 = P1 - P0;
		const FVector D2 = Q1 - Q0;
		const FVector R = P0 - Q0;
		const double A = FVector::DotProduct(D1, D1);
		const double E = FVector::DotProduct(D2, D2);
		const double F = FVector::DotProduct(D2, R);

		double S = 0.0;
		double T = 0.0;
		if (A <= SegmentEpsilon)
		{
			// The first segment is a point.
			S = 0.0;
			T = E > SegmentEpsilon ? FMath::Clamp(F / E, 0.0, 1.0) : 0.0;
		}
		else
		{
			const double C = FVector::DotProduct(D1, R);
			if (E <= SegmentEpsilon)
			{
				// The second segment is a point.
				T = 0.0;
				S = FMath::Clamp(-C / A, 0.0, 1.0);
			}
			else
			{
				const double B = FVector::DotProduct(D1, D2);
				const double Den = A * E - B * B;
				S = Den > SegmentEpsilon ? FMath::Clamp((B * F - C * E) / Den, 0.0, 1.0) : 0.0;
				T = (B * S + F) / E;
				if (T < 0.0)
				{
					T = 0.0;
					S = FMath::Clamp(-C / A, 0.0, 1.0);
				}
				else if (T > 1.0)
				{
					T = 1.0;
					S = FMath::Clamp((B - C) / A, 0.0, 1.0);
				}
			}
		}

		OutS = static_cast<float>(S);
		OutT = static_cast<float>(T);
		OutC1 = P0 + D1 * S;
		OutC2 = Q0 + D2 * T;
		return static_cast<float>((OutC2 - OutC1).Size());
	}
}
