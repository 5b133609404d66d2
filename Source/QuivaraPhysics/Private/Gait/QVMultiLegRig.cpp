#include "Gait/QVMultiLegRig.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVMultiLegGait.h"
#include "Gait/QVRigBones.h"
#include "Gait/QVRigidFrame.h"
#include "Math/NumericLimits.h"

namespace QVGait
{
	namespace
	{
		// Shortest limb bone name: "leg_l1_01".
		constexpr int32 MinLimbNameLength = 9;

		// Limb numbers beyond this are clamped: names come from users' files.
		constexpr int64 MaxLimbNumber = 1000000;

		// The longest stance step is this share of the smallest horizontal limb extent.
		constexpr double ReachShare = 0.55;

		constexpr double MinHipHeight = 1.0;

		struct FLimbEntry
		{
			FString Key;
			TArray<FMultiLegJoint> Joints;
		};
	}

	int32 ParseLeadingInteger(const FString& Text)
	{
		const int32 Length = Text.Len();
		int32 Index = 0;
		bool bNegative = false;
		if (Index < Length && (Text[Index] == TCHAR('-') || Text[Index] == TCHAR('+')))
		{
			bNegative = Text[Index] == TCHAR('-');
			++Index;
		}
		int64 Value = 0;
		for (; Index < Length && Text[Index] >= TCHAR('0') && Text[Index] <= TCHAR('9'); ++Index)
		{
			Value = FMath::Min<int64>(Value * 10 + (Text[Index] - TCHAR('0')), MaxLimbNumber);
		}
		return static_cast<int32>(bNegative ? -Value : Value);
	}

	bool ParseLimbBoneName(const FString& Name, FString& OutKey, int32& OutJoint)
	{
		if (!Name.StartsWith(LimbPrefix, ESearchCase::IgnoreCase) || Name.Len() < MinLimbNameLength)
		{
			return false;
		}
		TArray<FString> Pieces;
		Name.ParseIntoArray(Pieces, TEXT("_"), true);
		if (Pieces.Num() != 3)
		{
			return false;
		}
		const FString& Key = Pieces[1];
		if (Key.Len() < 2 || (Key[0] != TCHAR('l') && Key[0] != TCHAR('r')) || !Key.RightChop(1).IsNumeric() || !Pieces[2].IsNumeric())
		{
			return false;
		}
		OutKey = Key;
		OutJoint = ParseLeadingInteger(Pieces[2]);
		return true;
	}

	void SortLimbKeys(TArray<FString>& Keys)
	{
		Keys.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	}

	void SortLimbJoints(TArray<FMultiLegJoint>& Joints)
	{
		Joints.Sort([](const FMultiLegJoint& A, const FMultiLegJoint& B) { return A.Joint != B.Joint ? A.Joint < B.Joint : A.Bone < B.Bone; });
	}

	bool BuildMultiLegRig(FMultiLegSolver& Solver, const TArray<FName>& Names, const TArray<int32>& Parents, const TArray<FTransform>& Pose)
	{
		Solver.BoneNames = Names;
		Solver.BoneParents = Parents;
		const int32 BoneCount = Names.Num();
		if (Parents.Num() != BoneCount || Pose.Num() != BoneCount)
		{
			return false;
		}
		NormaliseParents(Solver.BoneParents);

		TArray<FLimbEntry> Entries;
		FString Key;
		int32 Joint = 0;
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			if (!ParseLimbBoneName(Names[Bone].ToString(), Key, Joint))
			{
				continue;
			}
			FLimbEntry* Entry = Entries.FindByPredicate([&Key](const FLimbEntry& E) { return E.Key.Equals(Key, ESearchCase::IgnoreCase); });
			if (Entry == nullptr)
			{
				Entry = &Entries.AddDefaulted_GetRef();
				Entry->Key = Key;
			}
			Entry->Joints.Add(FMultiLegJoint{ Joint, Bone });
		}

		Solver.PelvisBone = FindBone(Names, FName(PelvisName));
		if (Solver.PelvisBone == INDEX_NONE || Entries.Num() < 2)
		{
			return false;
		}
		Solver.HeadBone = FindBone(Names, FName(HeadName));
		Solver.AbdomenBone = FindBone(Names, FName(AbdomenName));

		TArray<FString> Keys;
		for (const FLimbEntry& Entry : Entries)
		{
			Keys.Add(Entry.Key);
		}
		SortLimbKeys(Keys);
		TArray<const FLimbEntry*> Sorted;
		for (const FString& SortedKey : Keys)
		{
			Sorted.Add(Entries.FindByPredicate([&SortedKey](const FLimbEntry& E) { return E.Key.Equals(SortedKey, ESearchCase::IgnoreCase); }));
		}

		FVector TipCentre = FVector::ZeroVector;
		for (FLimbEntry& Entry : Entries)
		{
			SortLimbJoints(Entry.Joints);
		}
		for (const FLimbEntry* Entry : Sorted)
		{
			TipCentre += Pose[Entry->Joints.Last().Bone].GetTranslation();
		}
		TipCentre /= static_cast<double>(Sorted.Num());

		// Body frame: forward toward the head (or the component's X axis), up from the limb tips to the pelvis.
		const FVector P = Pose[Solver.PelvisBone].GetTranslation();
		const FVector H = Solver.HeadBone != INDEX_NONE ? Pose[Solver.HeadBone].GetTranslation() : P + FVector(1.0, 0.0, 0.0);
		const FVector ForwardGuess = SafeNormal(H - P);
		const FVector OverTips = P - TipCentre;
		FVector Up = SafeNormal(OverTips - FVector::DotProduct(OverTips, ForwardGuess) * ForwardGuess);
		if (Up.IsNearlyZero())
		{
			Up = FVector(0.0, 0.0, 1.0);
		}
		const FVector ToHead = H - P;
		const FVector Forward = SafeNormal(ToHead - FVector::DotProduct(ToHead, Up) * Up);
		const FVector Side = SafeNormal(FVector::CrossProduct(Up, Forward));
		Solver.BodyFrame = FrameFromColumns(Side, Up, Forward, P);

		ResetFrames(Solver.RigRefFrames, BoneCount);
		ResetFrames(Solver.LocalRefFrames, BoneCount);
		Solver.RefScales.SetNum(BoneCount);
		Solver.BoneFlags.Reset();
		Solver.BoneFlags.SetNumZeroed(BoneCount);
		const FRigidFrame InvBody = InverseFrame(Solver.BodyFrame);
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			Solver.RigRefFrames[Bone] = ComposeFrames(InvBody, FrameFromQuatTranslation(Pose[Bone]));
			Solver.RefScales[Bone] = Pose[Bone].GetScale3D();
		}
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 Parent = Solver.BoneParents[Bone];
			if (Parent != INDEX_NONE)
			{
				Solver.LocalRefFrames[Bone] = ComposeFrames(InverseFrame(Solver.RigRefFrames[Parent]), Solver.RigRefFrames[Bone]);
			}
		}

		Solver.Limbs.Reset();
		Solver.PairCount = 1;
		double LowestTip = TNumericLimits<double>::Max();
		double SmallestExtent = TNumericLimits<double>::Max();
		for (const FLimbEntry* Entry : Sorted)
		{
			FMultiLegLimb Limb;
			Limb.Side = Entry->Key[0] == TCHAR('l') ? 0 : 1;
			Limb.Pair = ParseLeadingInteger(Entry->Key.RightChop(1));
			Solver.PairCount = FMath::Max(Solver.PairCount, Limb.Pair);
			for (const FMultiLegJoint& LimbJoint : Entry->Joints)
			{
				Limb.Bones.Add(LimbJoint.Bone);
				Limb.RefPositions.Add(GetOrigin(Solver.RigRefFrames[LimbJoint.Bone]));
				Solver.BoneFlags[LimbJoint.Bone] = 1;
			}
			if (Limb.Bones.Num() < 2)
			{
				return false;
			}
			for (int32 Index = 1; Index < Limb.RefPositions.Num(); ++Index)
			{
				Limb.SegmentLengths.Add((Limb.RefPositions[Index] - Limb.RefPositions[Index - 1]).Size());
			}
			Limb.TipPosition = Limb.RefPositions.Last();
			const FVector& Root = Limb.RefPositions[0];
			const FVector& Tip = Limb.TipPosition;
			const double Extent = FMath::Sqrt((Tip.X - Root.X) * (Tip.X - Root.X) + (Tip.Z - Root.Z) * (Tip.Z - Root.Z));
			SmallestExtent = FMath::Min(SmallestExtent, Extent);
			LowestTip = FMath::Min(LowestTip, Tip.Y);
			Solver.Limbs.Add(MoveTemp(Limb));
		}
		Solver.HipHeight = FMath::Max(-LowestTip, MinHipHeight);
		Solver.Reach = ReachShare * SmallestExtent;

		const int32 LimbCount = Solver.Limbs.Num();
		Solver.LimbPhase.SetNumZeroed(LimbCount);
		Solver.LimbGround.Init(0.0, LimbCount);
		Solver.SmoothedLimbGround.Init(0.0, LimbCount);
		Solver.LimbLiftOffGround.Init(0.0, LimbCount);
		Solver.bLimbPlanted.Init(false, LimbCount);
		Solver.bLimbSwingStarted.Init(false, LimbCount);
		Solver.LimbPlantedFoot.Init(FVector::ZeroVector, LimbCount);
		Solver.LimbSwingStart.Init(FVector::ZeroVector, LimbCount);
		Solver.LimbFootTarget.Init(FVector::ZeroVector, LimbCount);

		// Each limb starts where the wave gait wants it at the start of a cycle.
		for (int32 Index = 0; Index < LimbCount; ++Index)
		{
			Solver.LimbPhase[Index] = MultiLegPhaseAtCycleStart(MultiLegWaveOffset(Solver, Solver.Limbs[Index]));
		}
		PrepareMultiLegLimbs(Solver);
		return true;
	}
}
