// The import's naming helpers: object paths from package paths, and which bone names make a
// character need the physics node.
#include "Import/QVCharacterImport.h"

#include "Animation/Skeleton.h"
#include "HostOnly/StringConversion.h"
#include "ReferenceSkeleton.h"

#include <gtest/gtest.h>

namespace
{
	TEST(ImportNames, ObjectPathFromPackagePath)
	{
		// A path without a dot gets its last part repeated as the object name. A path that already
		// has a dot stays as it is, even when the name after the dot differs from the package
		// name.
		const struct
		{
			const TCHAR* In;
			const TCHAR* Out;
		} Cases[] = {
			{ TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin"), TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin.SK_Mannequin") },
			{ TEXT("/Game/A/B"), TEXT("/Game/A/B.B") },
			{ TEXT("/Game/A/B.B"), TEXT("/Game/A/B.B") },
			{ TEXT("/Game/A/B.Other"), TEXT("/Game/A/B.Other") },
			{ TEXT("/Game/Quivara/BP_Fox_ThirdPerson"), TEXT("/Game/Quivara/BP_Fox_ThirdPerson.BP_Fox_ThirdPerson") },
		};
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(ToObjectPath(Case.In), FString(Case.Out)) << FString(Case.In);
		}
	}

	USkeleton* MakeSkeleton(const TArray<const TCHAR*>& BoneNames)
	{
		USkeleton* Skeleton = NewObject<USkeleton>();
		// The getter returns a const reference, and the modifier needs to write to that very
		// skeleton.
		FReferenceSkeleton& RefSkeleton = const_cast<FReferenceSkeleton&>(Skeleton->GetReferenceSkeleton());
		FReferenceSkeletonModifier Modifier(RefSkeleton, Skeleton);
		for (int32 i = 0; i < BoneNames.Num(); i++)
		{
			// Builds a single chain in which each bone hangs from the one before. The first gets
			// parent -1, which is INDEX_NONE and marks the root.
			Modifier.Add(FMeshBoneInfo(FName(BoneNames[i]), BoneNames[i], i - 1), FTransform::Identity);
		}
		return Skeleton;
	}

	TEST(ImportNames, SimulatedBonesByName)
	{
		// The names that count have a known kind, one or more underscores, a number, an underscore
		// and a final number, in upper or lower case. So "breast_l_01" fails on the letter,
		// "hair_01" and "hair_01_02_03" on the count of numbers, and "tail_01_02" on the kind.
		const struct
		{
			const TCHAR* Bone;
			bool bSimulated;
		} Cases[] = {
			{ TEXT("hair_01_02"), true },
			{ TEXT("Hair_1_2"), true },
			{ TEXT("hair__01_02"), true },
			{ TEXT("SKIRT_00_01"), true },
			{ TEXT("cape_3_0"), true },
			{ TEXT("breast_l_01"), false },
			{ TEXT("breast_00_01"), true },
			{ TEXT("bust_0_0"), true },
			{ TEXT("glute_1_1"), true },
			{ TEXT("core_0_1"), true },
			{ TEXT("hair_01"), false },
			{ TEXT("hair_a_02"), false },
			{ TEXT("sleeve_01_02"), false },
			{ TEXT("hair_01_02_03"), false },
			{ TEXT("tail_01_02"), false },
		};
		for (const auto& Case : Cases)
		{
			USkeleton* Skeleton = MakeSkeleton({ TEXT("root"), TEXT("pelvis"), Case.Bone });
			EXPECT_EQ(HasSimulatedBones(Skeleton), Case.bSimulated) << FString(Case.Bone);
		}
		// A null skeleton counts as having no simulated bones. The cast gives the null pointer its
		// type.
		EXPECT_FALSE(HasSimulatedBones(static_cast<USkeleton*>(nullptr)));
	}
}
