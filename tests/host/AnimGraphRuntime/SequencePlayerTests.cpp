// The sequence player on the host runtime: an FBX take made into an animation sequence plays as
// the file animates it, the play position loops or holds at the end, and a sequence made for
// another skeleton plays as the reference pose.
#include "AnimNodes/AnimNode_SequencePlayer.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostFbx/HostFbxReader.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostAnimInstance.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

namespace
{
	struct FPlayedTake
	{
		USkeletalMesh* Mesh = nullptr;
		USkeletalMeshComponent* Component = nullptr;
		FAnimNode_SequencePlayer* Player = nullptr;
		UAnimSequence* Sequence = nullptr;
	};

	FPlayedTake PlayFixtureTake(bool bSequenceOnOwnSkeleton, bool bLoop)
	{
		FPlayedTake Result;
		FHostFbxScene Scene;
		FString Error;
		EXPECT_TRUE(HostFbx::ReadScene(FPaths::Combine(FString(TEXT(QV_TEST_FIXTURES_DIR)), TEXT("fbx/Rig_YUp.fbx")), Scene, Error)) << Error;
		Result.Mesh = HostFbx::CreateSkeletalMesh(Scene, nullptr, NAME_None, nullptr, Error);
		EXPECT_NE(Result.Mesh, nullptr) << Error;
		if (Result.Mesh == nullptr)
		{
			return Result;
		}
		// A skeleton with the same bones that is not the mesh's own.
		USkeleton* Other = NewObject<USkeleton>();
		Other->MergeAllBonesToBoneTree(Result.Mesh);
		Result.Sequence = HostFbx::CreateAnimSequence(Scene, 0, bSequenceOnOwnSkeleton ? Result.Mesh->GetSkeleton() : Other, nullptr, TEXT("Take"));
		EXPECT_NE(Result.Sequence, nullptr);
		EXPECT_EQ(HostFbx::CreateAnimSequence(Scene, 1, Other, nullptr, NAME_None), nullptr);

		Result.Component = NewObject<USkeletalMeshComponent>();
		Result.Component->SetSkeletalMesh(Result.Mesh);
		Result.Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		FAnimNode_SequencePlayer& Player = Cast<UHostAnimInstance>(Result.Component->GetAnimInstance())->SetPoseSource<FAnimNode_SequencePlayer>();
		Player.SetSequence(Result.Sequence);
		Player.bLoopAnimation = bLoop;
		Result.Player = &Player;
		return Result;
	}

	FVector ArmTip(const FPlayedTake& Take)
	{
		const int32 ArmEnd = Take.Mesh->GetRefSkeleton().FindBoneIndex(TEXT("arm_end"));
		EXPECT_NE(ArmEnd, INDEX_NONE);
		return Take.Component->GetComponentSpaceTransforms()[ArmEnd].GetTranslation();
	}

	TEST(SequencePlayer, PlaysTheTakeOnItsSkeletonAndTheReferencePoseOnAnother)
	{
		struct FCase
		{
			bool bOwnSkeleton;
			bool bExpectMoved;
		};
		for (const FCase& Case : { FCase{ true, true }, FCase{ false, false } })
		{
			FPlayedTake Take = PlayFixtureTake(Case.bOwnSkeleton, false);
			ASSERT_NE(Take.Sequence, nullptr);
			FHostAnimationRunner Runner;
			Runner.AddComponent(Take.Component);
			Runner.Run(15, 1.f / 30.f);
			// Half a second in the file has moved the root 50 cm and turned the arm 45 degrees.
			const FVector Tip = ArmTip(Take);
			if (Case.bExpectMoved)
			{
				EXPECT_TRUE(Tip.Equals(FVector(64.1421356, 34.1421356, 150.0), 1e-3)) << Tip.ToString();
			}
			else
			{
				FTransform RefGlobal = FTransform::Identity;
				const FReferenceSkeleton& Ref = Take.Mesh->GetRefSkeleton();
				for (int32 Bone = Ref.FindBoneIndex(TEXT("arm_end")); Bone != INDEX_NONE; Bone = Ref.GetParentIndex(Bone))
				{
					RefGlobal = RefGlobal * Ref.GetRefBonePose()[Bone];
				}
				EXPECT_TRUE(Tip.Equals(RefGlobal.GetTranslation(), 1e-6)) << Tip.ToString();
			}
		}
	}

	TEST(SequencePlayer, PlayPositionLoopsOrHoldsAtTheEnd)
	{
		for (const bool bLoop : { true, false })
		{
			FPlayedTake Take = PlayFixtureTake(true, bLoop);
			ASSERT_NE(Take.Sequence, nullptr);
			const float Length = Take.Sequence->GetPlayLength();
			ASSERT_GT(Length, 0.2f);
			FHostAnimationRunner Runner;
			Runner.AddComponent(Take.Component);
			// One whole length and a tenth of a second more.
			const int32 Frames = FMath::CeilToInt32((Length + 0.1f) * 100.f);
			Runner.Run(Frames, 0.01f);
			const float Expected = bLoop ? FMath::Fmod(Frames * 0.01f, Length) : Length;
			EXPECT_NEAR(Take.Player->GetAccumulatedTime(), Expected, 1e-4) << (bLoop ? "looping" : "holding");
		}
	}
}
