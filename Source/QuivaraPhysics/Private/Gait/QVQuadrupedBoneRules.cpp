#include "Gait/QVQuadrupedBoneRules.h"

#include "Gait/QVGaitConstants.h"

namespace QVGait
{
	void BuildQuadrupedBoneRules(const FQuadrupedSolver& Rig, TArray<uint8>& OutRules, TArray<int32>& OutChainIndices)
	{
		const int32 BoneCount = Rig.BoneNames.Num();
		OutRules.Init(BoneRuleOther, BoneCount);
		OutChainIndices.Init(INDEX_NONE, BoneCount);
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 NeckIndex = Rig.NeckChain.Find(Bone);
			if (Bone == Rig.PelvisBone)
			{
				OutRules[Bone] = BoneRulePelvis;
			}
			else if (Bone == Rig.Spine01Bone)
			{
				OutRules[Bone] = BoneRuleSpine01;
			}
			else if (Bone == Rig.Spine02Bone)
			{
				OutRules[Bone] = BoneRuleSpine02;
			}
			else if (NeckIndex != INDEX_NONE)
			{
				OutRules[Bone] = BoneRuleNeck;
				OutChainIndices[Bone] = NeckIndex;
			}
			else
			{
				OutChainIndices[Bone] = Rig.TailChain.Find(Bone);
			}
		}

		// A frame is read when the bone is written out, when a leg swings from it (the parent of thigh_b) and when a
		// bone that is read is posed from it. Parents come before their children.
		TArray<bool> Read;
		Read.Init(false, BoneCount);
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			Read[Bone] = !Rig.BoneFlags.IsValidIndex(Bone) || Rig.BoneFlags[Bone] != EGaitBoneFlag::LeftAlone;
		}
		for (const FQuadrupedLeg& Leg : Rig.Legs)
		{
			if (Rig.BoneParents.IsValidIndex(Leg.ThighBBone) && Read.IsValidIndex(Rig.BoneParents[Leg.ThighBBone]))
			{
				Read[Rig.BoneParents[Leg.ThighBBone]] = true;
			}
		}
		for (int32 Bone = BoneCount - 1; Bone >= 0; --Bone)
		{
			const int32 Parent = Rig.BoneParents.IsValidIndex(Bone) ? Rig.BoneParents[Bone] : INDEX_NONE;
			if (Read[Bone] && Read.IsValidIndex(Parent))
			{
				Read[Parent] = true;
			}
		}
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			if (!Read[Bone])
			{
				OutRules[Bone] |= BoneFrameUnread;
			}
		}
	}

	void BuildQuadrupedBoneOrder(const FQuadrupedSolver& Rig, const TArray<uint8>& Rules, FQuadrupedBoneOrder& OutOrder)
	{
		const int32 BoneCount = Rig.BoneNames.Num();
		OutOrder.BodyBones.Reset();
		OutOrder.CompletedBones.Reset();
		OutOrder.OutputBones.Reset();
		TArray<bool> Done;
		Done.Init(false, BoneCount);
		const auto Flag = [&Rig](int32 Bone) { return Rig.BoneFlags.IsValidIndex(Bone) ? Rig.BoneFlags[Bone] : EGaitBoneFlag::Ordinary; };
		const auto Parent = [&Rig](int32 Bone) { return Rig.BoneParents.IsValidIndex(Bone) ? Rig.BoneParents[Bone] : INDEX_NONE; };
		const auto Unread = [&Rules](int32 Bone) { return Rules.IsValidIndex(Bone) && (Rules[Bone] & BoneFrameUnread) != 0; };
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 P = Parent(Bone);
			if (Flag(Bone) == EGaitBoneFlag::LegSolved || (P != INDEX_NONE && !(Done.IsValidIndex(P) && Done[P])))
			{
				continue;
			}
			if (!Unread(Bone))
			{
				OutOrder.BodyBones.Add(Bone);
			}
			Done[Bone] = true;
		}
		OutOrder.DoneAfterBody = Done;
		for (const FQuadrupedLeg& Leg : Rig.Legs)
		{
			if (!Done.IsValidIndex(Leg.ThighBBone))
			{
				continue;
			}
			for (const int32 Bone : { Leg.ThighBBone, Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone })
			{
				if (Done.IsValidIndex(Bone))
				{
					Done[Bone] = true;
				}
			}
		}
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 P = Parent(Bone);
			if (!Done[Bone] && P != INDEX_NONE && Done.IsValidIndex(P) && Done[P])
			{
				if (!Unread(Bone))
				{
					OutOrder.CompletedBones.Add(Bone);
				}
				Done[Bone] = true;
			}
		}
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			if (Flag(Bone) != EGaitBoneFlag::LeftAlone && Done[Bone])
			{
				OutOrder.OutputBones.Add(Bone);
			}
		}
	}

	bool QuadrupedLegFramesOutputOnly(const FQuadrupedSolver& Rig, const TArray<uint8>& Rules, int32 LegIndex)
	{
		if (LegIndex < 0 || LegIndex >= static_cast<int32>(UE_ARRAY_COUNT(Rig.Legs)))
		{
			return false;
		}
		const FQuadrupedLeg& Leg = Rig.Legs[LegIndex];
		const int32 Chain[4] = { Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone };
		for (int32 Bone = 0; Bone < Rig.BoneParents.Num(); ++Bone)
		{
			const int32 Parent = Rig.BoneParents[Bone];
			if (Parent == INDEX_NONE || (Rules.IsValidIndex(Bone) && (Rules[Bone] & BoneFrameUnread) != 0))
			{
				continue;
			}
			for (int32 Index = 0; Index < 4; ++Index)
			{
				const bool bNextOfChain = Index < 3 && Bone == Chain[Index + 1];
				if (Parent == Chain[Index] && !bNextOfChain)
				{
					return false;
				}
			}
		}
		return true;
	}

	bool QuadrupedThighBPosedByBodyPass(const FQuadrupedSolver& Rig, const TArray<uint8>& Rules, const TArray<int32>& ChainIndices,
		const FQuadrupedBoneOrder& Order, int32 LegIndex)
	{
		if (LegIndex < 0 || LegIndex >= static_cast<int32>(UE_ARRAY_COUNT(Rig.Legs)))
		{
			return false;
		}
		const int32 ThighB = Rig.Legs[LegIndex].ThighBBone;
		if (!Rules.IsValidIndex(ThighB) || !ChainIndices.IsValidIndex(ThighB) || !Rig.BoneParents.IsValidIndex(ThighB) || !Rig.BoneNames.IsValidIndex(ThighB))
		{
			return false;
		}
		const int32 Parent = Rig.BoneParents[ThighB];
		const FName Name = Rig.BoneNames[ThighB];
		if (Parent == INDEX_NONE || Rules[ThighB] != BoneRuleOther || ChainIndices[ThighB] != INDEX_NONE || !Order.BodyBones.Contains(ThighB)
			|| Name == FName(HeadName) || Name == FName(EarLeftName) || Name == FName(EarRightName))
		{
			return false;
		}
		for (int32 Other = 0; Other < static_cast<int32>(UE_ARRAY_COUNT(Rig.Legs)); ++Other)
		{
			const FQuadrupedLeg& Leg = Rig.Legs[Other];
			for (const int32 Bone : { Leg.ThighBBone, Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone })
			{
				if (Bone == Parent || (Other != LegIndex && Bone == ThighB))
				{
					return false;
				}
			}
		}
		return true;
	}
}
