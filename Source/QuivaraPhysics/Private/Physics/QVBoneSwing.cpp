#include "Physics/QVBoneSwing.h"

#include "Physics/QVLaneMath.h"

namespace QVPhysics
{
	bool SwingFourBones(const FVector* AnimPositions, const FVector* OutPositions, const FQuat* AnimRotations, int32 First,
		const FWorldToComponent& ToComponent, FSwungBone (&Out)[4])
	{
		using namespace Lanes;
		const FVector* Anim = AnimPositions + First;
		const FVector* Sim = OutPositions + First;
		const FVectors SimFrom = Gather(Sim);
		const FVectors AnimDirection = SafeNormal(Subtract(Gather(Anim + 1), Gather(Anim)), SafeNormalTolerance);
		const FVectors SimDirection = SafeNormal(Subtract(Gather(Sim + 1), SimFrom), SafeNormalTolerance);

		// FQuat::FindBetweenNormals: W = 1 + A.B; at least 1e-6 (single precision) gives the cross product as the axis.
		const VectorRegister4Double NewW = VectorAdd(Splat(1.0), Dot(AnimDirection, SimDirection));
		if (VectorMaskBits(VectorCompareGE(NewW, Splat(static_cast<double>(1e-6f) * 1.0))) != 0b1111)
		{
			return false;
		}
		const FVectors Axis = Cross(AnimDirection, SimDirection);
		const FQuats Between = Normalize({Axis.X, Axis.Y, Axis.Z, NewW}, static_cast<double>(UE_SMALL_NUMBER));
		const FQuats WorldRotation = Multiply(Between, Gather(AnimRotations + First));
		const FQuats Rotation = Multiply(Splat(ToComponent.InverseRotation), WorldRotation);

		// FWorldToComponent: minus the location, the inverse rotation, then the scale.
		FVectors Location = RotateVector(Splat(ToComponent.InverseRotation), Subtract(SimFrom, Splat(ToComponent.Location)));
		if (!ToComponent.bUnitScale)
		{
			const auto Divide = [](const VectorRegister4Double& Value, double AxisScale)
			{
				return FMath::Abs(AxisScale) <= SafeNormalTolerance ? VectorZeroDouble() : VectorDivide(Value, Splat(AxisScale));
			};
			Location = {Divide(Location.X, ToComponent.Scale.X), Divide(Location.Y, ToComponent.Scale.Y), Divide(Location.Z, ToComponent.Scale.Z)};
		}

		Out[0] = {Get<0>(Rotation), Get<0>(Location)};
		Out[1] = {Get<1>(Rotation), Get<1>(Location)};
		Out[2] = {Get<2>(Rotation), Get<2>(Location)};
		Out[3] = {Get<3>(Rotation), Get<3>(Location)};
		return true;
	}
}
