// Required bones and the compact index space of one LOD; bone lookup by name.
#include "host/Engine/AnimTestRig.h"

#include "BoneContainer.h"
#include "Engine/SkeletalMesh.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

namespace
{
	using namespace AnimTestRig;

	TEST(BoneContainer, LodSubsetHasItsOwnCompactIndices)
	{
		USkeletalMesh* Mesh = MakeMesh();
		TArray<FBoneIndexType> Lod1;
		Mesh->HostGetRequiredBones(1, Lod1);
		FBoneContainer Bones;
		Bones.InitializeTo(Lod1, *Mesh);

		ASSERT_TRUE(Bones.IsValid());
		EXPECT_EQ(Bones.GetNumBones(), (int32)NumBones);
		EXPECT_EQ(Bones.GetCompactPoseNumBones(), (int32)NumBones - 2);
		const TArray<FBoneIndexType> Expected = { Root, Pelvis, Spine, Head, ThighL, CalfL, ThighR, CalfR, Hair1, Hair2 };
		EXPECT_EQ(Bones.GetBoneIndicesArray(), Expected);

		// The dropped arms have no compact index; the hair behind them moves up by two.
		EXPECT_FALSE(Bones.MakeCompactPoseIndex(FMeshPoseBoneIndex(UpperArmL)).IsValid());
		const FCompactPoseBoneIndex HairTip = Bones.MakeCompactPoseIndex(FMeshPoseBoneIndex(Hair2));
		EXPECT_EQ(HairTip.GetInt(), 9);
		EXPECT_EQ(Bones.MakeMeshPoseIndex(HairTip).GetInt(), (int32)Hair2);
		EXPECT_EQ(Bones.GetParentBoneIndex(HairTip).GetInt(), 8);
		EXPECT_EQ(Bones.GetParentBoneIndex(FCompactPoseBoneIndex(8)).GetInt(), (int32)Head);
		EXPECT_FALSE(Bones.GetParentBoneIndex(FCompactPoseBoneIndex(0)).IsValid());
		EXPECT_TRUE(Bones.GetRefPoseTransform(HairTip).GetTranslation().Equals(FVector(0, 0, -12), 0.0));
		EXPECT_FALSE(Bones.Contains(UpperArmR));
		EXPECT_TRUE(Bones.Contains(Hair2));
		EXPECT_EQ(Bones.GetSkeletonIndex(HairTip), (int32)Hair2);
		EXPECT_EQ(Bones.GetCompactPoseIndexFromSkeletonIndex(Hair1).GetInt(), 8);
		EXPECT_TRUE(Bones.BoneIsChildOf(HairTip, FCompactPoseBoneIndex(Pelvis)));
		EXPECT_FALSE(Bones.BoneIsChildOf(HairTip, FCompactPoseBoneIndex(ThighL)));
	}

	TEST(BoneContainer, PoseIndexByNameIgnoresCaseAndRequiredness)
	{
		USkeletalMesh* Mesh = MakeMesh();
		TArray<FBoneIndexType> Lod1;
		Mesh->HostGetRequiredBones(1, Lod1);
		FBoneContainer Bones;
		Bones.InitializeTo(Lod1, *Mesh);

		struct FCase
		{
			const TCHAR* Name;
			int32 Expected;
		};
		const FCase Cases[] = {
			{ TEXT("HAIR_00_01"), Hair1 },
			{ TEXT("Pelvis"), Pelvis },
			{ TEXT("hair_00_02"), Hair2 },
			// Not required at this LOD, but still in the reference skeleton.
			{ TEXT("UpperArm_L"), UpperArmL },
			{ TEXT("hair_00_03"), INDEX_NONE },
			{ TEXT("None"), INDEX_NONE },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(Bones.GetPoseBoneIndexForBoneName(FName(Case.Name)), Case.Expected) << FString(Case.Name);
		}
	}

	TEST(BoneContainer, RequiredListIsSortedAndCompletedWithParents)
	{
		FReferenceSkeleton RefSkeleton;
		BuildReferenceSkeleton(RefSkeleton);
		// Unsorted, duplicated, out of range, and missing the hair tip's ancestors.
		const TArray<FBoneIndexType> Messy = { Hair2, CalfR, CalfR, 500 };
		const FBoneContainer Bones(RefSkeleton, Messy);
		const TArray<FBoneIndexType> Expected = { Root, Pelvis, Spine, Head, ThighR, CalfR, Hair1, Hair2 };
		EXPECT_EQ(Bones.GetBoneIndicesArray(), Expected);
		EXPECT_EQ(Bones.GetParentBoneIndex(FCompactPoseBoneIndex(5)).GetInt(), 4);
	}

	TEST(ReferenceSkeleton, ModifierRefusesBonesThatWouldBreakTheHierarchy)
	{
		FReferenceSkeleton RefSkeleton;
		BuildReferenceSkeleton(RefSkeleton);
		{
			FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
			Modifier.Add(FMeshBoneInfo(TEXT("PELVIS"), TEXT("PELVIS"), Root), FTransform::Identity);
			Modifier.Add(FMeshBoneInfo(TEXT("orphan"), TEXT("orphan"), 40), FTransform::Identity);
			Modifier.Add(FMeshBoneInfo(TEXT("second_root"), TEXT("second_root"), INDEX_NONE), FTransform::Identity);
			Modifier.Add(FMeshBoneInfo(NAME_None, TEXT(""), Root), FTransform::Identity);
			Modifier.Add(FMeshBoneInfo(TEXT("hair_00_03"), TEXT("hair_00_03"), Hair2), FTransform(FVector(0, 0, -12)));
		}
		EXPECT_EQ(RefSkeleton.GetNum(), (int32)NumBones + 1);
		EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("Hair_00_03")), (int32)NumBones);
		EXPECT_EQ(RefSkeleton.GetParentIndex(NumBones), (int32)Hair2);
		EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("orphan")), INDEX_NONE);
	}
}
