#include "BenchRigs.h"

#include "AnimNode_QuivaraPhysics.h"
#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"

#include <cstdio>

namespace
{
	struct FBoneRow
	{
		const TCHAR* Name;
		const TCHAR* Parent;
		FVector Position;
	};

	/** The Hero's body bones (component space, cm): every bone a default capsule names. */
	const FBoneRow BodyRows[] = {
		{ TEXT("root"), nullptr, FVector(0, 0, 0) },
		{ TEXT("pelvis"), TEXT("root"), FVector(0, 0, 97) },
		{ TEXT("spine_01"), TEXT("pelvis"), FVector(-0.5, 0, 103) },
		{ TEXT("spine_02"), TEXT("spine_01"), FVector(-1, 0, 111) },
		{ TEXT("spine_03"), TEXT("spine_02"), FVector(-1.2, 0, 119) },
		{ TEXT("spine_04"), TEXT("spine_03"), FVector(-0.8, 0, 127) },
		{ TEXT("spine_05"), TEXT("spine_04"), FVector(0, 0, 136) },
		{ TEXT("neck_01"), TEXT("spine_05"), FVector(1, 0, 148) },
		{ TEXT("head"), TEXT("neck_01"), FVector(2, 0, 160) },
		{ TEXT("upperarm_l"), TEXT("spine_05"), FVector(-1.5, -17, 141) },
		{ TEXT("lowerarm_l"), TEXT("upperarm_l"), FVector(-3, -39.22, 122.36) },
		{ TEXT("hand_l"), TEXT("lowerarm_l"), FVector(0, -59.14, 105.65) },
		{ TEXT("upperarm_r"), TEXT("spine_05"), FVector(-1.5, 17, 141) },
		{ TEXT("lowerarm_r"), TEXT("upperarm_r"), FVector(-3, 39.22, 122.36) },
		{ TEXT("hand_r"), TEXT("lowerarm_r"), FVector(0, 59.14, 105.65) },
		{ TEXT("thigh_l"), TEXT("pelvis"), FVector(0.5, -9.5, 92) },
		{ TEXT("calf_l"), TEXT("thigh_l"), FVector(1.5, -10, 50) },
		{ TEXT("foot_l"), TEXT("calf_l"), FVector(-1, -10.5, 8) },
		{ TEXT("thigh_r"), TEXT("pelvis"), FVector(0.5, 9.5, 92) },
		{ TEXT("calf_r"), TEXT("thigh_r"), FVector(1.5, 10, 50) },
		{ TEXT("foot_r"), TEXT("calf_r"), FVector(-1, 10.5, 8) },
	};
}

namespace BenchRigs
{
	USkeletalMesh* HeroMesh()
	{
		static USkeletalMesh* Mesh = []()
		{
			FString Error;
			USkeletalMesh* Imported = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_BENCH_SAMPLES_DIR)), TEXT("Hero/Hero.fbx")), Error);
			if (Imported == nullptr)
			{
				std::fprintf(stderr, "cannot import the Hero sample: %s\n", TCHAR_TO_UTF8(*Error));
			}
			return Imported;
		}();
		return Mesh;
	}

	USkeletalMesh* MakeSkirtedBody(int32 NumChains, int32 JointsPerChain)
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
		FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
		TMap<FName, FVector> Positions;
		{
			FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
			for (const FBoneRow& Row : BodyRows)
			{
				const FName Parent = Row.Parent ? FName(Row.Parent) : NAME_None;
				const FVector ParentPosition = Row.Parent ? Positions[Parent] : FVector::ZeroVector;
				Modifier.Add(FMeshBoneInfo(FName(Row.Name), Row.Name, Row.Parent ? Modifier.FindBoneIndex(Parent) : INDEX_NONE),
					FTransform(Row.Position - ParentPosition));
				Positions.Add(FName(Row.Name), Row.Position);
			}
			// Strips around the hips, 1.5 cm outside the pelvis capsule, hanging 10 cm per joint and
			// flaring out as they go down.
			const int32 Pelvis = Modifier.FindBoneIndex(TEXT("pelvis"));
			for (int32 Chain = 0; Chain < NumChains; ++Chain)
			{
				const double Angle = 2.0 * UE_DOUBLE_PI * Chain / FMath::Max(NumChains, 1);
				const FVector Out(FMath::Cos(Angle), FMath::Sin(Angle), 0.0);
				FVector Previous = Positions[TEXT("pelvis")];
				int32 Parent = Pelvis;
				for (int32 Joint = 0; Joint < JointsPerChain; ++Joint)
				{
					const FVector Position = FVector(0, 0, 100 - 10.0 * Joint) + Out * (17.0 + 1.5 * Joint);
					const FString Name = FString::Printf(TEXT("skirt_%02d_%02d"), Chain, Joint + 1);
					Modifier.Add(FMeshBoneInfo(FName(*Name), Name, Parent), FTransform(Position - Previous));
					Parent = Modifier.FindBoneIndex(FName(*Name));
					Previous = Position;
				}
			}
		}
		USkeleton* Skeleton = NewObject<USkeleton>();
		Skeleton->MergeAllBonesToBoneTree(Mesh);
		Mesh->SetSkeleton(Skeleton);
		return Mesh;
	}

	FCharacter MakeCharacter(USkeletalMesh* Mesh, bool bWithPhysics)
	{
		FCharacter Character;
		Character.Component = NewObject<USkeletalMeshComponent>();
		Character.Component->SetSkeletalMesh(Mesh);
		Character.Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		UHostAnimInstance* Instance = Cast<UHostAnimInstance>(Character.Component->GetAnimInstance());
		Character.Body = &Instance->SetPoseSource<FHostRunCyclePoseSource>();
		if (bWithPhysics)
		{
			Character.Physics = &Instance->AddComponentSpaceNode<FAnimNode_QuivaraPhysics>();
		}
		return Character;
	}

	void SetCapsuleCount(FAnimNode_QuivaraPhysics& Node, int32 Count)
	{
		const TArray<FQVCapsule> Defaults = FAnimNode_QuivaraPhysics().Capsules;
		Node.Capsules.Reset();
		for (int32 Index = 0; Index < Count && Defaults.Num() > 0; ++Index)
		{
			Node.Capsules.Add(Defaults[Index % Defaults.Num()]);
		}
	}

	int32 CountChainJoints(const USkeletalMeshComponent& Component, const FAnimNode_QuivaraPhysics& Node)
	{
		// Bones named "<kind>_<chain>_<joint>" for a kind of the node; one-joint chains are not simulated.
		TMap<FString, int32> JointsPerChain;
		const FReferenceSkeleton& RefSkeleton = Component.GetSkeletalMeshAsset()->GetRefSkeleton();
		for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
		{
			TArray<FString> Parts;
			RefSkeleton.GetBoneName(Bone).ToString().ParseIntoArray(Parts, TEXT("_"), true);
			if (Parts.Num() == 3 && Parts[1].IsNumeric() && Parts[2].IsNumeric()
				&& Node.Kinds.ContainsByPredicate([&Parts](const FQVKindSettings& Kind) { return Kind.Kind.ToString().Equals(Parts[0], ESearchCase::IgnoreCase); }))
			{
				JointsPerChain.FindOrAdd(Parts[0].ToLower() + TEXT("_") + FString::FromInt(FCString::Atoi(*Parts[1])))++;
			}
		}
		int32 Joints = 0;
		for (const TPair<FString, int32>& Chain : JointsPerChain)
		{
			Joints += Chain.Value >= 2 ? Chain.Value : 0;
		}
		return Joints;
	}
}
