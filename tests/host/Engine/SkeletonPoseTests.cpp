// A skeleton takes a mesh's reference pose for the bones both have (and keeps its own pose for the
// others); a mesh's imported bounds as box and sphere.
#include "host/Engine/AnimTestRig.h"

#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"

#include <gtest/gtest.h>

namespace
{
	using namespace AnimTestRig;

	TEST(Skeleton, ReferencePoseFromMeshChangesOnlySharedBones)
	{
		USkeletalMesh* Mesh = MakeMesh();
		USkeleton* Skeleton = Mesh->GetSkeleton();
		ASSERT_NE(Skeleton, nullptr);

		// A second mesh with the rig's bones minus the hair, its thigh moved 3 cm forward.
		USkeletalMesh* Other = NewObject<USkeletalMesh>();
		{
			FReferenceSkeletonModifier Modifier(Other->GetRefSkeleton(), nullptr);
			const FReferenceSkeleton& Ref = Mesh->GetRefSkeleton();
			for (int32 Bone = 0; Bone < Hair1; ++Bone)
			{
				FTransform Local = Ref.GetRefBonePose()[Bone];
				if (Bone == ThighL)
				{
					Local.AddToTranslation(FVector(3.0, 0.0, 0.0));
				}
				Modifier.Add(Ref.GetRefBoneInfo()[Bone], Local);
			}
		}
		const TArray<FTransform> Before = Skeleton->GetReferenceSkeleton().GetRefBonePose();
		Skeleton->UpdateReferencePoseFromMesh(Other);
		const TArray<FTransform>& After = Skeleton->GetReferenceSkeleton().GetRefBonePose();
		ASSERT_EQ(After.Num(), Before.Num());
		for (int32 Bone = 0; Bone < After.Num(); ++Bone)
		{
			const FVector Expected = Before[Bone].GetTranslation() + (Bone == ThighL ? FVector(3.0, 0.0, 0.0) : FVector::ZeroVector);
			EXPECT_TRUE(After[Bone].GetTranslation().Equals(Expected, 1e-12)) << Bone;
		}
		Skeleton->UpdateReferencePoseFromMesh(nullptr);
		EXPECT_EQ(Skeleton->GetReferenceSkeleton().GetNum(), (int32)NumBones);
	}

	TEST(SkeletalMesh, ImportedBoundsAreBoxAndSphere)
	{
		USkeletalMesh* Mesh = MakeMesh();
		EXPECT_EQ(Mesh->GetImportedBounds().SphereRadius, 0.0);
		Mesh->SetImportedBounds(FBoxSphereBounds(FBox(FVector(-10.0, -20.0, 0.0), FVector(10.0, 20.0, 180.0))));
		const FBoxSphereBounds Bounds = Mesh->GetImportedBounds();
		EXPECT_TRUE(Bounds.Origin.Equals(FVector(0.0, 0.0, 90.0)));
		EXPECT_TRUE(Bounds.BoxExtent.Equals(FVector(10.0, 20.0, 90.0)));
		EXPECT_DOUBLE_EQ(Bounds.SphereRadius, FVector(10.0, 20.0, 90.0).Size());
		EXPECT_DOUBLE_EQ(Bounds.Origin.Z - Bounds.BoxExtent.Z, 0.0);
		EXPECT_TRUE(Bounds.GetBox().Max.Equals(FVector(10.0, 20.0, 180.0)));
	}
}
