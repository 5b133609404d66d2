#include "DemoCharacter.h"

#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"
#include "Templates/Casts.h"

namespace
{
	/** Speed at which the run cycle reaches its full swing, cm/s. */
	constexpr double FullSwingSpeed = 450.0;
	/** Cycles per second at full speed, and the slowest walk cadence. */
	constexpr float FullCycleRate = 1.4f;
	constexpr float SlowCycleRate = 0.8f;
}

bool FDemoCharacter::Load(const FString& FbxPath, const FString& PresetPath, FString& OutError)
{
	Mesh = HostFbx::ImportSkeletalMesh(FbxPath, OutError);
	if (Mesh == nullptr)
	{
		return false;
	}
	Component = NewObject<USkeletalMeshComponent>();
	Component->SetSkeletalMesh(Mesh);
	Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
	Instance = Cast<UHostAnimInstance>(Component->GetAnimInstance());
	if (Instance == nullptr)
	{
		OutError = TEXT("the component made no host anim instance");
		return false;
	}
	Body = &Instance->SetPoseSource<FHostRunCyclePoseSource>();
	SetBodySpeed(0.0);
	Physics = &Instance->AddComponentSpaceNode<FAnimNode_QuivaraPhysics>();
	Physics->PresetFile = PresetPath;
	Physics->bDrawDebug = true;
	return true;
}

TArray<FDemoChain> FDemoCharacter::FindChains() const
{
	TArray<FDemoChain> Chains;
	if (Mesh == nullptr || Physics == nullptr)
	{
		return Chains;
	}
	struct FJoint
	{
		int32 Number;
		int32 Bone;
	};
	TArray<FString> Keys;
	TArray<TArray<FJoint>> Joints;
	const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
	for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
	{
		TArray<FString> Parts;
		RefSkeleton.GetBoneName(Bone).ToString().ParseIntoArray(Parts, TEXT("_"), true);
		if (Parts.Num() != 3 || !Parts[1].IsNumeric() || !Parts[2].IsNumeric())
		{
			continue;
		}
		const FQVKindSettings* Kind = Physics->Kinds.FindByPredicate(
			[&Parts](const FQVKindSettings& Candidate) { return Candidate.Kind.ToString().Equals(Parts[0], ESearchCase::IgnoreCase); });
		if (Kind == nullptr)
		{
			continue;
		}
		const FString Key = Kind->Kind.ToString().ToLower() + TEXT("_") + FString::FromInt(FCString::Atoi(*Parts[1]));
		int32 Slot = Keys.IndexOfByKey(Key);
		if (Slot == INDEX_NONE)
		{
			Slot = Keys.Add(Key);
			Joints.AddDefaulted();
		}
		Joints[Slot].Add({ FCString::Atoi(*Parts[2]), Bone });
	}
	for (int32 Slot = 0; Slot < Keys.Num(); ++Slot)
	{
		if (Joints[Slot].Num() < 2)
		{
			continue;
		}
		Joints[Slot].StableSort([](const FJoint& A, const FJoint& B) { return A.Number < B.Number; });
		FDemoChain& Chain = Chains.AddDefaulted_GetRef();
		Keys[Slot].Split(TEXT("_"), &Chain.Kind, nullptr);
		for (const FJoint& Joint : Joints[Slot])
		{
			Chain.Bones.Add(Joint.Bone);
		}
	}
	return Chains;
}

TSet<int32> FDemoCharacter::FindChainBones() const
{
	TSet<int32> Bones;
	for (const FDemoChain& Chain : FindChains())
	{
		for (const int32 Bone : Chain.Bones)
		{
			Bones.Add(Bone);
		}
	}
	return Bones;
}

void FDemoCharacter::SetBodySpeed(double SpeedCmPerSec)
{
	if (Body == nullptr)
	{
		return;
	}
	const float Amount = (float)FMath::Clamp(SpeedCmPerSec / FullSwingSpeed, 0.0, 1.0);
	Body->CycleRate = FMath::Lerp(SlowCycleRate, FullCycleRate, Amount);
	Body->LegSwingDeg = 30.f * Amount;
	Body->KneeBendDeg = 60.f * Amount;
	Body->ArmSwingDeg = 25.f * Amount;
	Body->PelvisBobCm = 2.5f * Amount;
}
