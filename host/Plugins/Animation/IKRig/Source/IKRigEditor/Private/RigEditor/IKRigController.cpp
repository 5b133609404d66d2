/*
 * Edits an IK Rig asset through one shared controller per rig. SetSkeletalMesh fills the rig's
 * skeleton, which SetRetargetRoot then consults, so the mesh has to be set before a root can be
 * named. Setters validate first and mark the rig as changed just before writing, so a refused call
 * leaves it untouched. The getters answer null, None or an empty list when the rig is gone.
 */
#include "RigEditor/IKRigController.h"

#include "Engine/SkeletalMesh.h"
#include "HostOnly/IKRigEditorSeams.h"
#include "Rig/IKRigDefinition.h"
#include "UObject/Package.h"

namespace
{
	TMap<const UIKRigDefinition*, UIKRigController*>& RigControllers()
	{
		static TMap<const UIKRigDefinition*, UIKRigController*> Controllers;
		return Controllers;
	}

	void MarkChanged(UIKRigDefinition* Rig)
	{
		// Called ahead of the edit, since Modify saves the current state for undo.
		Rig->Modify();
		Rig->MarkPackageDirty();
	}
}

UIKRigController::UIKRigController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UIKRigController* UIKRigController::GetController(const UIKRigDefinition* InIKRigDefinition)
{
	if (InIKRigDefinition == nullptr)
	{
		return nullptr;
	}
	// An entry whose rig is gone (its address reused) is replaced.
	UIKRigController** Found = RigControllers().Find(InIKRigDefinition);
	if (Found && (*Found)->Asset.Get() == InIKRigDefinition)
	{
		return *Found;
	}
	UIKRigController* Controller = NewObject<UIKRigController>(GetTransientPackage());
	// The static map is invisible to the garbage collector, so rooting is what keeps the
	// controller alive between calls.
	Controller->AddToRoot();
	Controller->Asset = const_cast<UIKRigDefinition*>(InIKRigDefinition);
	RigControllers().Add(InIKRigDefinition, Controller);
	return Controller;
}

UIKRigDefinition* UIKRigController::GetAsset() const
{
	return Asset.Get();
}

bool UIKRigController::SetSkeletalMesh(USkeletalMesh* SkeletalMesh, bool bTransact) const
{
	UIKRigDefinition* Rig = GetAsset();
	if (Rig == nullptr || SkeletalMesh == nullptr || UE::IKRigEditor::Host::GetSeams().bRigRefusesMesh)
	{
		return false;
	}
	MarkChanged(Rig);
	// Replaces the names, parents and reference pose only; the retarget root and chains stay as
	// they were, even if they name bones the new mesh lacks.
	Rig->GetSkeletonWriteable().SetInputSkeleton(SkeletalMesh->GetRefSkeleton());
	Rig->PreviewSkeletalMesh = SkeletalMesh;
	return true;
}

USkeletalMesh* UIKRigController::GetSkeletalMesh() const
{
	const UIKRigDefinition* Rig = GetAsset();
	return Rig ? Rig->GetPreviewMesh() : nullptr;
}

bool UIKRigController::SetRetargetRoot(const FName RootBoneName) const
{
	UIKRigDefinition* Rig = GetAsset();
	// None is accepted and clears the root; another name must exist in the rig's skeleton.
	if (Rig == nullptr || (RootBoneName != NAME_None && Rig->GetSkeleton().GetBoneIndexFromName(RootBoneName) == INDEX_NONE))
	{
		return false;
	}
	MarkChanged(Rig);
	Rig->HostGetRetargetDefinitionWriteable().RootBone = RootBoneName;
	return true;
}

FName UIKRigController::GetRetargetRoot() const
{
	const UIKRigDefinition* Rig = GetAsset();
	return Rig ? Rig->GetRetargetRoot() : NAME_None;
}

FName UIKRigController::AddRetargetChain(const FName ChainName, const FName StartBoneName, const FName EndBoneName, const FName GoalName) const
{
	UIKRigDefinition* Rig = GetAsset();
	if (Rig == nullptr || ChainName == NAME_None)
	{
		return NAME_None;
	}
	FRetargetDefinition& Definition = Rig->HostGetRetargetDefinitionWriteable();
	FName UniqueName = ChainName;
	// The suffix is added to the requested name, not to the last attempt: with Arm and Arm_1
	// taken, the result is Arm_2. Callers need the returned name, as it may differ from the one
	// they asked for.
	for (int32 Suffix = 1; Definition.GetBoneChainByName(UniqueName) != nullptr; ++Suffix)
	{
		UniqueName = FName(*FString::Printf(TEXT("%s_%d"), *ChainName.ToString(), Suffix));
	}
	MarkChanged(Rig);
	// The bone names are stored as given, without a lookup in the skeleton.
	FBoneChain& Chain = Definition.BoneChains.Emplace_GetRef(UniqueName, StartBoneName, EndBoneName);
	Chain.IKGoalName = GoalName;
	return UniqueName;
}

bool UIKRigController::RemoveRetargetChain(const FName ChainName) const
{
	UIKRigDefinition* Rig = GetAsset();
	if (Rig == nullptr)
	{
		return false;
	}
	TArray<FBoneChain>& Chains = Rig->HostGetRetargetDefinitionWriteable().BoneChains;
	for (int32 Index = 0; Index < Chains.Num(); ++Index)
	{
		if (Chains[Index].ChainName == ChainName)
		{
			MarkChanged(Rig);
			// Removal shifts later entries down, so the loop returns at once instead of going on
			// with its index.
			Chains.RemoveAt(Index);
			return true;
		}
	}
	return false;
}

const TArray<FBoneChain>& UIKRigController::GetRetargetChains() const
{
	// The method returns a reference, so the empty result needs an object that outlives the call.
	static const TArray<FBoneChain> None;
	const UIKRigDefinition* Rig = GetAsset();
	return Rig ? Rig->GetRetargetChains() : None;
}
