// Natural size of an imported animal: the class chosen by species and bone names, the size
// range of each class and the sentence that tells the user what was done.
#include "Import/QVAnimalImport.h"

#include "Engine/SkeletalMesh.h"
#include "HostOnly/StringConversion.h"
#include "ReferenceSkeleton.h"

#include <gtest/gtest.h>

namespace
{
	/** A mesh whose imported bounds stand on the ground with the given full sizes (cm). */
	USkeletalMesh* MakeMesh(const FVector& Size, const TArray<const TCHAR*>& ExtraBones = {})
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
		FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
		Modifier.Add(FMeshBoneInfo(TEXT("root"), TEXT("root"), INDEX_NONE), FTransform::Identity);
		for (const TCHAR* Bone : ExtraBones)
		{
			// The extra bones all hang directly from the root, as the class is chosen by their
			// names.
			Modifier.Add(FMeshBoneInfo(FName(Bone), Bone, 0), FTransform::Identity);
		}
		// The centre sits at half the height, so the box starts at 0: a height of 310 gives a
		// centre and a half size of 155. The sphere radius is half the box diagonal.
		Mesh->SetImportedBounds(FBoxSphereBounds(FVector(0, 0, Size.Z * 0.5), Size * 0.5, (Size * 0.5).Size()));
		return Mesh;
	}

	TEST(NaturalSize, ClassesRangesAndSentence)
	{
		// Horses and other animals are measured by height, creatures by the longer of X and Y: 150
		// / 200 = 0.75 whichever axis is longer. A horse of 310 cm comes down to 240 and one of
		// 100 cm goes up to 140, while 139 cm is left alone, so a very small difference is not
		// corrected. Bones such as "leg_l1_01" with "leg_r1_01" outrank the species "horse", but
		// the single "leg_L1_01" does not make a creature. A height near zero keeps scale 1
		// instead of giving a huge factor.
		const struct
		{
			FVector Size;
			const TCHAR* Species;
			TArray<const TCHAR*> Bones;
			double Scale;
			const TCHAR* Text;
		} Cases[] = {
			{ FVector(300, 80, 310), TEXT("horse"), {}, 240.0 / 310.0,
				TEXT("sized to a natural horse: 2.40 m tall (the model was 3.10 m; mesh scale 0.774)") },
			{ FVector(300, 80, 200), TEXT("Horse"), {}, 1.0, TEXT("") },
			{ FVector(300, 80, 139), TEXT("HORSE"), {}, 1.0, TEXT("") },
			{ FVector(300, 80, 100), TEXT("horse"), {}, 1.4,
				TEXT("sized to a natural horse: 1.40 m tall (the model was 1.00 m; mesh scale 1.400)") },
			{ FVector(100, 40, 200), TEXT("pony"), {}, 110.0 / 200.0,
				TEXT("sized to a natural animal: 1.10 m tall (the model was 2.00 m; mesh scale 0.550)") },
			{ FVector(100, 40, 60), TEXT("dog"), {}, 1.0, TEXT("") },
			{ FVector(200, 120, 50), TEXT("multileg"), {}, 0.75,
				TEXT("sized to a natural creature: 1.50 m across (the model was 2.00 m; mesh scale 0.750)") },
			{ FVector(120, 200, 50), TEXT("horse"), { TEXT("leg_l1_01"), TEXT("leg_r1_01") }, 0.75,
				TEXT("sized to a natural creature: 1.50 m across (the model was 2.00 m; mesh scale 0.750)") },
			{ FVector(120, 200, 50), TEXT(""), { TEXT("leg_L1_01") }, 1.0, TEXT("") },
			{ FVector(10, 5, 0.0005), TEXT("dog"), {}, 1.0, TEXT("") },
		};
		for (const auto& Case : Cases)
		{
			// Starts with other text so that the rows expecting an empty sentence prove that the
			// function clears it when nothing is resized.
			FString Text = TEXT("left over");
			const float Scale = NaturalSizeScale(MakeMesh(Case.Size, Case.Bones), Case.Species, Text);
			EXPECT_NEAR(Scale, Case.Scale, 1e-6) << Case.Size.ToString() << " " << FString(Case.Species);
			EXPECT_EQ(Text, FString(Case.Text)) << Case.Size.ToString();
		}

		FString Text = TEXT("left over");
		// Without a mesh the scale is 1 and the text is cleared too, so a caller never shows an
		// old sentence.
		EXPECT_EQ(NaturalSizeScale(nullptr, TEXT("horse"), Text), 1.0f);
		EXPECT_TRUE(Text.IsEmpty());
	}

	TEST(NaturalSize, RefPoseBoneLocation)
	{
		FReferenceSkeleton RefSkeleton;
		{
			// The inner block ends the modifier before the skeleton is read. In Unreal its
			// destructor rebuilds the skeleton's final bone data.
			FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
			Modifier.Add(FMeshBoneInfo(TEXT("root"), TEXT("root"), INDEX_NONE), FTransform::Identity);
			Modifier.Add(FMeshBoneInfo(TEXT("pelvis"), TEXT("pelvis"), 0), FTransform(FVector(0, 0, 100)));
		}
		// The pelvis is at X = 5 here but at X = 0 in the skeleton's own pose, so the expected
		// result shows that the location is taken from this array, by bone index.
		const TArray<FTransform> ComponentSpace = { FTransform::Identity, FTransform(FVector(5, 0, 100)) };
		// The capital P is deliberate: bone names are FNames, which compare without regard to
		// case.
		EXPECT_EQ(FindRefPoseBoneLocation(RefSkeleton, ComponentSpace, TEXT("Pelvis")), FVector(5, 0, 100));
		// A bone that is not found gives the zero vector, which a caller cannot tell from a bone
		// at the origin.
		EXPECT_EQ(FindRefPoseBoneLocation(RefSkeleton, ComponentSpace, TEXT("head")), FVector::ZeroVector);
	}
}
