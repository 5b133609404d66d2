/*
 * Caches what depends only on the meshes and the retargeter, then uses it to turn each source pose
 * into a target pose. Initialize has to succeed first: it builds both retarget poses through the
 * local and global helpers, measures the root height ratio and resolves the mapped chains into
 * bone indices. RunRetargeter gathers global rotations and translations for the root and the chain
 * bones from that cache, then composes the target skeleton from parent to child. The output array
 * is a member, so each run overwrites the pose returned by the one before.
 */
#include "Retargeter/IKRetargetProcessor.h"

#include "Engine/SkeletalMesh.h"
#include "IKRigLog.h"
#include "ReferenceSkeleton.h"
#include "Retargeter/IKRetargeter.h"
#include "Rig/IKRigDefinition.h"

UIKRetargetProcessor::UIKRetargetProcessor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UIKRetargetProcessor::HostLocalToGlobal(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& Local, TArray<FTransform>& OutGlobal)
{
	OutGlobal.SetNum(Local.Num());
	for (int32 Bone = 0; Bone < Local.Num(); ++Bone)
	{
		const int32 Parent = RefSkeleton.IsValidIndex(Bone) ? RefSkeleton.GetParentIndex(Bone) : INDEX_NONE;
		// The left transform applies first, so this is the bone's local transform carried by its
		// parent: unrotated, a parent at X 10 and a local X of 5 give 15. A parent index that is
		// not lower than the bone's has no global yet, so such a bone is treated as a root.
		OutGlobal[Bone] = (Parent == INDEX_NONE || Parent >= Bone) ? Local[Bone] : Local[Bone] * OutGlobal[Parent];
	}
}

// Undoes HostLocalToGlobal by using the same root test. Global and OutLocal must be different
// arrays, because a parent's global is still read after its own local has been written.
void UIKRetargetProcessor::HostGlobalToLocal(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& Global, TArray<FTransform>& OutLocal)
{
	OutLocal.SetNum(Global.Num());
	for (int32 Bone = 0; Bone < Global.Num(); ++Bone)
	{
		const int32 Parent = RefSkeleton.IsValidIndex(Bone) ? RefSkeleton.GetParentIndex(Bone) : INDEX_NONE;
		OutLocal[Bone] = (Parent == INDEX_NONE || Parent >= Bone) ? Global[Bone] : Global[Bone].GetRelativeTransform(Global[Parent]);
		OutLocal[Bone].NormalizeRotation();
	}
}

void UIKRetargetProcessor::HostMakeRetargetPoseLocal(const FReferenceSkeleton& RefSkeleton, const FIKRetargetPose& Pose, FName RootBone, TArray<FTransform>& OutLocal)
{
	OutLocal = RefSkeleton.GetRefBonePose();
	for (const FIKRetargetPoseBoneOffset& Offset : Pose.GetAllDeltaRotations())
	{
		const int32 Bone = RefSkeleton.FindBoneIndex(Offset.BoneName);
		if (Bone != INDEX_NONE)
		{
			// Multiplying on the right applies the offset in the bone's own axes, before the
			// reference rotation.
			OutLocal[Bone].SetRotation((OutLocal[Bone].GetRotation() * Offset.Rotation).GetNormalized());
		}
	}
	const int32 Root = RefSkeleton.FindBoneIndex(RootBone);
	if (Root != INDEX_NONE)
	{
		OutLocal[Root].AddToTranslation(Pose.GetRootTranslationDelta());
	}
}

TArray<int32> UIKRetargetProcessor::ResolveChain(const FReferenceSkeleton& RefSkeleton, FName StartBone, FName EndBone)
{
	TArray<int32> Bones;
	const int32 Start = RefSkeleton.FindBoneIndex(StartBone);
	const int32 End = RefSkeleton.FindBoneIndex(EndBone);
	if (Start == INDEX_NONE || End == INDEX_NONE)
	{
		return Bones;
	}
	// A bone knows only its parent, so the walk goes up from End and inserts at the front. With
	// parents 7 to 5 to 3, Start 3 and End 7 give 3, 5, 7; Start equal to End gives one bone.
	for (int32 Bone = End; Bone != INDEX_NONE; Bone = RefSkeleton.GetParentIndex(Bone))
	{
		Bones.Insert(Bone, 0);
		if (Bone == Start)
		{
			return Bones;
		}
	}
	// The walk passed the skeleton root without meeting Start, so the bones collected so far are
	// no chain.
	Bones.Reset();
	return Bones;
}

void UIKRetargetProcessor::Initialize(const USkeletalMesh* SourceSkeleton, const USkeletalMesh* TargetSkeleton, const UIKRetargeter* InRetargeterAsset, const bool bSuppressWarnings)
{
	// Cleared before any check, so an early return leaves the processor uninitialised and a
	// repeated call does not add to the old pairs.
	bIsInitialized = false;
	ChainPairs.Reset();
	const UIKRigDefinition* SourceRig = InRetargeterAsset ? InRetargeterAsset->GetIKRig(ERetargetSourceOrTarget::Source) : nullptr;
	const UIKRigDefinition* TargetRig = InRetargeterAsset ? InRetargeterAsset->GetIKRig(ERetargetSourceOrTarget::Target) : nullptr;
	if (SourceSkeleton == nullptr || TargetSkeleton == nullptr || SourceRig == nullptr || TargetRig == nullptr)
	{
		if (!bSuppressWarnings)
		{
			UE_LOG(LogIKRig, Warning, TEXT("IK Retargeter: a mesh, the retargeter or one of its IK Rigs is missing; nothing is retargeted."));
		}
		return;
	}
	const FReferenceSkeleton& SourceRef = SourceSkeleton->GetRefSkeleton();
	const FReferenceSkeleton& TargetRef = TargetSkeleton->GetRefSkeleton();
	SourceRoot = SourceRef.FindBoneIndex(SourceRig->GetRetargetRoot());
	TargetRoot = TargetRef.FindBoneIndex(TargetRig->GetRetargetRoot());
	// RunRetargeter indexes its arrays with both roots unchecked, so neither may be INDEX_NONE
	// past this point.
	if (SourceRoot == INDEX_NONE || TargetRoot == INDEX_NONE)
	{
		if (!bSuppressWarnings)
		{
			UE_LOG(LogIKRig, Warning, TEXT("IK Retargeter %s: a retarget root is not a bone of its mesh; nothing is retargeted."), *InRetargeterAsset->GetName());
		}
		return;
	}

	TArray<FTransform> SourceLocal;
	HostMakeRetargetPoseLocal(SourceRef, InRetargeterAsset->GetCurrentRetargetPose(ERetargetSourceOrTarget::Source), SourceRig->GetRetargetRoot(), SourceLocal);
	HostLocalToGlobal(SourceRef, SourceLocal, SourceRetargetGlobal);
	HostMakeRetargetPoseLocal(TargetRef, InRetargeterAsset->GetCurrentRetargetPose(ERetargetSourceOrTarget::Target), TargetRig->GetRetargetRoot(), TargetRetargetLocal);
	HostLocalToGlobal(TargetRef, TargetRetargetLocal, TargetRetargetGlobal);
	// Kept here so that a run needs no access to the target mesh.
	TargetParents.SetNum(TargetRef.GetNum());
	for (int32 Bone = 0; Bone < TargetRef.GetNum(); ++Bone)
	{
		TargetParents[Bone] = TargetRef.GetParentIndex(Bone);
	}

	// A root at or below the ground would make the scale meaningless: keep 1 then.
	const double SourceHeight = SourceRetargetGlobal[SourceRoot].GetTranslation().Z;
	const double TargetHeight = TargetRetargetGlobal[TargetRoot].GetTranslation().Z;
	// Source root at 100 and target root at 50 give 0.5.
	RootHeightScale = (SourceHeight > UE_KINDA_SMALL_NUMBER && TargetHeight > UE_KINDA_SMALL_NUMBER) ? TargetHeight / SourceHeight : 1.0;

	for (const FRetargetChainMap& Map : InRetargeterAsset->GetAllChainSettings())
	{
		// A target chain with no source chain is simply unmapped and is skipped without a warning.
		const FBoneChain* SourceChain = Map.SourceChain.IsNone() ? nullptr : SourceRig->GetRetargetChainByName(Map.SourceChain);
		const FBoneChain* TargetChain = TargetRig->GetRetargetChainByName(Map.TargetChain);
		if (SourceChain == nullptr || TargetChain == nullptr)
		{
			continue;
		}
		FChainPair Pair;
		Pair.SourceBones = ResolveChain(SourceRef, SourceChain->StartBone.BoneName, SourceChain->EndBone.BoneName);
		Pair.TargetBones = ResolveChain(TargetRef, TargetChain->StartBone.BoneName, TargetChain->EndBone.BoneName);
		Pair.Settings = Map.Settings;
		if (Pair.SourceBones.Num() == 0 || Pair.TargetBones.Num() == 0)
		{
			if (!bSuppressWarnings)
			{
				UE_LOG(LogIKRig, Warning, TEXT("IK Retargeter %s: chain %s does not run from its start bone down to its end bone; it is not retargeted."), *InRetargeterAsset->GetName(), *Map.TargetChain.ToString());
			}
			continue;
		}
		ChainPairs.Add(MoveTemp(Pair));
	}
	// Gives the output one entry per target bone, which RunRetargeter then fills by index.
	TargetOutputGlobal = TargetRetargetGlobal;
	bIsInitialized = true;
}

namespace
{
	/** The source bone of target bone TargetIndex along a chain, by rotation mode. */
	int32 SourceIndexFor(ERetargetRotationMode Mode, int32 TargetIndex, int32 NumTarget, int32 NumSource)
	{
		switch (Mode)
		{
		case ERetargetRotationMode::OneToOne:
			// Three source bones and five target bones give 0, 1, 2, 2, 2.
			return FMath::Min(TargetIndex, NumSource - 1);
		case ERetargetRotationMode::OneToOneReversed:
			// Matches the chain ends first: three source bones and five target bones give 0, 0, 0,
			// 1, 2.
			return NumSource - 1 - FMath::Min(NumTarget - 1 - TargetIndex, NumSource - 1);
		case ERetargetRotationMode::Interpolated:
		default:
			// Maps first to first and last to last: three source bones and four target bones give
			// 0, 1, 1, 2. A single target bone takes the first source bone, which also avoids
			// dividing by zero. Mode None lands here too, since translation still needs a source
			// bone.
			return NumTarget > 1 ? FMath::RoundToInt32(double(TargetIndex) * (NumSource - 1) / (NumTarget - 1)) : 0;
		}
	}
}

TArray<FTransform>& UIKRetargetProcessor::RunRetargeter(const TArray<FTransform>& InSourceGlobalPose, const TMap<FName, float>& SpeedValuesFromCurves, const float DeltaTime)
{
	// Source bones are indexed without further checks below, so the pose must have the size seen
	// by Initialize.
	if (!bIsInitialized || InSourceGlobalPose.Num() != SourceRetargetGlobal.Num())
	{
		TargetOutputGlobal = TargetRetargetGlobal;
		return TargetOutputGlobal;
	}
	const int32 NumTarget = TargetRetargetLocal.Num();
	TArray<FQuat> Rotations;
	TArray<FVector> Translations;
	// Flags tell a bone with a computed value from one that keeps its local pose; a zero
	// translation is a valid result and could not serve as the mark.
	TArray<uint8> HasRotation;
	TArray<uint8> HasTranslation;
	Rotations.SetNum(NumTarget);
	Translations.SetNum(NumTarget);
	HasRotation.SetNumZeroed(NumTarget);
	HasTranslation.SetNumZeroed(NumTarget);

	// Global rotation change of a source bone from its retarget pose.
	auto SourceDelta = [&](int32 SourceBone)
	{
		// About one axis, a source bone at 20 degrees in the retarget pose and 50 now gives 30; a
		// target bone resting at 10 then ends at 40. Only the change is copied, so the rest
		// rotations may differ.
		return InSourceGlobalPose[SourceBone].GetRotation() * SourceRetargetGlobal[SourceBone].GetRotation().Inverse();
	};

	Rotations[TargetRoot] = SourceDelta(SourceRoot) * TargetRetargetGlobal[TargetRoot].GetRotation();
	HasRotation[TargetRoot] = 1;
	// With a scale of 0.5, a source root that drops by 20 lowers the target root by 10.
	Translations[TargetRoot] = TargetRetargetGlobal[TargetRoot].GetTranslation()
		+ (InSourceGlobalPose[SourceRoot].GetTranslation() - SourceRetargetGlobal[SourceRoot].GetTranslation()) * RootHeightScale;
	HasTranslation[TargetRoot] = 1;

	// Chains run in stored order, so for a bone shared by two chains the later one wins. A chain
	// that contains the root replaces the root rotation set above.
	for (const FChainPair& Pair : ChainPairs)
	{
		const FTargetChainFKSettings& FK = Pair.Settings.FK;
		if (!FK.EnableFK)
		{
			continue;
		}
		const int32 NumTargetBones = Pair.TargetBones.Num();
		const int32 NumSourceBones = Pair.SourceBones.Num();
		for (int32 Index = 0; Index < NumTargetBones; ++Index)
		{
			const int32 TargetBone = Pair.TargetBones[Index];
			const int32 SourceBone = Pair.SourceBones[SourceIndexFor(FK.RotationMode, Index, NumTargetBones, NumSourceBones)];
			if (FK.RotationMode != ERetargetRotationMode::None)
			{
				const FQuat RetargetRotation = TargetRetargetGlobal[TargetBone].GetRotation();
				const FQuat Retargeted = SourceDelta(SourceBone) * RetargetRotation;
				// At alpha 0 the bone is still flagged and holds its global retarget rotation,
				// whereas in mode None it turns with its parent.
				Rotations[TargetBone] = FQuat::Slerp(RetargetRotation, Retargeted, FMath::Clamp(FK.RotationAlpha, 0.f, 1.f));
				HasRotation[TargetBone] = 1;
			}
			// The root is left out so that its height-scaled movement stays.
			if (FK.TranslationMode != ERetargetTranslationMode::None && TargetBone != TargetRoot)
			{
				const FVector SourceMove = InSourceGlobalPose[SourceBone].GetTranslation() - SourceRetargetGlobal[SourceBone].GetTranslation();
				const FVector Goal = FK.TranslationMode == ERetargetTranslationMode::Absolute
					? InSourceGlobalPose[SourceBone].GetTranslation()
					: TargetRetargetGlobal[TargetBone].GetTranslation() + SourceMove * RootHeightScale;
				// The blend is between component-space positions: from X 10 to a goal of X 20,
				// alpha 0.5 gives 15.
				Translations[TargetBone] = FMath::Lerp(TargetRetargetGlobal[TargetBone].GetTranslation(), Goal, double(FMath::Clamp(FK.TranslationAlpha, 0.f, 1.f)));
				HasTranslation[TargetBone] = 1;
			}
		}
	}

	// Parents first: each bone starts from its retarget-pose local transform under its posed parent.
	for (int32 Bone = 0; Bone < NumTarget; ++Bone)
	{
		const int32 Parent = TargetParents[Bone];
		FTransform Global = (Parent == INDEX_NONE || Parent >= Bone) ? TargetRetargetLocal[Bone] : TargetRetargetLocal[Bone] * TargetOutputGlobal[Parent];
		if (HasRotation[Bone])
		{
			// Replaces only the rotation; the position already follows from the posed parent and
			// the bone's own local offset, which is what preserves bone length.
			Global.SetRotation(Rotations[Bone].GetNormalized());
		}
		if (HasTranslation[Bone])
		{
			Global.SetTranslation(Translations[Bone]);
		}
		// Stored after the overrides, because children read this entry as their parent.
		TargetOutputGlobal[Bone] = Global;
	}
	return TargetOutputGlobal;
}
