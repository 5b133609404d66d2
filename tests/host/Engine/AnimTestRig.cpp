#include "host/Engine/AnimTestRig.h"

#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostOnly/HostAnimInstance.h"

namespace AnimTestRig
{
	void BuildReferenceSkeleton(FReferenceSkeleton& OutRefSkeleton)
	{
		struct FBoneRow
		{
			const TCHAR* Name;
			int32 Parent;
			FVector Location;
		};
		const FBoneRow Rows[NumBones] = {
			{ TEXT("root"), INDEX_NONE, FVector(0, 0, 0) },
			{ TEXT("pelvis"), Root, FVector(0, 0, 100) },
			{ TEXT("spine_01"), Pelvis, FVector(0, 0, 20) },
			{ TEXT("head"), Spine, FVector(0, 0, 40) },
			{ TEXT("thigh_l"), Pelvis, FVector(0, 10, 0) },
			{ TEXT("calf_l"), ThighL, FVector(0, 0, -45) },
			{ TEXT("thigh_r"), Pelvis, FVector(0, -10, 0) },
			{ TEXT("calf_r"), ThighR, FVector(0, 0, -45) },
			{ TEXT("upperarm_l"), Spine, FVector(0, 20, 30) },
			{ TEXT("upperarm_r"), Spine, FVector(0, -20, 30) },
			{ TEXT("hair_00_01"), Head, FVector(-5, 0, 10) },
			{ TEXT("hair_00_02"), Hair1, FVector(0, 0, -12) },
		};
		OutRefSkeleton.Empty();
		FReferenceSkeletonModifier Modifier(OutRefSkeleton, nullptr);
		for (const FBoneRow& Row : Rows)
		{
			Modifier.Add(FMeshBoneInfo(FName(Row.Name), Row.Name, Row.Parent), FTransform(FQuat::Identity, Row.Location, FVector::OneVector));
		}
	}

	USkeletalMesh* MakeMesh()
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
		BuildReferenceSkeleton(Mesh->GetRefSkeleton());
		USkeleton* Skeleton = NewObject<USkeleton>();
		Skeleton->MergeAllBonesToBoneTree(Mesh);
		Mesh->SetSkeleton(Skeleton);
		FSkeletalMeshLODInfo& Lod1 = Mesh->AddLODInfo();
		Lod1.BonesToRemove.Add(FBoneReference(TEXT("upperarm_l")));
		Lod1.BonesToRemove.Add(FBoneReference(TEXT("upperarm_r")));
		return Mesh;
	}

	USkeletalMeshComponent* MakeComponent(USkeletalMesh* Mesh)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		return Component;
	}

	UHostAnimInstance* GetHostInstance(USkeletalMeshComponent* Component)
	{
		UAnimInstance* Instance = Component->GetAnimInstance();
		return Instance && Instance->IsA<UHostAnimInstance>() ? static_cast<UHostAnimInstance*>(Instance) : nullptr;
	}

	bool NearlyEqual(const FTransform& A, const FTransform& B, double Tolerance)
	{
		const FQuat QA = A.GetRotation();
		const FQuat QB = B.GetRotation();
		const double RotationError = FMath::Min((QA - QB).SizeSquared(), (QA + QB).SizeSquared());
		return A.GetTranslation().Equals(B.GetTranslation(), Tolerance)
			&& A.GetScale3D().Equals(B.GetScale3D(), Tolerance)
			&& RotationError <= Tolerance * Tolerance;
	}
}
