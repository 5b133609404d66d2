// The skeletal-control base: the order in which the engine drives a control, and when the
// control's transforms reach the pose (alpha, validity, LOD).
#include "host/Engine/AnimTestRig.h"

#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

namespace
{
	using namespace AnimTestRig;

	/** Reference pose source that writes what the graph asks of it. */
	struct FLoggingSource : public FHostRefPoseSource
	{
		TArray<FString>* Log = nullptr;
		explicit FLoggingSource(TArray<FString>* InLog)
			: Log(InLog)
		{
		}
		virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override { Log->Add(TEXT("Source.Initialize")); }
		virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override { Log->Add(TEXT("Source.Update")); }
		virtual void Evaluate_AnyThread(FPoseContext& Output) override
		{
			Log->Add(TEXT("Source.Evaluate"));
			FHostRefPoseSource::Evaluate_AnyThread(Output);
		}
	};

	/** A control that moves the spine 10 cm along X in component space and logs every call. */
	struct FRecordingControl : public FAnimNode_SkeletalControlBase
	{
		TArray<FString>* Log = nullptr;
		bool bValid = true;
		FCompactPoseBoneIndex SpineIndex;

		explicit FRecordingControl(TArray<FString>* InLog)
			: Log(InLog)
		{
		}

		virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override
		{
			Log->Add(TEXT("Initialize"));
			FAnimNode_SkeletalControlBase::Initialize_AnyThread(Context);
		}
		virtual bool HasPreUpdate() const override { return true; }
		virtual void PreUpdate(const UAnimInstance* InAnimInstance) override { Log->Add(TEXT("PreUpdate")); }

	protected:
		virtual void UpdateInternal(const FAnimationUpdateContext& Context) override { Log->Add(TEXT("UpdateInternal")); }
		virtual bool IsValidToEvaluate(const USkeleton* Skeleton, const FBoneContainer& RequiredBones) override { return bValid; }
		virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override
		{
			Log->Add(FString::Printf(TEXT("EvaluateSkeletalControl(%d)"), OutBoneTransforms.Num()));
			FTransform Spine = Output.Pose.GetComponentSpaceTransform(SpineIndex);
			Spine.AddToTranslation(FVector(10, 0, 0));
			OutBoneTransforms.Add(FBoneTransform(SpineIndex, Spine));
		}

	private:
		virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) override
		{
			Log->Add(FString::Printf(TEXT("InitializeBoneReferences(%d)"), RequiredBones.GetCompactPoseNumBones()));
			SpineIndex = RequiredBones.MakeCompactPoseIndex(FMeshPoseBoneIndex(RequiredBones.GetPoseBoneIndexForBoneName(TEXT("spine_01"))));
		}
	};

	TEST(SkeletalControlBase, EngineCallOrderAcrossFramesLodAndMeshChanges)
	{
		TArray<FString> Log;
		USkeletalMesh* Mesh = MakeMesh();
		USkeletalMeshComponent* Component = MakeComponent(Mesh);
		UHostAnimInstance* Instance = GetHostInstance(Component);
		Instance->SetPoseSource<FLoggingSource>(&Log);
		Instance->AddComponentSpaceNode<FRecordingControl>(&Log);
		Log.Reset();
		Component->InitAnim(true);

		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		Runner.Run(2, 1.f / 60.f);
		Component->SetForcedLOD(2);
		Runner.Tick(1.f / 60.f);
		Component->SetSkeletalMesh(MakeMesh());
		Runner.Tick(1.f / 60.f);

		const TArray<FString> Expected = {
			// Initialisation: the control first, its input through its pose link.
			TEXT("Initialize"), TEXT("Source.Initialize"),
			// First frame: game-thread pre-update, bone references, update (input first), evaluation (input first, empty output array).
			TEXT("PreUpdate"), TEXT("InitializeBoneReferences(12)"), TEXT("Source.Update"), TEXT("UpdateInternal"), TEXT("Source.Evaluate"), TEXT("EvaluateSkeletalControl(0)"),
			TEXT("PreUpdate"), TEXT("Source.Update"), TEXT("UpdateInternal"), TEXT("Source.Evaluate"), TEXT("EvaluateSkeletalControl(0)"),
			// LOD 1 drops the two arms.
			TEXT("PreUpdate"), TEXT("InitializeBoneReferences(10)"), TEXT("Source.Update"), TEXT("UpdateInternal"), TEXT("Source.Evaluate"), TEXT("EvaluateSkeletalControl(0)"),
			// A new mesh re-initialises the graph.
			TEXT("Initialize"), TEXT("Source.Initialize"),
			TEXT("PreUpdate"), TEXT("InitializeBoneReferences(10)"), TEXT("Source.Update"), TEXT("UpdateInternal"), TEXT("Source.Evaluate"), TEXT("EvaluateSkeletalControl(0)"),
		};
		ASSERT_EQ(Log.Num(), Expected.Num());
		for (int32 Index = 0; Index < Expected.Num(); ++Index)
		{
			EXPECT_EQ(Log[Index], Expected[Index]) << "call " << Index;
		}
	}

	TEST(SkeletalControlBase, DebugDataListsTheChainFromOutputToSource)
	{
		TArray<FString> Log;
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		UHostAnimInstance* Instance = GetHostInstance(Component);
		Instance->SetPoseSource<FLoggingSource>(&Log);
		Instance->AddComponentSpaceNode<FRecordingControl>(&Log);
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		Runner.Tick(1.f / 60.f);

		FNodeDebugData DebugData(Instance);
		Instance->HostGatherDebugData(DebugData);
		const TArray<FFlattenedDebugData> Lines = DebugData.GetFlattenedDebugData();
		ASSERT_EQ(Lines.Num(), 5);
		EXPECT_TRUE(Lines[0].DebugLine.StartsWith(TEXT("AnimNode_Root<W:100.0%>"))) << Lines[0].DebugLine;
		EXPECT_TRUE(Lines[1].DebugLine.StartsWith(TEXT("AnimNode_ConvertComponentToLocalSpace"))) << Lines[1].DebugLine;
		EXPECT_TRUE(Lines[2].DebugLine.EndsWith(TEXT("(Alpha: 100.0%)"))) << Lines[2].DebugLine;
		EXPECT_TRUE(Lines[3].DebugLine.StartsWith(TEXT("AnimNode_ConvertLocalToComponentSpace"))) << Lines[3].DebugLine;
		EXPECT_EQ(Lines[4].DebugLine, FString(TEXT("Host Reference Pose")));
		EXPECT_TRUE(Lines[4].bPoseSource);
		EXPECT_FALSE(Lines[2].bPoseSource);
	}

	struct FAlphaCase
	{
		const char* Name;
		EAnimAlphaInputType InputType;
		float Alpha;
		bool bBoolEnabled;
		bool bValid;
		int32 LODThreshold;
		bool bExpectApplied;
		float ExpectedActualAlpha;
		double ExpectedShift;
	};

	// ctest lists a case by its name, not by its bytes.
	void PrintTo(const FAlphaCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	class SkeletalControlAlpha : public ::testing::TestWithParam<FAlphaCase>
	{
	};

	TEST_P(SkeletalControlAlpha, GatesAndWeightsTheControl)
	{
		const FAlphaCase& Case = GetParam();
		TArray<FString> Log;
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		// Drawn at LOD 1: a threshold of 0 turns the control off.
		Component->SetForcedLOD(2);
		UHostAnimInstance* Instance = GetHostInstance(Component);
		FRecordingControl& Control = Instance->AddComponentSpaceNode<FRecordingControl>(&Log);
		Control.AlphaInputType = Case.InputType;
		Control.Alpha = Case.Alpha;
		Control.bAlphaBoolEnabled = Case.bBoolEnabled;
		Control.bValid = Case.bValid;
		Control.LODThreshold = Case.LODThreshold;

		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		Runner.Tick(1.f / 30.f);

		EXPECT_EQ(Log.Contains(TEXT("UpdateInternal")), Case.bExpectApplied);
		EXPECT_EQ(Log.Contains(TEXT("EvaluateSkeletalControl(0)")), Case.bExpectApplied);
		const TArray<FTransform>& Pose = Component->GetComponentSpaceTransforms();
		EXPECT_NEAR(Pose[Spine].GetTranslation().X, Case.ExpectedShift, 1e-9);
		// The head follows the spine, whatever the weight.
		EXPECT_NEAR(Pose[Head].GetTranslation().X, Case.ExpectedShift, 1e-9);
		EXPECT_NEAR(Pose[Head].GetTranslation().Z, 160.0, 1e-9);
		EXPECT_FLOAT_EQ(Control.ActualAlpha, Case.ExpectedActualAlpha);
	}

	const FAlphaCase AlphaCases[] = {
		{ "Full", EAnimAlphaInputType::Float, 1.f, true, true, INDEX_NONE, true, 1.f, 10.0 },
		{ "Half", EAnimAlphaInputType::Float, 0.5f, true, true, INDEX_NONE, true, 0.5f, 5.0 },
		{ "AboveOneClamps", EAnimAlphaInputType::Float, 1.7f, true, true, INDEX_NONE, true, 1.f, 10.0 },
		{ "Zero", EAnimAlphaInputType::Float, 0.f, true, true, INDEX_NONE, false, 0.f, 0.0 },
		{ "BelowRelevance", EAnimAlphaInputType::Float, 0.000009f, true, true, INDEX_NONE, false, 0.000009f, 0.0 },
		{ "NegativeClampsToZero", EAnimAlphaInputType::Float, -1.f, true, true, INDEX_NONE, false, 0.f, 0.0 },
		{ "NotValidToEvaluate", EAnimAlphaInputType::Float, 1.f, true, false, INDEX_NONE, false, 1.f, 0.0 },
		{ "AboveLodThreshold", EAnimAlphaInputType::Float, 1.f, true, true, 0, false, 0.f, 0.0 },
		{ "WithinLodThreshold", EAnimAlphaInputType::Float, 1.f, true, true, 1, true, 1.f, 10.0 },
		{ "BoolOn", EAnimAlphaInputType::Bool, 0.f, true, true, INDEX_NONE, true, 1.f, 10.0 },
		{ "BoolOff", EAnimAlphaInputType::Bool, 1.f, false, true, INDEX_NONE, false, 0.f, 0.0 },
	};

	INSTANTIATE_TEST_SUITE_P(Cases, SkeletalControlAlpha, ::testing::ValuesIn(AlphaCases),
		[](const ::testing::TestParamInfo<FAlphaCase>& Info) { return std::string(Info.param.Name); });
}
