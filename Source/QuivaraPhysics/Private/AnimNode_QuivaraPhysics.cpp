#include "AnimNode_QuivaraPhysics.h"

#include "Animation/AnimNodeBase.h"

namespace
{
	FQVKindSettings MakeKind(const TCHAR* Kind, EQVGroup Group, float Stiffness, float Damping, float GravityScale, int32 PinnedSegments,
		float TipLoose, float SwingSpeed, float Coherence, float WorldInertia)
	{
		FQVKindSettings Settings;
		Settings.Kind = FName(Kind);
		Settings.Group = Group;
		Settings.Preset = EQVPreset::Custom;
		Settings.Stiffness = Stiffness;
		Settings.Damping = Damping;
		Settings.GravityScale = GravityScale;
		Settings.PinnedSegments = PinnedSegments;
		Settings.TipLoose = TipLoose;
		Settings.SwingSpeed = SwingSpeed;
		Settings.Coherence = Coherence;
		Settings.WorldInertia = WorldInertia;
		return Settings;
	}
}

FAnimNode_QuivaraPhysics::FAnimNode_QuivaraPhysics()
{
	Kinds.Add(MakeKind(TEXT("hair"), EQVGroup::Hair, 0.12f, 0.35f, 0.6f, 1, 0.8f, 0.5f, 0.0f, 0.7f));
	Kinds.Add(MakeKind(TEXT("skirt"), EQVGroup::Cloth, 0.05f, 0.25f, 1.0f, 0, 0.7f, 1.0f, 0.0f, 0.8f));
	Kinds.Add(MakeKind(TEXT("cape"), EQVGroup::Cloth, 0.02f, 0.12f, 1.0f, 0, 0.0f, 1.0f, 0.0f, 1.0f));

	// Body capsules on the engine's Mannequin skeleton: bone A, bone B, radius cm, hair, cloth, end raised cm.
	Capsules.Reserve(14);
	Capsules.Emplace(FName(TEXT("pelvis")), FName(TEXT("spine_01")), 11.6f, true, true, 0.0f);
	Capsules.Emplace(FName(TEXT("thigh_l")), FName(TEXT("thigh_r")), 11.3f, false, true, 0.0f);
	Capsules.Emplace(FName(TEXT("spine_01")), FName(TEXT("spine_03")), 13.3f, true, true, 0.0f);
	Capsules.Emplace(FName(TEXT("spine_03")), FName(TEXT("spine_05")), 13.0f, true, true, 0.0f);
	Capsules.Emplace(FName(TEXT("spine_05")), FName(TEXT("neck_01")), 7.0f, true, false, 0.0f);
	Capsules.Emplace(FName(TEXT("neck_01")), FName(TEXT("head")), 11.5f, true, false, 17.0f);
	Capsules.Emplace(FName(TEXT("thigh_l")), FName(TEXT("calf_l")), 9.8f, false, true, 0.0f);
	Capsules.Emplace(FName(TEXT("thigh_r")), FName(TEXT("calf_r")), 10.3f, false, true, 0.0f);
	Capsules.Emplace(FName(TEXT("calf_l")), FName(TEXT("foot_l")), 7.0f, false, true, 0.0f);
	Capsules.Emplace(FName(TEXT("calf_r")), FName(TEXT("foot_r")), 7.0f, false, true, 0.0f);
	Capsules.Emplace(FName(TEXT("upperarm_l")), FName(TEXT("lowerarm_l")), 5.9f, true, true, 0.0f);
	Capsules.Emplace(FName(TEXT("upperarm_r")), FName(TEXT("lowerarm_r")), 7.5f, true, true, 0.0f);
	Capsules.Emplace(FName(TEXT("lowerarm_l")), FName(TEXT("hand_l")), 5.4f, true, true, 0.0f);
	Capsules.Emplace(FName(TEXT("lowerarm_r")), FName(TEXT("hand_r")), 4.9f, true, true, 0.0f);
}

// Copies carry the run-time state along with the settings, so a copied node continues where its source was; moves take
// every array and string over and leave the source's empty.
FAnimNode_QuivaraPhysics::FAnimNode_QuivaraPhysics(const FAnimNode_QuivaraPhysics& Other) = default;
FAnimNode_QuivaraPhysics::FAnimNode_QuivaraPhysics(FAnimNode_QuivaraPhysics&& Other) = default;
FAnimNode_QuivaraPhysics& FAnimNode_QuivaraPhysics::operator=(const FAnimNode_QuivaraPhysics& Other) = default;
FAnimNode_QuivaraPhysics& FAnimNode_QuivaraPhysics::operator=(FAnimNode_QuivaraPhysics&& Other) = default;
FAnimNode_QuivaraPhysics::~FAnimNode_QuivaraPhysics() = default;

void FAnimNode_QuivaraPhysics::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_SkeletalControlBase::Initialize_AnyThread(Context);
	// Keep the discovered chains; the next evaluation re-initialises them and warms them up.
	bHasPrevTransform = false;
	for (FChain& Chain : Chains)
	{
		Chain.bInitialized = false;
	}
}

void FAnimNode_QuivaraPhysics::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(FString::Printf(TEXT("Quivara Physics (%d chains)"), Chains.Num()), false);
	ComponentPose.GatherDebugData(DebugData);
}

void FAnimNode_QuivaraPhysics::UpdateInternal(const FAnimationUpdateContext& Context)
{
	FAnimNode_SkeletalControlBase::UpdateInternal(Context);
	// A frame time that is negative or not finite counts as 0: the stepping neither banks debt nor stalls on it.
	const float DeltaTime = Context.GetDeltaTime();
	LastDeltaTime = FMath::IsFinite(DeltaTime) && DeltaTime > 0.0f ? DeltaTime : 0.0f;
}

bool FAnimNode_QuivaraPhysics::IsValidToEvaluate(const USkeleton* Skeleton, const FBoneContainer& RequiredBones)
{
	return Chains.Num() > 0;
}

void FAnimNode_QuivaraPhysics::InitializeBoneReferences(const FBoneContainer& RequiredBones)
{
	BuildChains(RequiredBones);
}
