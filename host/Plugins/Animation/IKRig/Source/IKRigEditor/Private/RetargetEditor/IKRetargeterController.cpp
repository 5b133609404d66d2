/*
 * Edits a retargeter asset through one shared controller per asset. GetController finds or creates
 * that controller, and its methods fetch the asset anew on each call, falling back to a default or
 * doing nothing when it is gone. Edits mark the asset as changed before writing to it. SetIKRig
 * builds the list of chain mappings, which AutoMapChains and the chain settings methods then work
 * on, so a target rig has to be assigned before they have entries to act on.
 */
#include "RetargetEditor/IKRetargeterController.h"

#include "HostOnly/IKRigEditorSeams.h"
#include "Rig/IKRigDefinition.h"
#include "UObject/Package.h"

namespace
{
	// Keyed by raw address. The map does not keep its controllers alive by itself; GetController
	// roots them for that.
	TMap<const UIKRetargeter*, UIKRetargeterController*>& RetargeterControllers()
	{
		static TMap<const UIKRetargeter*, UIKRetargeterController*> Controllers;
		return Controllers;
	}

	void MarkChanged(UIKRetargeter* Retargeter)
	{
		// Modify records the state for undo, so this has to run before the change is made.
		Retargeter->Modify();
		Retargeter->MarkPackageDirty();
	}
}

UIKRetargeterController::UIKRetargeterController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UIKRetargeterController* UIKRetargeterController::GetController(const UIKRetargeter* InRetargeterAsset)
{
	if (InRetargeterAsset == nullptr || UE::IKRigEditor::Host::GetSeams().bNoRetargeterController)
	{
		return nullptr;
	}
	UIKRetargeterController** Found = RetargeterControllers().Find(InRetargeterAsset);
	// The stored asset is compared again because the key is only an address, which a new
	// retargeter may reuse after the old one is destroyed. A stale entry is overwritten below.
	if (Found && (*Found)->Asset.Get() == InRetargeterAsset)
	{
		return *Found;
	}
	UIKRetargeterController* Controller = NewObject<UIKRetargeterController>(GetTransientPackage());
	// Rooting keeps the garbage collector from destroying a controller that only the static map
	// refers to.
	Controller->AddToRoot();
	Controller->Asset = const_cast<UIKRetargeter*>(InRetargeterAsset);
	RetargeterControllers().Add(InRetargeterAsset, Controller);
	return Controller;
}

UIKRetargeter* UIKRetargeterController::GetAsset() const
{
	return Asset.Get();
}

void UIKRetargeterController::SetIKRig(const ERetargetSourceOrTarget SourceOrTarget, UIKRigDefinition* IKRig) const
{
	UIKRetargeter* Retargeter = GetAsset();
	if (Retargeter == nullptr)
	{
		return;
	}
	MarkChanged(Retargeter);
	Retargeter->HostSetIKRig(SourceOrTarget, IKRig);
	TArray<FRetargetChainMap>& Maps = Retargeter->HostGetAllChainSettingsWriteable();
	if (SourceOrTarget == ERetargetSourceOrTarget::Target)
	{
		// One mapping per target chain, in the rig's order; known chains keep what they had.
		TArray<FRetargetChainMap> NewMaps;
		if (IKRig)
		{
			for (const FBoneChain& Chain : IKRig->GetRetargetChains())
			{
				// Old points into the present list, which stays untouched until NewMaps is
				// complete. If the old list had Arm and Leg and the new rig has Arm and Tail, Arm
				// keeps its source chain and settings, Tail starts with defaults and Leg is
				// dropped.
				const FRetargetChainMap* Old = Retargeter->GetChainMapByName(Chain.ChainName);
				FRetargetChainMap& Map = NewMaps.Add_GetRef(Old ? *Old : FRetargetChainMap());
				Map.TargetChain = Chain.ChainName;
			}
		}
		// A null target rig leaves NewMaps empty, so all mappings are removed.
		Maps = MoveTemp(NewMaps);
		// The offsets are stored by bone name for the previous rig, so the pose of the side that
		// changed starts over; the other side keeps its own.
		Retargeter->HostGetCurrentRetargetPoseWriteable(ERetargetSourceOrTarget::Target).ResetPose();
	}
	else
	{
		Retargeter->HostGetCurrentRetargetPoseWriteable(ERetargetSourceOrTarget::Source).ResetPose();
	}
	// Read after HostSetIKRig so that a new source rig is the one checked. Mappings to chains it
	// lacks fall back to None, while their settings stay.
	const UIKRigDefinition* Source = Retargeter->GetIKRig(ERetargetSourceOrTarget::Source);
	for (FRetargetChainMap& Map : Maps)
	{
		if (Source == nullptr || Source->GetRetargetChainByName(Map.SourceChain) == nullptr)
		{
			Map.SourceChain = NAME_None;
		}
	}
}

const UIKRigDefinition* UIKRetargeterController::GetIKRig(const ERetargetSourceOrTarget SourceOrTarget) const
{
	const UIKRetargeter* Retargeter = GetAsset();
	return Retargeter ? Retargeter->GetIKRig(SourceOrTarget) : nullptr;
}

void UIKRetargeterController::AutoMapChains(const EAutoMapChainType AutoMapType, const bool bForceRemap) const
{
	UIKRetargeter* Retargeter = GetAsset();
	if (Retargeter == nullptr)
	{
		return;
	}
	MarkChanged(Retargeter);
	const UIKRigDefinition* Source = Retargeter->GetIKRig(ERetargetSourceOrTarget::Source);
	for (FRetargetChainMap& Map : Retargeter->HostGetAllChainSettingsWriteable())
	{
		if (AutoMapType == EAutoMapChainType::Clear)
		{
			Map.SourceChain = NAME_None;
			continue;
		}
		// Without bForceRemap, an existing mapping is kept. With it, a mapping is replaced even
		// when no match is found, which leaves the chain unmapped.
		if (!bForceRemap && Map.SourceChain != NAME_None)
		{
			continue;
		}
		// A match is the source chain bearing the target chain's own name; without a source rig
		// there is none.
		const FBoneChain* Match = Source ? Source->GetRetargetChainByName(Map.TargetChain) : nullptr;
		Map.SourceChain = Match ? Match->ChainName : NAME_None;
	}
}

FName UIKRetargeterController::GetSourceChain(const FName& TargetChainName) const
{
	const UIKRetargeter* Retargeter = GetAsset();
	const FRetargetChainMap* Map = Retargeter ? Retargeter->GetChainMapByName(TargetChainName) : nullptr;
	return Map ? Map->SourceChain : NAME_None;
}

FTargetChainSettings UIKRetargeterController::GetRetargetChainSettings(const FName& TargetChainName) const
{
	const UIKRetargeter* Retargeter = GetAsset();
	const FRetargetChainMap* Map = Retargeter ? Retargeter->GetChainMapByName(TargetChainName) : nullptr;
	return Map ? Map->Settings : FTargetChainSettings();
}

bool UIKRetargeterController::SetRetargetChainSettings(const FName& TargetChainName, const FTargetChainSettings& Settings) const
{
	UIKRetargeter* Retargeter = GetAsset();
	FRetargetChainMap* Map = Retargeter ? Retargeter->HostGetChainMapByNameWriteable(TargetChainName) : nullptr;
	// An unknown chain returns false before anything is marked as changed.
	if (Map == nullptr)
	{
		return false;
	}
	MarkChanged(Retargeter);
	Map->Settings = Settings;
	return true;
}

void UIKRetargeterController::SetRotationOffsetForRetargetPoseBone(const FName& BoneName, const FQuat& RotationOffset, const ERetargetSourceOrTarget SkeletonMode) const
{
	UIKRetargeter* Retargeter = GetAsset();
	if (Retargeter == nullptr)
	{
		return;
	}
	MarkChanged(Retargeter);
	Retargeter->HostGetCurrentRetargetPoseWriteable(SkeletonMode).SetDeltaRotationForBone(BoneName, RotationOffset);
}

FQuat UIKRetargeterController::GetRotationOffsetForRetargetPoseBone(const FName& BoneName, const ERetargetSourceOrTarget SkeletonMode) const
{
	const UIKRetargeter* Retargeter = GetAsset();
	return Retargeter ? Retargeter->GetCurrentRetargetPose(SkeletonMode).GetDeltaRotationForBone(BoneName) : FQuat::Identity;
}
