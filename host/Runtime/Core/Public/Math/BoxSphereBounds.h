// TBoxSphereBounds: an origin with a box extent and a bounding sphere radius around it
// (FBoxSphereBounds is the double form), as assets report their bounds.
#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Sphere.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

template <typename T, typename TExtent>
struct TBoxSphereBounds
{
	using FReal = T;

	/** Centre of the box and of the sphere. */
	TVector<T> Origin;
	/** Half the box's size on each axis. */
	TVector<TExtent> BoxExtent;
	/** Radius of the sphere around Origin. */
	TExtent SphereRadius;

	TBoxSphereBounds() = default;
	explicit TBoxSphereBounds(EForceInit) : Origin(ForceInit), BoxExtent(ForceInit), SphereRadius(0) {}

	TBoxSphereBounds(const TVector<T>& InOrigin, const TVector<TExtent>& InBoxExtent, TExtent InSphereRadius)
		: Origin(InOrigin)
		, BoxExtent(InBoxExtent)
		, SphereRadius(InSphereRadius)
	{
	}

	/** The box's centre and half size; the sphere touches the box's corners. */
	TBoxSphereBounds(const TBox<T>& Box)
	{
		TVector<T> LocalExtent;
		Box.GetCenterAndExtents(Origin, LocalExtent);
		BoxExtent = TVector<TExtent>(LocalExtent);
		SphereRadius = TExtent(BoxExtent.Size());
	}

	/** The box and sphere given, centred on the box. */
	TBoxSphereBounds(const TBox<T>& Box, const TSphere<T>& Sphere)
	{
		TVector<T> LocalExtent;
		Box.GetCenterAndExtents(Origin, LocalExtent);
		BoxExtent = TVector<TExtent>(LocalExtent);
		SphereRadius = TExtent(FMath::Min<double>(LocalExtent.Size(), (Sphere.Center - Origin).Size() + Sphere.W));
	}

	TBox<T> GetBox() const { return TBox<T>(Origin - TVector<T>(BoxExtent), Origin + TVector<T>(BoxExtent)); }
	TSphere<T> GetSphere() const { return TSphere<T>(Origin, SphereRadius); }

	TVector<T> GetBoxExtrema(uint32 Extrema) const { return Extrema ? Origin + TVector<T>(BoxExtent) : Origin - TVector<T>(BoxExtent); }

	bool operator==(const TBoxSphereBounds& Other) const
	{
		return Origin == Other.Origin && BoxExtent == Other.BoxExtent && SphereRadius == Other.SphereRadius;
	}
	bool operator!=(const TBoxSphereBounds& Other) const { return !(*this == Other); }
};

} // namespace Math
} // namespace UE

using FBoxSphereBounds = UE::Math::TBoxSphereBounds<double, double>;
using FBoxSphereBounds3d = UE::Math::TBoxSphereBounds<double, double>;
using FBoxSphereBounds3f = UE::Math::TBoxSphereBounds<float, float>;
