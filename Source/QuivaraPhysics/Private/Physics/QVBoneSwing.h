// The component-space rotation and location of a simulated bone as the write-back gives it: the animated rotation
// swung from the animated direction onto the simulated one, then brought into component space. One bone at a time,
// or four joints from any chains over the vector registers with each lane the same IEEE operations in the same order.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVFixedStep.h"
#include "Physics/QVLaneMath.h"
#include "Physics/QVSegmentMath.h"

namespace QVPhysics
{
	struct FSwungBone
	{
		FQuat Rotation;
		FVector Location;
	};

	/**
	 * Joint Joint of a chain: aimed from its animated point to its simulated child (AnimPositions and OutPositions hold
	 * at least Joint + 2 points), the swing applied after AnimRotation, the result in component space.
	 */
	FORCEINLINE FSwungBone SwingBone(const FVector* AnimPositions, const FVector* OutPositions, const FQuat& AnimRotation, int32 Joint,
		const FWorldToComponent& ToComponent)
	{
		const FVector AnimDirection = SafeUnit(AnimPositions[Joint + 1] - AnimPositions[Joint]);
		const FVector SimDirection = SafeUnit(OutPositions[Joint + 1] - OutPositions[Joint]);
		const FQuat WorldRotation = SwungRotation(AnimDirection, SimDirection, AnimRotation);
		return {ToComponent.InverseRotation * WorldRotation, ToComponent(OutPositions[Joint])};
	}

	/** One joint for the four-lane swing, from any chain: its rows at the joint (Anim[0..1], Sim[0..1]) and its rotation. */
	struct FSwingJoint
	{
		const FVector* Anim;
		const FVector* Sim;
		const FQuat* AnimRotation;
	};

	/** SwingBone of one joint given as FSwingJoint. */
	FORCEINLINE FSwungBone SwingBone(const FSwingJoint& Joint, const FWorldToComponent& ToComponent)
	{
		return SwingBone(Joint.Anim, Joint.Sim, *Joint.AnimRotation, 0, ToComponent);
	}

	/** FWorldToComponent with its rotation and location in every lane: made once for all the joints it brings back. */
	struct FWorldToComponentLanes
	{
		Lanes::FQuats InverseRotation;
		Lanes::FVectors Location;
		FVector Scale;
		bool bUnitScale;

		explicit FWorldToComponentLanes(const FWorldToComponent& ToComponent)
			: InverseRotation(Lanes::Splat(ToComponent.InverseRotation))
			, Location(Lanes::Splat(ToComponent.Location))
			, Scale(ToComponent.Scale)
			, bUnitScale(ToComponent.bUnitScale)
		{
		}
	};

	/** Four swung bones still in the lanes: lane i holds joint i's rotation and location. */
	struct FSwungLanes
	{
		Lanes::FQuats Rotation;
		Lanes::FVectors Location;
	};

	/**
	 * SwingBone of four joints from any chains (a joint may be given in more than one lane), bit for bit, left in the
	 * lanes. Returns false, Out unspecified, when a joint's two directions point apart (the swing's half-turn case) or
	 * are not numbers: those joints take SwingBone.
	 */
	FORCEINLINE bool SwingFourLanes(const FSwingJoint (&Joints)[4], const FWorldToComponentLanes& ToComponent, FSwungLanes& Out)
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

		// FWorldToComponent: minus the location, the inverse rotation, then the scale. Made first, so the joints' points
		// are done with before the rotations are.
		Out.Location = RotateVector(ToComponent.InverseRotation, Subtract(SimFrom, ToComponent.Location));
		if (!ToComponent.bUnitScale)
		{
			const auto Divide = [](const VectorRegister4Double& Value, double AxisScale)
			{
				return FMath::Abs(AxisScale) <= SafeNormalTolerance ? VectorZeroDouble() : VectorDivide(Value, Splat(AxisScale));
			};
			Out.Location = {Divide(Out.Location.X, ToComponent.Scale.X), Divide(Out.Location.Y, ToComponent.Scale.Y), Divide(Out.Location.Z, ToComponent.Scale.Z)};
		}

		// FQuat::FindBetweenNormals: W = 1 + A.B; at least 1e-6 (single precision) gives the cross product as the axis.
		const VectorRegister4Double NewW = VectorAdd(Splat(1.0), Dot(AnimDirection, SimDirection));
		if (VectorMaskBits(VectorCompareGE(NewW, Splat(static_cast<double>(1e-6f) * 1.0))) != 0b1111)
		{
			return false;
		}
		const FVectors Axis = Cross(AnimDirection, SimDirection);
		const FQuats Between = Normalize({Axis.X, Axis.Y, Axis.Z, NewW}, static_cast<double>(UE_SMALL_NUMBER));
		const FQuats WorldRotation = Multiply(Between, Gather(*J0.AnimRotation, *J1.AnimRotation, *J2.AnimRotation, *J3.AnimRotation));
		Out.Rotation = Multiply(ToComponent.InverseRotation, WorldRotation);

		return true;
	}
}
