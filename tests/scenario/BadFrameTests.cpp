// A single broken frame does not break a character for good: a bone or component transform that is not a number is
// skipped and the chains restart from the next finite pose, and a frame time that is negative or not finite counts as 0.
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostPoseSources.h"
#include "ScenarioCharacter.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace
{
	using namespace Scenario;

	constexpr float Frame = 1.0f / 60.0f;
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

	/** What goes wrong in the bad frames. */
	enum class EBadFrame
	{
		ComponentLocation,
		ComponentRotation,
		BoneTransform,
		NegativeFrameTime,
		InfiniteFrameTime,
		NaNFrameTime,
	};

	struct FBadFrameCase
	{
		const char* Name;
		EBadFrame Bad;
		// Consecutive bad frames.
		int32 Count;
	};

	void PrintTo(const FBadFrameCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	bool IsFinitePose(const USkeletalMeshComponent& Component)
	{
		for (const FTransform& Bone : Component.GetComponentSpaceTransforms())
		{
			if (Bone.GetTranslation().ContainsNaN() || Bone.GetRotation().ContainsNaN() || Bone.GetScale3D().ContainsNaN())
			{
				return false;
			}
		}
		return true;
	}

	/** The broken pose is made by the run cycle (held still); the others play the reference pose, which no frame time breaks. */
	bool UsesRunCycle(const FBadFrameCase& Case)
	{
		return Case.Bad == EBadFrame::BoneTransform;
	}

	/**
	 * A Hero standing still on an unmoving pose, settled for 1 s, then the bad frames, then 2 s of good ones. Returns the
	 * chain tips at the end, world space; false in OutAllFinite when a good frame after the bad ones had a bone that is
	 * not a number. Without a case, the same without bad frames.
	 */
	TArray<FVector> PlayStanding(bool bRunCycle, const FBadFrameCase* Case, bool& OutAllFinite)
	{
		const FCharacter Hero = MakeHero(true, bRunCycle);
		if (Hero.Body != nullptr)
		{
			Hero.Body->CycleRate = 0.0f;
		}
		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		Runner.AddComponent(Hero.Component);
		const FTransform Standing(FRotator(0.0, 30.0, 0.0), FVector(100.0, -50.0, 0.0));
		Hero.Component->SetWorldTransform(Standing);
		Runner.Run(60, Frame);
		OutAllFinite = true;
		for (int32 Index = 0; Case != nullptr && Index < Case->Count; ++Index)
		{
			float DeltaTime = Frame;
			switch (Case->Bad)
			{
			case EBadFrame::ComponentLocation:
				Hero.Component->SetWorldTransform(FTransform(Standing.GetRotation(), FVector(NaN, 0.0, 0.0)));
				break;
			case EBadFrame::ComponentRotation:
				Hero.Component->SetWorldTransform(FTransform(FQuat(NaN, 0.0, 0.0, 1.0), Standing.GetTranslation()));
				break;
			case EBadFrame::BoneTransform:
				Hero.Body->PelvisBobCm = static_cast<float>(NaN);
				break;
			case EBadFrame::NegativeFrameTime:
				DeltaTime = -Frame;
				break;
			case EBadFrame::InfiniteFrameTime:
				DeltaTime = std::numeric_limits<float>::infinity();
				break;
			case EBadFrame::NaNFrameTime:
				DeltaTime = std::numeric_limits<float>::quiet_NaN();
				break;
			}
			Runner.Tick(DeltaTime);
			// Counted as 0, a bad frame time banks no debt of time to step.
			EXPECT_GE(FQuivaraPhysicsNodeTestAccess::StepAccumulator(*Hero.Node), 0.0f);
			const bool bPoseBroken = Case->Bad == EBadFrame::ComponentLocation || Case->Bad == EBadFrame::ComponentRotation || Case->Bad == EBadFrame::BoneTransform;
			if (!bPoseBroken)
			{
				OutAllFinite &= IsFinitePose(*Hero.Component);
			}
		}
		Hero.Component->SetWorldTransform(Standing);
		if (Hero.Body != nullptr)
		{
			Hero.Body->PelvisBobCm = 2.5f;
		}
		for (int32 Index = 0; Index < 120; ++Index)
		{
			Runner.Tick(Frame);
			OutAllFinite &= IsFinitePose(*Hero.Component);
		}
		TArray<FVector> Tips;
		for (const FQuivaraPhysicsNodeTestAccess::FChain& Chain : FQuivaraPhysicsNodeTestAccess::Chains(*Hero.Node))
		{
			Tips.Add(Chain.Positions.Last());
		}
		EXPECT_TRUE(FMath::IsFinite(FQuivaraPhysicsNodeTestAccess::StepAccumulator(*Hero.Node)));
		EXPECT_LT(FQuivaraPhysicsNodeTestAccess::StepAccumulator(*Hero.Node), 1.0f / Hero.Node->SimulationFrequency);
		EXPECT_GE(FQuivaraPhysicsNodeTestAccess::StepAccumulator(*Hero.Node), 0.0f);
		return Tips;
	}

	class BadFrames : public ::testing::TestWithParam<FBadFrameCase>
	{
	};

	TEST_P(BadFrames, TheChainsRecoverAndSettleAsWithoutThem)
	{
		const FScopedSceneWind Calm(FScopedSceneWind::Calm());
		bool bReferenceFinite = false;
		const TArray<FVector> Reference = PlayStanding(UsesRunCycle(GetParam()), nullptr, bReferenceFinite);
		bool bAllFinite = false;
		const TArray<FVector> Recovered = PlayStanding(UsesRunCycle(GetParam()), &GetParam(), bAllFinite);
		ASSERT_TRUE(bReferenceFinite);
		EXPECT_TRUE(bAllFinite);
		ASSERT_EQ(Reference.Num(), Recovered.Num());
		ASSERT_GT(Reference.Num(), 0);
		double Worst = 0.0;
		for (int32 Index = 0; Index < Reference.Num(); ++Index)
		{
			Worst = FMath::Max(Worst, FVector::Dist(Reference[Index], Recovered[Index]));
		}
		// Two seconds after the bad frames the chains hang where they hang without them.
		EXPECT_LT(Worst, 1.0) << "tips differ by up to " << Worst << " cm";
	}

	const FBadFrameCase BadFrameCases[] = {
		{"ComponentLocationNotANumber", EBadFrame::ComponentLocation, 1},
		{"ComponentRotationNotANumber", EBadFrame::ComponentRotation, 1},
		{"BoneTransformNotANumber", EBadFrame::BoneTransform, 1},
		{"BoneTransformsNotANumberForTenFrames", EBadFrame::BoneTransform, 10},
		{"NegativeFrameTime", EBadFrame::NegativeFrameTime, 1},
		{"TenNegativeFrameTimes", EBadFrame::NegativeFrameTime, 10},
		{"InfiniteFrameTime", EBadFrame::InfiniteFrameTime, 1},
		{"FrameTimeNotANumber", EBadFrame::NaNFrameTime, 1},
	};

	INSTANTIATE_TEST_SUITE_P(ScenarioHero, BadFrames, ::testing::ValuesIn(BadFrameCases),
		[](const ::testing::TestParamInfo<FBadFrameCase>& Info) { return std::string(Info.param.Name); });
}
