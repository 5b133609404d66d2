#include "Import/QVAnimalPlacement.h"

#include "Import/QVAnimalImport.h"

#include "ReferenceSkeleton.h"

namespace
{
	const TCHAR* const ToeBones[] = { TEXT("toes_fore_l"), TEXT("toes_fore_r"), TEXT("toes_hind_l"), TEXT("toes_hind_r") };

	/** Lowest Z of the toes and of every leg bone there is; 0 when the rig has none. */
	double FindGround(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& ComponentSpaceRefPose)
	{
		bool bFound = false;
		double Ground = 0.0;
		auto Consider = [&](int32 Index)
		{
			if (Index == INDEX_NONE || !ComponentSpaceRefPose.IsValidIndex(Index))
			{
				return;
			}
			const double Z = ComponentSpaceRefPose[Index].GetTranslation().Z;
			Ground = bFound ? FMath::Min(Ground, Z) : Z;
			bFound = true;
		};
		for (const TCHAR* Toe : ToeBones)
		{
			Consider(RefSkeleton.FindBoneIndex(FName(Toe)));
		}
		for (int32 Index = 0; Index < RefSkeleton.GetNum(); ++Index)
		{
			if (RefSkeleton.GetBoneName(Index).ToString().StartsWith(TEXT("leg_"), ESearchCase::IgnoreCase))
			{
				Consider(Index);
			}
		}
		return Ground;
	}
}

FQVAnimalPlacement ComputeAnimalPlacement(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& ComponentSpaceRefPose,
	const FBoxSphereBounds& Bounds, float Scale, float NaturalTopSpeed)
{
	const FVector Pelvis = FindRefPoseBoneLocation(RefSkeleton, ComponentSpaceRefPose, TEXT("pelvis"));
	const FVector Head = FindRefPoseBoneLocation(RefSkeleton, ComponentSpaceRefPose, TEXT("head"));
	const double Ground = FindGround(RefSkeleton, ComponentSpaceRefPose);

	FQVAnimalPlacement Placement;
	Placement.HipHeight = FMath::Max((Pelvis.Z - Ground) * Scale, 10.0);
	Placement.Bottom = FMath::Min(Bounds.Origin.Z - Bounds.BoxExtent.Z, Ground) * Scale;
	// Minus the heading of the head seen from the pelvis: the mesh turns so that the head leads.
	Placement.Yaw = FMath::Atan2(Head.Y - Pelvis.Y, Head.X - Pelvis.X) * (-57.29577951308232);
	Placement.CapsuleRadius = FMath::Max(FMath::Min(float(0.32 * Placement.HipHeight), 120.f), 15.f);
	Placement.CapsuleHalfHeight = FMath::Max(Placement.CapsuleRadius + 1.f, float(0.62 * Placement.HipHeight));
	Placement.TopSpeed = FMath::Max(NaturalTopSpeed, 60.f);
	return Placement;
}
