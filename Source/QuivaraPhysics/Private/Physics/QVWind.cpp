#include "Physics/QVWind.h"

#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSegmentMath.h"

namespace QVPhysics
{
	float WindGustFactor(float Gustiness, float Phase)
	{
		return 1.0f
			+ Gustiness
				* (0.3f * FMath::Sin(2.3f * Phase + 1.7f) + 0.6f * FMath::Sin(Phase) + 0.1f * FMath::Sin(5.1f * Phase + 0.4f));
	}

	FWindForce ComputeWindForce(const FWindSource& Source, float WindTime, float WorldScale)
	{
		FWindForce Wind;
		Wind.Gustiness = Source.Gustiness;
		if (Source.Strength > 0.0f && !Source.Direction.IsNearlyZero(WindMinDirectionComponent))
		{
			Wind.Phase = Source.GustSpeed * WindTime * UE_TWO_PI;
			const FVector Direction = SafeUnit(Source.Direction);
			Wind.Base = Direction * (Source.Strength * (1.0f + WindStrengthGrowth * Source.Strength)) * WorldScale;
			Wind.Force = Wind.Base * WindForceShare * WindGustFactor(Source.Gustiness, Wind.Phase);
		}
		return Wind;
	}
}
