#include "DemoFeet.h"

#include "ReferenceSkeleton.h"

namespace
{
	const FColor LeftColors[] = { FColor(255, 196, 60, 255), FColor(255, 120, 50, 255), FColor(240, 70, 90, 255), FColor(250, 150, 200, 255) };
	const FColor RightColors[] = { FColor(90, 220, 255, 255), FColor(70, 140, 255, 255), FColor(150, 110, 255, 255), FColor(90, 230, 160, 255) };

	FTransform ComponentSpaceRefPose(const FReferenceSkeleton& Skeleton, int32 Bone)
	{
		FTransform Pose = FTransform::Identity;
		for (int32 At = Bone; At != INDEX_NONE; At = Skeleton.GetParentIndex(At))
		{
			Pose = Pose * Skeleton.GetRefBonePose()[At];
		}
		return Pose;
	}

	/** Walks up from the tip while the bones' names hold the leg's key; top first. */
	TArray<int32> LegBonesAbove(const FReferenceSkeleton& Skeleton, int32 Tip, const FString& Key)
	{
		TArray<int32> Bones;
		for (int32 At = Tip; At != INDEX_NONE && Skeleton.GetBoneName(At).ToString().Contains(Key); At = Skeleton.GetParentIndex(At))
		{
			Bones.Insert(At, 0);
		}
		return Bones;
	}

	TArray<FDemoFoot> FindHooves(const FReferenceSkeleton& Skeleton)
	{
		struct FHoof
		{
			const TCHAR* Key;
			const TCHAR* Name;
			const TCHAR* ShortName;
			FColor Color;
		};
		const FHoof Hooves[] = {
			{ TEXT("_hind_l"), TEXT("hind left"), TEXT("LH"), LeftColors[1] },
			{ TEXT("_fore_l"), TEXT("fore left"), TEXT("LF"), LeftColors[0] },
			{ TEXT("_fore_r"), TEXT("fore right"), TEXT("RF"), RightColors[0] },
			{ TEXT("_hind_r"), TEXT("hind right"), TEXT("RH"), RightColors[1] },
		};
		TArray<FDemoFoot> Feet;
		for (const FHoof& Hoof : Hooves)
		{
			const int32 Bone = Skeleton.FindBoneIndex(FName(FString(TEXT("toes")) + Hoof.Key));
			if (Bone == INDEX_NONE)
			{
				return {};
			}
			FDemoFoot& Foot = Feet.AddDefaulted_GetRef();
			Foot.Name = Hoof.Name;
			Foot.ShortName = Hoof.ShortName;
			Foot.Bone = Bone;
			Foot.LegBones = LegBonesAbove(Skeleton, Bone, Hoof.Key);
			Foot.Color = Hoof.Color;
		}
		return Feet;
	}

	TArray<FDemoFoot> FindLimbTips(const FReferenceSkeleton& Skeleton)
	{
		// Limb key ("l1") to the bone with the highest joint number.
		TMap<FString, TPair<int32, int32>> Tips;
		for (int32 Bone = 0; Bone < Skeleton.GetNum(); ++Bone)
		{
			TArray<FString> Parts;
			Skeleton.GetBoneName(Bone).ToString().ParseIntoArray(Parts, TEXT("_"), true);
			if (Parts.Num() != 3 || !Parts[0].Equals(TEXT("leg"), ESearchCase::IgnoreCase) || Parts[1].Len() < 2 || (Parts[1][0] != TEXT('l') && Parts[1][0] != TEXT('r'))
				|| !Parts[1].Mid(1).IsNumeric() || !Parts[2].IsNumeric())
			{
				continue;
			}
			const int32 Joint = FCString::Atoi(*Parts[2]);
			TPair<int32, int32>* Tip = Tips.Find(Parts[1]);
			if (Tip == nullptr || Joint > Tip->Key)
			{
				Tips.Add(Parts[1], TPair<int32, int32>(Joint, Bone));
			}
		}
		if (Tips.Num() < 2)
		{
			return {};
		}
		TArray<FString> Keys;
		Tips.GetKeys(Keys);
		Keys.Sort([](const FString& A, const FString& B)
		{
			if (A[0] != B[0])
			{
				return A[0] < B[0];
			}
			return FCString::Atoi(*A.Mid(1)) < FCString::Atoi(*B.Mid(1));
		});
		TArray<FDemoFoot> Feet;
		int32 Counts[2] = { 0, 0 };
		for (const FString& Key : Keys)
		{
			const bool bLeft = Key[0] == TEXT('l');
			const FString Pair = Key.Mid(1);
			FDemoFoot& Foot = Feet.AddDefaulted_GetRef();
			Foot.Name = FString::Printf(TEXT("%s %s"), bLeft ? TEXT("left") : TEXT("right"), *Pair);
			if (Pair == TEXT("1"))
			{
				Foot.Name += TEXT(" (front)");
			}
			Foot.ShortName = FString::Printf(TEXT("%s%s"), bLeft ? TEXT("L") : TEXT("R"), *Pair);
			Foot.Bone = Tips[Key].Value;
			Foot.LegBones = LegBonesAbove(Skeleton, Foot.Bone, FString::Printf(TEXT("leg_%s_"), *Key));
			const int32 Slot = Counts[bLeft ? 0 : 1]++ % 4;
			Foot.Color = bLeft ? LeftColors[Slot] : RightColors[Slot];
		}
		return Feet;
	}
}

namespace DemoFeet
{
	TArray<FDemoFoot> Find(const FReferenceSkeleton& Skeleton)
	{
		TArray<FDemoFoot> Feet = FindHooves(Skeleton);
		return Feet.Num() > 0 ? Feet : FindLimbTips(Skeleton);
	}

	double ReferenceHipHeight(const FReferenceSkeleton& Skeleton, const TArray<FDemoFoot>& Feet)
	{
		const int32 Pelvis = Skeleton.FindBoneIndex(TEXT("pelvis"));
		if (Pelvis == INDEX_NONE || Feet.Num() == 0)
		{
			return 0.0;
		}
		double FeetZ = 0.0;
		for (const FDemoFoot& Foot : Feet)
		{
			FeetZ += ComponentSpaceRefPose(Skeleton, Foot.Bone).GetTranslation().Z / Feet.Num();
		}
		return ComponentSpaceRefPose(Skeleton, Pelvis).GetTranslation().Z - FeetZ;
	}
}
