// FBoxSphereBounds: an origin with a box extent and a sphere radius about it, the form in which
// the engine reports mesh bounds.
#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Sphere.h"
#include "Math/Vector.h"

struct FBoxSphereBounds
{
	FVector Origin = FVector::ZeroVector;
	FVector BoxExtent = FVector::ZeroVector;
	double SphereRadius = 0.0;

	FBoxSphereBounds() = default;
	explicit FBoxSphereBounds(EForceInit) {}
	FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, double InSphereRadius)
		: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
	{
	}
	/** The bounds of a box: its centre, half size and the radius of its corners (zero for an invalid box). */
	explicit FBoxSphereBounds(const FBox& Box)
	{
		if (Box.IsValid)
		{
			Box.GetCenterAndExtents(Origin, BoxExtent);
			SphereRadius = BoxExtent.Size();
		}
	}

	FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
	FSphere GetSphere() const { return FSphere(Origin, SphereRadius); }
};
