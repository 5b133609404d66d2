#include "ScenarioCharacter.h"

#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"
#include "Misc/Paths.h"

#include "HostOnly/StringConversion.h"
#include "Templates/Casts.h"

#include <gtest/gtest.h>

namespace Scenario
{
	USkeletalMesh* HeroMesh()
	{
		static USkeletalMesh* Mesh = []()
		{
			FString Error;
			USkeletalMesh* Imported = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Hero/Hero.fbx")), Error);
			EXPECT_NE(Imported, nullptr) << Error;
			return Imported;
		}();
		return Mesh;
	}

	FString HeroPresetPath()
	{
		return FPaths::ConvertRelativePathToFull(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Hero/Hero_colliders.json")));
	}

	FCharacter MakeHero(bool bWithPreset, bool bRunCycle)
	{
		FCharacter Character;
		USkeletalMesh* Mesh = HeroMesh();
		if (Mesh == nullptr)
		{
			return Character;
		}
		Character.Component = NewObject<USkeletalMeshComponent>();
		Character.Component->SetSkeletalMesh(Mesh);
		Character.Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		Character.Instance = Cast<UHostAnimInstance>(Character.Component->GetAnimInstance());
		if (bRunCycle)
		{
			Character.Body = &Character.Instance->SetPoseSource<FHostRunCyclePoseSource>();
		}
		else
		{
			Character.Instance->SetPoseSource<FHostRefPoseSource>();
		}
		Character.Node = &Character.Instance->AddComponentSpaceNode<FAnimNode_QuivaraPhysics>();
		if (bWithPreset)
		{
			Character.Node->PresetFile = HeroPresetPath();
		}
		return Character;
	}

	TArray<FChain> FCharacter::FindChains() const
	{
		TArray<FChain> Chains;
		const FReferenceSkeleton& RefSkeleton = Component->GetSkeletalMeshAsset()->GetRefSkeleton();
		TArray<FString> Keys;
		TArray<TArray<TPair<int32, int32>>> Joints;
		TArray<int32> KindOfKey;
		for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
		{
			TArray<FString> Parts;
			RefSkeleton.GetBoneName(Bone).ToString().ParseIntoArray(Parts, TEXT("_"), true);
			if (Parts.Num() != 3 || !Parts[1].IsNumeric() || !Parts[2].IsNumeric())
			{
				continue;
			}
			const int32 Kind = Node->Kinds.IndexOfByPredicate(
				[&Parts](const FQVKindSettings& Candidate) { return Candidate.Kind.ToString().Equals(Parts[0], ESearchCase::IgnoreCase); });
			if (Kind == INDEX_NONE)
			{
				continue;
			}
			const FString Key = FString::Printf(TEXT("%d_%d"), Kind, FCString::Atoi(*Parts[1]));
			int32 Slot = Keys.IndexOfByKey(Key);
			if (Slot == INDEX_NONE)
			{
				Slot = Keys.Add(Key);
				Joints.AddDefaulted();
				KindOfKey.Add(Kind);
			}
			Joints[Slot].Add(TPair<int32, int32>(FCString::Atoi(*Parts[2]), Bone));
		}
		for (int32 Slot = 0; Slot < Keys.Num(); ++Slot)
		{
			if (Joints[Slot].Num() < 2)
			{
				continue;
			}
			Joints[Slot].StableSort([](const TPair<int32, int32>& A, const TPair<int32, int32>& B) { return A.Key < B.Key; });
			const FQVKindSettings Kind = Node->Kinds[KindOfKey[Slot]].Resolved();
			FChain& Chain = Chains.AddDefaulted_GetRef();
			Chain.Kind = Kind.Kind.ToString();
			Chain.Group = Kind.Group;
			Chain.PinnedSegments = Kind.PinnedSegments;
			for (const TPair<int32, int32>& Joint : Joints[Slot])
			{
				Chain.Bones.Add(Joint.Value);
			}
		}
		return Chains;
	}

	FVector FCharacter::BoneWorld(int32 Bone) const
	{
		return Component->GetComponentTransform().TransformPosition(Component->GetComponentSpaceTransforms()[Bone].GetTranslation());
	}

	TArray<FTransform> ReferencePose(const USkeletalMesh& Mesh)
	{
		const FReferenceSkeleton& RefSkeleton = Mesh.GetRefSkeleton();
		TArray<FTransform> Pose;
		Pose.SetNum(RefSkeleton.GetNum());
		for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
		{
			const int32 Parent = RefSkeleton.GetParentIndex(Bone);
			Pose[Bone] = Parent == INDEX_NONE ? RefSkeleton.GetRefBonePose()[Bone] : RefSkeleton.GetRefBonePose()[Bone] * Pose[Parent];
		}
		return Pose;
	}

	FScopedSceneWind::FScopedSceneWind(const UQuivaraWindSettings::FValues& Values)
		: Previous(UQuivaraWindSettings::GetValues())
	{
		GetMutableDefault<UQuivaraWindSettings>()->SetValues(Values);
	}

	FScopedSceneWind::~FScopedSceneWind()
	{
		GetMutableDefault<UQuivaraWindSettings>()->SetValues(Previous);
	}

	UQuivaraWindSettings::FValues FScopedSceneWind::Calm()
	{
		UQuivaraWindSettings::FValues Values;
		Values.bEnabled = false;
		return Values;
	}
}
