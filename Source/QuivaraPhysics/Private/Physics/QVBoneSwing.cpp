#include "Physics/QVBoneSwing.h"

#include "Physics/QVLaneMath.h"

namespace QVPhysics
{
	bool SwingFourBones(const FVector* AnimPositions, const FVector* OutPositions, const FQuat* AnimRotations, int32 First,
		const FWorldToComponent& ToComponent, FSwungBone (&Out)[4])
	{
		const FSwingJoint Joints[4] = {{AnimPositions + First, OutPositions + First, AnimRotations + First},
			{AnimPositions + First + 1, OutPositions + First + 1, AnimRotations + First + 1},
			{AnimPositions + First + 2, OutPositions + First + 2, AnimRotations + First + 2},
			{AnimPositions + First + 3, OutPositions + First + 3, AnimRotations + First + 3}};
		return SwingFourBones(Joints, ToComponent, Out);
	}

	bool SwingFourBones(const FSwingJoint (&Joints)[4], const FWorldToComponent& ToComponent, FSwungBone (&Out)[4])
	{
		using namespace Lanes;
		const FSwingJoint& J0 = Joints[0];
		const FSwingJoint& J1 = Joints[1];
		const FSwingJoint& J2 = Joints[2];
		const FSwingJoint& J3 = Joints[3];
		const FVectors SimFrom = Gather(J0.Sim[0], J1.Sim[0], J2.Sim[0], J3.Sim[0]);
		const FVectors AnimDirection =
			SafeNormal(Subtract(Gather(J0.Anim[1], J1.Anim[1], J2.Anim[1], J3.Anim[1]), Gather(J0.Anim[0], J1.Anim[0], J2.Anim[0], J3.Anim[0])), SafeNormalTolerance);
		const FVectors SimDirection = SafeNormal(Subtract(Gather(J0.Sim[1], J1.Sim[1], J2.Sim[1], J3.Sim[1]), SimFrom), SafeNormalTolerance);

		// FQuat::FindBetweenNormals: W = 1 + A.B; at least 1e-6 (single precision) gives the cross product as the axis.
		const VectorRegister4Double NewW = VectorAdd(Splat(1.0), Dot(AnimDirection, SimDirection));
		if (VectorMaskBits(VectorCompareGE(NewW, Splat(static_cast<double>(1e-6f) * 1.0))) != 0b1111)
		{
			return false;
		}
		const FVectors Axis = Cross(AnimDirection, SimDirection);
		const FQuats Between = Normalize({Axis.X, Axis.Y, Axis.Z, NewW}, static_cast<double>(UE_SMALL_NUMBER));
		const FQuats WorldRotation = Multiply(Between, Gather(*J0.AnimRotation, *J1.AnimRotation, *J2.AnimRotation, *J3.AnimRotation));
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
