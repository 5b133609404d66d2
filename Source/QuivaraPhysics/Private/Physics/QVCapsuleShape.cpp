#include "Physics/QVCapsuleShape.h"

namespace QVPhysics
{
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
