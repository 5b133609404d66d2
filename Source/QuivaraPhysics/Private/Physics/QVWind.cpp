#include "Physics/QVWind.h"

#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSegmentMath.h"

namespace QVPhysics
{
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
