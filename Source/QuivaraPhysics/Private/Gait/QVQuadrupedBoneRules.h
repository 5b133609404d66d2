// Which special rule of the four-legged bone pass each bone takes (pelvis, spine, neck) and its place in its chain,
// worked out once per rig build so that the per-frame pass does no chain searches. Core only.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** The fixed rules of the bone pass, in the order they take precedence; ears, head and tail are decided per frame. */
	enum EQuadrupedBoneRule : uint8
	{
		BoneRuleOther = 0,
		BoneRulePelvis = 1,
		BoneRuleSpine01 = 2,
		BoneRuleSpine02 = 3,
		BoneRuleNeck = 4,

		/** Mask of the rule in a rule byte. */
		BoneRuleMask = 0x7f,

		/**
		 * Flag on a rule byte: nothing reads the bone's frame (a bone left out of the output, such as a hair bone, with
		 * no bone below it that is posed from it). The bone pass then only marks it done.
		 */
		BoneFrameUnread = 0x80,
	};

	/**
	 * Per bone of the rig: its fixed rule (with BoneFrameUnread), and its chain position: the place in the neck chain for a neck bone, the
	 * place in the tail chain (INDEX_NONE when none) for a bone of no fixed rule. A bone listed twice in a chain takes
	 * its first place, as a search from the root end would.
	 */
	void BuildQuadrupedBoneRules(const FQuadrupedSolver& Rig, TArray<uint8>& OutRules, TArray<int32>& OutChainIndices);

	/**
	 * The evaluation's passes over Rules (BuildQuadrupedBoneRules): the body pass takes every bone that is not leg-solved
	 * and whose parent it has done; the legs do their five bones; the completion poses every bone not yet done under
	 * a done parent; the output takes every done bone that is not left alone.
	 */
	void BuildQuadrupedBoneOrder(const FQuadrupedSolver& Rig, const TArray<uint8>& Rules, FQuadrupedBoneOrder& OutOrder);

	/**
	 * Whether nothing but the output reads the posed frames of a leg's thigh, leg, foot and toes: every bone hanging
	 * from one of them is the leg's own next bone or a bone whose frame nothing reads (Rules' BoneFrameUnread).
	 */
	bool QuadrupedLegFramesOutputOnly(const FQuadrupedSolver& Rig, const TArray<uint8>& Rules, int32 LegIndex);

	/**
	 * Whether the body pass leaves a leg's thigh_b posed as the leg solve would pose it before its swing: posed in the
	 * pass (Order's BodyBones) under a parent, with no turn of its own (no fixed rule, no chain place, not the head or an
	 * ear), under a parent that no leg solve moves, and not a bone of another leg. The solve then starts from that frame.
	 */
	bool QuadrupedThighBPosedByBodyPass(const FQuadrupedSolver& Rig, const TArray<uint8>& Rules, const TArray<int32>& ChainIndices,
		const FQuadrupedBoneOrder& Order, int32 LegIndex);
}
