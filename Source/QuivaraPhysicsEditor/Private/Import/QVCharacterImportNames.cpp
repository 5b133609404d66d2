// The two small helpers of the character import: package path to object path, and the bone-name
// test that decides whether a character gets a physics Animation Blueprint without a preset.
#include "Import/QVCharacterImport.h"

#include "Animation/Skeleton.h"
#include "Misc/Paths.h"
#include "ReferenceSkeleton.h"

namespace
{
	/** Kinds whose chains the physics node simulates out of the box: hair and cloth, then body jiggle. */
	const TCHAR* const SimulatedKinds[] = {
		TEXT("hair"), TEXT("skirt"), TEXT("cape"), TEXT("breast"), TEXT("bust"), TEXT("glute"), TEXT("core") };

	bool IsSimulatedBoneName(const FString& BoneName)
	{
		TArray<FString> Parts;
		BoneName.ParseIntoArray(Parts, TEXT("_"), true);
		if (Parts.Num() != 3 || !Parts[1].IsNumeric() || !Parts[2].IsNumeric())
		{
			return false;
		}
		for (const TCHAR* Kind : SimulatedKinds)
		{
			if (Parts[0].Equals(Kind, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}
}

FString ToObjectPath(const FString& Path)
{
	if (Path.Contains(TEXT(".")))
	{
		return Path;
	}
	return Path + TEXT(".") + FPaths::GetBaseFilename(Path);
}

bool HasSimulatedBones(const FReferenceSkeleton& RefSkeleton)
{
	for (const FMeshBoneInfo& Bone : RefSkeleton.GetRefBoneInfo())
	{
		if (IsSimulatedBoneName(Bone.Name.ToString()))
		{
			return true;
		}
	}
	return false;
}

bool HasSimulatedBones(USkeleton* Skeleton)
{
	return Skeleton && HasSimulatedBones(Skeleton->GetReferenceSkeleton());
}
