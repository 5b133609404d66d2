// Natural top speed of a skeleton: four-legged (gallop at Froude similarity), many-legged (from reach and hip height)
// and neither.
#include <gtest/gtest.h>

#include "Gait/QVGaitConstants.h"
#include "Gait/QVNaturalTopSpeed.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVQuadrupedRig.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

namespace
{
	float TopSpeed(const FTestSkeleton& Skeleton, float Scale)
	{
		return NaturalTopSpeed(Skeleton.Names, Skeleton.Parents, Skeleton.LocalPose(), Scale);
	}
}

TEST(GaitNaturalTopSpeed, FourLeggedIsTheGallopItsLegsCarry)
{
	const FTestSkeleton Horse = MakeQuadrupedSkeleton();
	const float Speed = TopSpeed(Horse, 1.0f);

	// The same rig built from the component-space pose directly, galloping at Froude 7.5.
	FQuadrupedSolver Rig;
	ASSERT_TRUE(BuildQuadrupedRig(Rig, Horse.Names, Horse.Parents, Horse.ComponentPose()));
	FQuadrupedGaitParams Gallop;
	QuadrupedGaitBlend(Rig, Gallop, FMath::Sqrt(7.5 * Gravity * Rig.HipHeight), 1.25, false);
	EXPECT_EQ(Gallop.GaitName, FName(TEXT("gallop")));
	EXPECT_GT(Speed, 100.0f);
	EXPECT_FLOAT_EQ(Speed, static_cast<float>(Gallop.SupportedSpeed));

	// Animals of the same shape run at the same Froude number: four times the size, twice the speed.
	EXPECT_NEAR(TopSpeed(Horse, 4.0f), 2.0f * Speed, 1e-4f * Speed);
}

TEST(GaitNaturalTopSpeed, ManyLeggedRunsAQuarterFasterThanItsFullGait)
{
	// Spider: hip height 20 cm, limbs spreading 25 cm, so a full-speed stance covers the reach 0.55 x 25 cm.
	const FTestSkeleton Spider = MakeSpiderSkeleton();
	const double Reach = 0.55 * 25.0;
	const double Expected = 1.25 * Reach * FMath::Sqrt(Gravity / 20.0) / 0.5;
	EXPECT_NEAR(TopSpeed(Spider, 1.0f), Expected, 1e-3);
	EXPECT_NEAR(TopSpeed(Spider, 2.0f), Expected * FMath::Sqrt(2.0), 1e-3);
}

TEST(GaitNaturalTopSpeed, NeitherRigIsZero)
{
	EXPECT_EQ(TopSpeed(MakeBipedSkeleton(), 1.0f), 0.0f);
	EXPECT_EQ(TopSpeed(FTestSkeleton(), 1.0f), 0.0f);

	const FTestSkeleton Horse = MakeQuadrupedSkeleton();
	TArray<int32> ShortParents = Horse.Parents;
	ShortParents.Pop();
	EXPECT_EQ(NaturalTopSpeed(Horse.Names, ShortParents, Horse.LocalPose(), 1.0f), 0.0f);
}
