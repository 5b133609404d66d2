// Natural size of an imported animal and reference-pose bone lookups for placing it.
#include "Import/QVAnimalImport.h"

#include "Engine/SkeletalMesh.h"
#include "ReferenceSkeleton.h"

namespace
{
	// The size range one kind of animal may have, in cm, with the two words the report text uses
	// for it. Only sizes outside the range are pulled to its nearer end.
	struct FSizeClass
	{
		double MinCm;
		double MaxCm;
		const TCHAR* Noun;
		const TCHAR* Word;
	};

	const FSizeClass ManyLeggedClass = { 15.0, 150.0, TEXT("creature"), TEXT("across") };
	const FSizeClass HorseClass = { 140.0, 240.0, TEXT("horse"), TEXT("tall") };
	const FSizeClass OtherAnimalClass = { 30.0, 110.0, TEXT("animal"), TEXT("tall") };

	/** Scales within this fraction of 1 are left alone. */
	constexpr double ScaleTolerance = 0.02;

	/** leg_l1_01, leg_r3_02, ...: the limb naming of many-legged rigs (side letter in lower case only). */
	bool IsManyLeggedBoneName(const FString& Name)
	{
		// The length test comes first because characters 4 and 5 are read directly. The prefix
		// ignores case but the side letter does not: "LEG_l1_01" passes, "leg_L1_01" fails.
		return Name.Len() >= 7 && Name.StartsWith(TEXT("leg_"), ESearchCase::IgnoreCase)
			&& (Name[4] == TEXT('l') || Name[4] == TEXT('r')) && Name[5] >= TEXT('0') && Name[5] <= TEXT('9');
	}

	bool HasManyLeggedBones(const FReferenceSkeleton& RefSkeleton)
	{
		for (const FMeshBoneInfo& Bone : RefSkeleton.GetRefBoneInfo())
		{
			if (IsManyLeggedBoneName(Bone.Name.ToString()))
			{
				return true;
			}
		}
		return false;
	}
}

float NaturalSizeScale(USkeletalMesh* Mesh, const FString& Species, FString& OutText)
{
	OutText.Empty();
	if (!Mesh)
	{
		return 1.0f;
	}

	const FBoxSphereBounds Bounds = Mesh->GetImportedBounds();
	const FVector Size = Bounds.BoxExtent * 2.0;
	const bool bManyLegged = Species.Equals(TEXT("multileg"), ESearchCase::IgnoreCase) || HasManyLeggedBones(Mesh->GetRefSkeleton());
	const FSizeClass& Class = bManyLegged ? ManyLeggedClass
		: Species.Equals(TEXT("horse"), ESearchCase::IgnoreCase) ? HorseClass : OtherAnimalClass;
	// Many-legged bodies are judged by their wider horizontal side, the others by height.
	const double Measured = bManyLegged ? FMath::Max(Size.X, Size.Y) : Size.Z;

	// Written as a negated comparison so that a NaN size is also turned away, along with flat or
	// empty bounds that would blow up the division below.
	if (!(Measured >= 0.001))
	{
		return 1.0f;
	}
	// A size within the range is its own target, so S is 1. A horse mesh 1.8 cm high gets target
	// 140 and S of about 77.8.
	const double Target = FMath::Max(FMath::Min(Measured, Class.MaxCm), Class.MinCm);
	const double S = Target / Measured;
	// A horse of 243 cm gives 240 / 243 = 0.988 and keeps its size, with OutText left empty; one
	// of 250 cm gives 0.96 and is scaled.
	if (FMath::Abs(S - 1.0) < ScaleTolerance)
	{
		return 1.0f;
	}
	OutText = FString::Printf(TEXT("sized to a natural %s: %.2f m %s (the model was %.2f m; mesh scale %.3f)"),
		Class.Noun, Target * 0.01, Class.Word, Measured * 0.01, S);
	return static_cast<float>(S);
}

FVector FindRefPoseBoneLocation(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& ComponentSpaceRefPose,
	const TCHAR* BoneName)
{
	const int32 Index = RefSkeleton.FindBoneIndex(FName(BoneName));
	// A missing bone and a bone at the origin both give the zero vector, so a caller cannot tell
	// them apart by the result.
	if (Index == INDEX_NONE || !ComponentSpaceRefPose.IsValidIndex(Index))
	{
		return FVector::ZeroVector;
	}
	return ComponentSpaceRefPose[Index].GetTranslation();
}
