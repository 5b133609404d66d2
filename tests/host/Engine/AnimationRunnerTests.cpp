// The frame runner: many characters evaluated on the worker pool give the same poses as one
// worker; scripted motion follows its closed-form path and reports teleports; debug drawing is
// recorded per evaluation.
#include "host/Engine/AnimTestRig.h"

#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"
#include "HostOnly/WorkerPool.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

namespace
{
	using namespace AnimTestRig;

	/**
	 * Component-space node with state: the hair tip trails its animated world position with a
	 * frame-rate dependent lag, so any mix-up of instances, order or timing changes the result.
	 */
	struct FTrailingTipNode : public FAnimNode_Base
	{
		FComponentSpacePoseLink ComponentPose;
		FVector TipWorld = FVector::ZeroVector;
		bool bHasTip = false;
		float DeltaTime = 0.f;
		int32 NumResets = 0;

		virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override
		{
			ComponentPose.Initialize(Context);
			bHasTip = false;
		}
		virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override { ComponentPose.CacheBones(Context); }
		virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override
		{
			ComponentPose.Update(Context);
			DeltaTime = Context.GetDeltaTime();
		}
		virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output) override
		{
			ComponentPose.EvaluateComponentSpace(Output);
			const FCompactPoseBoneIndex Tip(Output.Pose.GetPose().GetNumBones() - 1);
			const FTransform& ComponentToWorld = Output.AnimInstanceProxy->GetComponentTransform();
			const FVector Target = ComponentToWorld.TransformPosition(Output.Pose.GetComponentSpaceTransform(Tip).GetTranslation());
			TipWorld = bHasTip ? TipWorld + (Target - TipWorld) * (1.0 - FMath::Exp(-8.0 * DeltaTime)) : Target;
			bHasTip = true;
			FTransform TipTransform = Output.Pose.GetComponentSpaceTransform(Tip);
			TipTransform.SetTranslation(ComponentToWorld.InverseTransformPosition(TipWorld));
			TArray<FBoneTransform> Written;
			Written.Add(FBoneTransform(Tip, TipTransform));
			Output.Pose.LocalBlendCSBoneTransforms(Written, 1.f);
#if ENABLE_DRAW_DEBUG
			Output.AnimInstanceProxy->AnimDrawDebugLine(Target, TipWorld, FColor::Cyan, false, -1.f, 1.f, SDPG_World);
#endif
		}
		virtual bool NeedsDynamicReset() const override { return true; }
		virtual void ResetDynamics(ETeleportType InTeleportType) override
		{
			++NumResets;
			bHasTip = false;
		}
	};

	/** Several running characters on different paths; returns every bone of every frame. */
	TArray<FTransform> RunCrowd(int32 NumWorkers, bool bUseWorkers)
	{
		UE::Host::SetWorkerThreadCount(NumWorkers);
		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(bUseWorkers);
		USkeletalMesh* Mesh = MakeMesh();
		TArray<USkeletalMeshComponent*> Components;
		for (int32 Index = 0; Index < 7; ++Index)
		{
			USkeletalMeshComponent* Component = MakeComponent(Mesh);
			UHostAnimInstance* Instance = GetHostInstance(Component);
			FHostRunCyclePoseSource& Source = Instance->SetPoseSource<FHostRunCyclePoseSource>();
			Source.CycleRate = 1.f + 0.1f * Index;
			Instance->AddComponentSpaceNode<FTrailingTipNode>();
			Component->SetForcedLOD(Index % 2 + 1);
			FHostComponentMotion Motion;
			Motion.Start = FTransform(FQuat(FVector(0, 0, 1), 0.3 * Index), FVector(100.0 * Index, 0, 0));
			Motion.Run(0.5, 300.0 + 20.0 * Index, 40.0 * Index).Stand(0.2).Teleport(FVector(0, 250, 0)).Run(1.0, 150.0, -30.0);
			Runner.AddComponent(Component, Motion);
			Components.Add(Component);
		}
		TArray<FTransform> Trace;
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			Runner.Tick(1.f / 60.f);
			for (USkeletalMeshComponent* Component : Components)
			{
				Trace.Append(Component->GetComponentSpaceTransforms());
			}
		}
		return Trace;
	}

	bool BitwiseEqual(const FTransform& A, const FTransform& B)
	{
		const FQuat QA = A.GetRotation();
		const FQuat QB = B.GetRotation();
		return A.GetTranslation() == B.GetTranslation() && A.GetScale3D() == B.GetScale3D()
			&& QA.X == QB.X && QA.Y == QB.Y && QA.Z == QB.Z && QA.W == QB.W;
	}

	TEST(HostAnimationRunner, PosesDoNotDependOnTheWorkerCount)
	{
		const int32 SavedWorkers = UE::Host::GetWorkerThreadCount();
		const TArray<FTransform> Inline = RunCrowd(1, false);
		const TArray<FTransform> OneWorker = RunCrowd(1, true);
		const TArray<FTransform> EightWorkers = RunCrowd(8, true);
		UE::Host::SetWorkerThreadCount(SavedWorkers);

		ASSERT_EQ(Inline.Num(), 90 * 7 * (int32)NumBones);
		ASSERT_EQ(OneWorker.Num(), Inline.Num());
		ASSERT_EQ(EightWorkers.Num(), Inline.Num());
		int32 Mismatches = 0;
		for (int32 Index = 0; Index < Inline.Num(); ++Index)
		{
			Mismatches += !BitwiseEqual(Inline[Index], OneWorker[Index]) || !BitwiseEqual(Inline[Index], EightWorkers[Index]);
		}
		EXPECT_EQ(Mismatches, 0);
	}

	TEST(HostComponentMotion, ArcsFollowTheClosedFormAndTeleportsAreReported)
	{
		// 100 cm/s while turning 90 degrees a second: a quarter circle of radius 100 / (pi / 2).
		FHostComponentMotion Motion;
		Motion.Run(1.0, 100.0, 90.0).Teleport(FVector(0, 0, 500)).Stand(1.0);
		const double Radius = 100.0 / UE_DOUBLE_HALF_PI;
		const FTransform End = Motion.Evaluate(1.0 - 1e-9);
		EXPECT_TRUE(End.GetTranslation().Equals(FVector(Radius, Radius, 0), 1e-6)) << End.GetTranslation().ToString();
		EXPECT_TRUE(End.GetRotation().Equals(FQuat(FVector(0, 0, 1), UE_DOUBLE_HALF_PI), 1e-8));
		EXPECT_TRUE(Motion.EvaluateVelocity(0.5).Equals(FVector(100 * FMath::Cos(UE_DOUBLE_PI / 4), 100 * FMath::Sin(UE_DOUBLE_PI / 4), 0), 1e-9));
		EXPECT_TRUE(Motion.Evaluate(1.5).GetTranslation().Equals(FVector(Radius, Radius, 500), 1e-6));

		// Played by the runner, the jump reaches nodes that asked for teleports, once.
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		FTrailingTipNode& Node = GetHostInstance(Component)->AddComponentSpaceNode<FTrailingTipNode>();
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component, Motion);
		const int32 ResetsAtStart = Node.NumResets;
		Runner.Run(90, 1.f / 60.f);
		EXPECT_EQ(Node.NumResets - ResetsAtStart, 1);
		EXPECT_TRUE(Component->GetComponentLocation().Equals(FVector(Radius, Radius, 500), 1e-6));
	}

#if ENABLE_DRAW_DEBUG
	TEST(HostAnimationRunner, DebugLinesAreRecordedForTheLastEvaluationOnly)
	{
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		UHostAnimInstance* Instance = GetHostInstance(Component);
		Instance->AddComponentSpaceNode<FTrailingTipNode>();
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		Runner.Run(3, 1.f / 60.f);

		const TArray<FQueuedDrawDebugItem>& Drawn = Instance->HostGetDrawnDebugItems();
		ASSERT_EQ(Drawn.Num(), 1);
		EXPECT_EQ(Drawn[0].ItemType, EDrawDebugItemType::Line);
		EXPECT_EQ(Drawn[0].Color, FColor::Cyan);
		EXPECT_EQ(Drawn[0].Thickness, 1.f);
		EXPECT_EQ(Drawn[0].DepthPriority, SDPG_World);
		EXPECT_EQ(Instance->GetProxyOnGameThread().HostGetQueuedDrawDebugItems().Num(), 0);
	}
#endif
}
