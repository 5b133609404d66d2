/*
 * Looks up and edits the data a retargeter holds: a pose's rotation offsets per bone, the IK Rig
 * of each side and the chain maps keyed by target chain. The const lookups forward to the
 * writeable ones, so both follow the same rule. Searches are linear and the first match wins.
 */
#include "Retargeter/IKRetargeter.h"

#include "Rig/IKRigDefinition.h"

FQuat FIKRetargetPose::GetDeltaRotationForBone(const FName BoneName) const
{
	for (const FIKRetargetPoseBoneOffset& Offset : BoneRotationOffsets)
	{
		if (Offset.BoneName == BoneName)
		{
			return Offset.Rotation;
		}
	}
	// Identity leaves a rotation unchanged when multiplied in, so callers need not treat a bone
	// without an offset specially.
	return FQuat::Identity;
}

void FIKRetargetPose::SetDeltaRotationForBone(FName BoneName, const FQuat& RotationDelta)
{
	for (FIKRetargetPoseBoneOffset& Offset : BoneRotationOffsets)
	{
		if (Offset.BoneName == BoneName)
		{
			Offset.Rotation = RotationDelta;
			return;
		}
	}
	// Reached only when the bone has no entry; a second one would be hidden from the getter, which
	// stops at the first.
	FIKRetargetPoseBoneOffset& Added = BoneRotationOffsets.AddDefaulted_GetRef();
	Added.BoneName = BoneName;
	Added.Rotation = RotationDelta;
}

UIKRetargeter::UIKRetargeter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

const UIKRigDefinition* UIKRetargeter::GetIKRig(const ERetargetSourceOrTarget SourceOrTarget) const
{
	return GetIKRigWriteable(SourceOrTarget);
}

UIKRigDefinition* UIKRetargeter::GetIKRigWriteable(const ERetargetSourceOrTarget SourceOrTarget) const
{
	return SourceOrTarget == ERetargetSourceOrTarget::Source ? SourceIKRigAsset.Get() : TargetIKRigAsset.Get();
}

const FRetargetChainMap* UIKRetargeter::GetChainMapByName(const FName& TargetChainName) const
{
	return const_cast<UIKRetargeter*>(this)->HostGetChainMapByNameWriteable(TargetChainName);
}

FRetargetChainMap* UIKRetargeter::HostGetChainMapByNameWriteable(const FName& TargetChainName)
{
	for (FRetargetChainMap& Map : ChainSettings)
	{
		if (Map.TargetChain == TargetChainName)
		{
			// Points into ChainSettings, so it should not be held while maps are added or removed.
			return &Map;
		}
	}
	return nullptr;
}

void UIKRetargeter::HostSetIKRig(const ERetargetSourceOrTarget SourceOrTarget, UIKRigDefinition* Rig)
{
	if (SourceOrTarget == ERetargetSourceOrTarget::Source)
	{
		SourceIKRigAsset = Rig;
	}
	else
	{
		TargetIKRigAsset = Rig;
	}
}
