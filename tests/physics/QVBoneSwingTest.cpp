// The write-back's four-joint swing gives the one-joint swing's rotations and locations to the last bit, and leaves the
// joints whose directions point apart to the one-joint form.
#include <gtest/gtest.h>

#include "Physics/QVBoneSwing.h"

#include <cstring>

using namespace QVPhysics;

namespace
{
	/** SwingFourLanes with its lanes taken out; writes nothing when it declines. */
	bool SwingFourBones(const FSwingJoint (&Joints)[4], const FWorldToComponent& ToComponent, FSwungBone (&Out)[4])
	{
		FSwungLanes Swung;
		if (!SwingFourLanes(Joints, FWorldToComponentLanes(ToComponent), Swung))
		{
			return false;
		}
		Out[0] = {Lanes::Get<0>(Swung.Rotation), Lanes::Get<0>(Swung.Location)};
		Out[1] = {Lanes::Get<1>(Swung.Rotation), Lanes::Get<1>(Swung.Location)};
		Out[2] = {Lanes::Get<2>(Swung.Rotation), Lanes::Get<2>(Swung.Location)};
		Out[3] = {Lanes::Get<3>(Swung.Rotation), Lanes::Get<3>(Swung.Location)};
		return true;
	}

	/** SwingFourBones of joints First..First + 3 of one chain's rows. */
	bool SwingFourBones(const FVector* AnimPositions, const FVector* OutPositions, const FQuat* AnimRotations, int32 First,
		const FWorldToComponent& ToComponent, FSwungBone (&Out)[4])
	{
		const FSwingJoint Joints[4] = {{AnimPositions + First, OutPositions + First, AnimRotations + First},
			{AnimPositions + First + 1, OutPositions + First + 1, AnimRotations + First + 1},
			{AnimPositions + First + 2, OutPositions + First + 2, AnimRotations + First + 2},
			{AnimPositions + First + 3, OutPositions + First + 3, AnimRotations + First + 3}};
		return SwingFourBones(Joints, ToComponent, Out);
	}

	bool SameBits(const FSwungBone& A, const FSwungBone& B)
	{
		return std::memcmp(&A.Rotation, &B.Rotation, sizeof(FQuat)) == 0 && std::memcmp(&A.Location, &B.Location, sizeof(FVector)) == 0;
	}

	/** Six points of a chain that curls, with five rotations; Bend swings the simulated points off the animated ones. */
	struct FSwingRows
	{
		FVector Anim[6];
		FVector Sim[6];
		FQuat Rotations[5];

		explicit FSwingRows(double Bend)
		{
			for (int32 Joint = 0; Joint < 6; ++Joint)
			{
				const double J = Joint;
				Anim[Joint] = FVector(3.1 * J, 0.4 * J * J, 150.0 - 7.3 * J);
				Sim[Joint] = Anim[Joint] + FVector(Bend * FMath::Sin(J), Bend * 0.5 * J, -Bend * FMath::Cos(0.7 * J));
			}
			for (int32 Joint = 0; Joint < 5; ++Joint)
			{
				Rotations[Joint] = FQuat(FVector(0.2, -0.4 + 0.1 * Joint, 0.9).GetSafeNormal(), 0.3 + 0.45 * Joint);
			}
		}
	};
}

TEST(QVBoneSwing, FourJointsMatchOneJointAtATimeBitForBit)
{
	const FQuat Turn = FQuat(FVector(0.3, -0.5, 0.8).GetSafeNormal(), 1.234);
	const FVector Location(12.5, -40.25, 98.0);
	// The unit scale's shortcut, a uniform and a mirrored scale, and a zero axis.
	const FVector Scales[] = {FVector(1, 1, 1), FVector(2, 2, 2), FVector(1, 1, -1), FVector(0.37, 0, 1)};
	struct FRowsCase
	{
		const char* Name;
		FSwingRows Rows;
	};
	FRowsCase Cases[] = {{"bent", FSwingRows(4.0)}, {"straight", FSwingRows(0.0)}, {"swung far", FSwingRows(25.0)}, {"special", FSwingRows(2.0)}};
	// A segment exactly one long (the unit vector taken as it is) and a zero-length one (no direction, no swing).
	FSwingRows& Special = Cases[3].Rows;
	Special.Anim[2] = Special.Anim[1] + FVector(0.0, 1.0, 0.0);
	Special.Sim[2] = Special.Sim[1] + FVector(0.0, 0.0, -1.0);
	Special.Sim[4] = Special.Sim[3];
	for (const FVector& Scale : Scales)
	{
		const FWorldToComponent ToComponent(Location, Turn, Scale);
		for (const FRowsCase& Case : Cases)
		{
			for (int32 First = 0; First <= 1; ++First)
			{
				FSwungBone Four[4];
				ASSERT_TRUE(SwingFourBones(Case.Rows.Anim, Case.Rows.Sim, Case.Rows.Rotations, First, ToComponent, Four)) << Case.Name;
				for (int32 Lane = 0; Lane < 4; ++Lane)
				{
					const FSwungBone One = SwingBone(Case.Rows.Anim, Case.Rows.Sim, Case.Rows.Rotations[First + Lane], First + Lane, ToComponent);
					EXPECT_TRUE(SameBits(Four[Lane], One)) << Case.Name << ", joint " << First + Lane << ", scale " << TCHAR_TO_UTF8(*Scale.ToString());
				}
			}
		}
	}
}

TEST(QVBoneSwing, JointsFromDifferentChainsMatchOneJointAtATimeBitForBit)
{
	// The write-back fills the lanes across chains: any joint of any rows in each lane, one joint in two lanes.
	const FSwingRows Bent(4.0);
	const FSwingRows Straight(0.0);
	const FSwingRows Far(25.0);
	const auto JointOf = [](const FSwingRows& Rows, int32 Joint) { return FSwingJoint{&Rows.Anim[Joint], &Rows.Sim[Joint], &Rows.Rotations[Joint]}; };
	const FSwingJoint Joints[4] = {JointOf(Bent, 3), JointOf(Far, 0), JointOf(Straight, 4), JointOf(Bent, 3)};
	for (const FVector& Scale : {FVector(1, 1, 1), FVector(0.5, 2, -1)})
	{
		const FWorldToComponent ToComponent(FVector(-3.0, 7.5, 90.0), FQuat(FVector(0.1, 0.9, -0.2).GetSafeNormal(), 0.8), Scale);
		FSwungBone Four[4];
		ASSERT_TRUE(SwingFourBones(Joints, ToComponent, Four));
		for (int32 Lane = 0; Lane < 4; ++Lane)
		{
			EXPECT_TRUE(SameBits(Four[Lane], SwingBone(Joints[Lane], ToComponent))) << "lane " << Lane << ", scale " << TCHAR_TO_UTF8(*Scale.ToString());
		}
	}
}

TEST(QVBoneSwing, OppositeDirectionsAreLeftToTheOneJointForm)
{
	FSwingRows Rows(3.0);
	// Joint 2's simulated segment points back along its animated one: the swing is a half turn.
	Rows.Sim[3] = Rows.Sim[2] - (Rows.Anim[3] - Rows.Anim[2]);
	const FWorldToComponent ToComponent(FVector::ZeroVector, FQuat::Identity, FVector::OneVector);
	FSwungBone Four[4];
	for (FSwungBone& Bone : Four)
	{
		Bone = {FQuat(1, 2, 3, 4), FVector(5, 6, 7)};
	}
	EXPECT_FALSE(SwingFourBones(Rows.Anim, Rows.Sim, Rows.Rotations, 0, ToComponent, Four));
	EXPECT_EQ(Four[0].Location, FVector(5, 6, 7));
	EXPECT_EQ(Four[3].Rotation, FQuat(1, 2, 3, 4));
}
