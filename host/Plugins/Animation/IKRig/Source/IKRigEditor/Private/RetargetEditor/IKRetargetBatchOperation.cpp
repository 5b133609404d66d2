/*
 * Copies animation sequences and Animation Blueprints onto a target mesh. RunRetarget checks its
 * inputs, sets up one processor and collects the assets, then duplicates and re-poses the
 * sequences while recording original-to-copy pairs in a map. Blueprints come second because their
 * copies are repointed through that finished map. Gathering referenced sequences and repointing
 * references share one reflection walk over a package and differ only in the visitor they pass.
 */
#include "RetargetEditor/IKRetargetBatchOperation.h"

#include "Animation/AnimBlueprint.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "AssetToolsModule.h"
#include "Engine/SkeletalMesh.h"
#include "HostOnly/IKRigEditorSeams.h"
#include "IAssetTools.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Retargeter/IKRetargetProcessor.h"
#include "Retargeter/IKRetargeter.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogIKRetargetBatch, Log, All);

namespace
{
	/** Calls Visit on every object reference held in the value of Property at Value (structs and arrays walked). */
	template <typename VisitorType>
	void VisitReferences(const FProperty* Property, void* Value, VisitorType& Visit)
	{
		// This is the common base of the object reference properties, so weak and soft references
		// are visited as well as plain pointers.
		if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			Visit(*ObjectProperty, Value);
		}
		else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
		{
			// A member's offset is relative to its struct, so Value serves as the container
			// address for the members.
			for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
			{
				VisitReferences(*It, It->ContainerPtrToValuePtr<void>(Value), Visit);
			}
		}
		else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			// The array's element type is known only through reflection: the helper gives the
			// count and element addresses, while Inner describes how to read one element.
			FScriptArrayHelper Helper(ArrayProperty, Value);
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				VisitReferences(ArrayProperty->Inner, Helper.GetRawPtr(Index), Visit);
			}
		}
	}

	/** Every reference held by the reflected properties of the objects inside Root's package. */
	template <typename VisitorType>
	void VisitPackageReferences(UObject* Root, VisitorType& Visit)
	{
		UPackage* Package = Root ? Root->GetPackage() : nullptr;
		if (Package == nullptr)
		{
			return;
		}
		TArray<UObject*> Objects;
		// The last argument asks for nested objects too, so objects held deep inside an asset are
		// walked along with the asset itself.
		GetObjectsWithOuter(Package, Objects, true);
		for (UObject* Object : Objects)
		{
			for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
			{
				VisitReferences(*It, It->ContainerPtrToValuePtr<void>(Object), Visit);
			}
		}
	}

	/** The source mesh's local pose of a sequence at a time: tracks where it has them, the reference pose elsewhere. */
	void SampleLocalPose(const UAnimSequence& Sequence, const FReferenceSkeleton& RefSkeleton, const TArray<int32>& TrackOfBone, double Time, TArray<FTransform>& OutLocal)
	{
		// Starting from the whole reference pose gives untracked bones a valid transform.
		// TrackOfBone must have one entry per bone of RefSkeleton, since it is indexed by bone
		// below.
		OutLocal = RefSkeleton.GetRefBonePose();
		for (int32 Bone = 0; Bone < OutLocal.Num(); ++Bone)
		{
			if (TrackOfBone[Bone] != INDEX_NONE)
			{
				OutLocal[Bone] = Sequence.HostEvaluateTrack(TrackOfBone[Bone], Time);
			}
		}
	}

	/** Replaces Copy's tracks by Original's motion posed on the target mesh, frame by frame. */
	void RetargetSequence(const UAnimSequence& Original, UAnimSequence& Copy, UIKRetargetProcessor& Processor, const USkeletalMesh& SourceMesh, const USkeletalMesh& TargetMesh)
	{
		const FReferenceSkeleton& SourceRef = SourceMesh.GetRefSkeleton();
		const FReferenceSkeleton& TargetRef = TargetMesh.GetRefSkeleton();
		TArray<int32> TrackOfBone;
		// Tracks are looked up by bone name once per sequence rather than once per key. INDEX_NONE
		// marks a source bone that the sequence does not animate.
		for (int32 Bone = 0; Bone < SourceRef.GetNum(); ++Bone)
		{
			TrackOfBone.Add(Original.HostFindTrackIndex(SourceRef.GetBoneName(Bone)));
		}
		const double FrameRate = Original.HostGetFrameRate();
		// At least one key is written, so a sequence with no sampled keys still yields a single
		// pose at time 0.
		const int32 NumKeys = FMath::Max(1, Original.GetNumberOfSampledKeys());
		TArray<FRawAnimSequenceTrack> Tracks;
		Tracks.SetNum(TargetRef.GetNum());
		TArray<FTransform> SourceLocal;
		TArray<FTransform> SourceGlobal;
		TArray<FTransform> TargetLocal;
		const TMap<FName, float> NoCurves;
		for (int32 Key = 0; Key < NumKeys; ++Key)
		{
			// At 30 frames per second, key 45 is sampled at 45 / 30 = 1.5 s. With a rate of zero,
			// sampling stays at time 0 and the processor gets a zero time step.
			const double Time = FrameRate > 0.0 ? Key / FrameRate : 0.0;
			SampleLocalPose(Original, SourceRef, TrackOfBone, Time, SourceLocal);
			// The processor takes and returns global poses while tracks hold parent-relative ones,
			// so the pose is converted on the source hierarchy before the run and on the target
			// hierarchy after it.
			UIKRetargetProcessor::HostLocalToGlobal(SourceRef, SourceLocal, SourceGlobal);
			const TArray<FTransform>& TargetGlobal = Processor.RunRetargeter(SourceGlobal, NoCurves, FrameRate > 0.0 ? float(1.0 / FrameRate) : 0.f);
			UIKRetargetProcessor::HostGlobalToLocal(TargetRef, TargetGlobal, TargetLocal);
			for (int32 Bone = 0; Bone < TargetLocal.Num(); ++Bone)
			{
				Tracks[Bone].PosKeys.Add(FVector3f(TargetLocal[Bone].GetTranslation()));
				Tracks[Bone].RotKeys.Add(FQuat4f(TargetLocal[Bone].GetRotation()));
				Tracks[Bone].ScaleKeys.Add(FVector3f(TargetLocal[Bone].GetScale3D()));
			}
		}
		// The duplicate still carries tracks named after source bones. They are removed first so
		// that none remains beside the target's tracks; sampling read Original, so nothing is
		// lost.
		Copy.HostRemoveAllTracks();
		Copy.SetSkeleton(const_cast<USkeleton*>(TargetMesh.GetSkeleton()));
		Copy.HostSetFrameRate(FrameRate);
		for (int32 Bone = 0; Bone < TargetRef.GetNum(); ++Bone)
		{
			Copy.HostSetBoneTrackKeys(TargetRef.GetBoneName(Bone), Tracks[Bone]);
		}
		Copy.MarkPackageDirty();
	}
}

UIKRetargetBatchOperation::UIKRetargetBatchOperation(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

int32 UIKRetargetBatchOperation::HostRemapReferences(UObject* Root, const TMap<UObject*, UObject*>& Remap)
{
	int32 Replaced = 0;
	auto Visit = [&Remap, &Replaced](const FObjectPropertyBase& Property, void* Value)
	{
		// Objects that are not keys of Remap keep their references, and only actual replacements
		// are counted.
		if (UObject* const* NewValue = Remap.Find(Property.GetObjectPropertyValue(Value)))
		{
			Property.SetObjectPropertyValue(Value, *NewValue);
			++Replaced;
		}
	};
	VisitPackageReferences(Root, Visit);
	return Replaced;
}

TArray<UAnimSequence*> UIKRetargetBatchOperation::HostGatherReferencedSequences(UObject* Root)
{
	TArray<UAnimSequence*> Sequences;
	auto Visit = [&Sequences](const FObjectPropertyBase& Property, void* Value)
	{
		if (UAnimSequence* Sequence = Cast<UAnimSequence>(Property.GetObjectPropertyValue(Value)))
		{
			Sequences.AddUnique(Sequence);
		}
	};
	VisitPackageReferences(Root, Visit);
	return Sequences;
}

UObject* UIKRetargetBatchOperation::DuplicateByRule(UObject* Original, const FIKRetargetBatchOperationContext& Context)
{
	IAssetTools& AssetTools = IAssetTools::Get();
	FString Folder = Context.NameRule.FolderPath;
	// Trailing slashes are cut because Folder is both joined with a name and passed on as a path:
	// "/Game/Out//" becomes "/Game/Out". The length test keeps a lone "/" intact.
	while (Folder.Len() > 1 && Folder.EndsWith(TEXT("/")))
	{
		Folder.LeftChopInline(1);
	}
	FString PackageName;
	FString AssetName;
	// AssetName receives the name that is actually free, which can differ from the rule's result,
	// so the duplicate must use it.
	AssetTools.CreateUniqueAssetName(Folder / Context.NameRule.Rename(Original), TEXT(""), PackageName, AssetName);
	UObject* Copy = AssetTools.DuplicateAsset(AssetName, Folder, Original);
	if (Copy == nullptr)
	{
		UE_LOG(LogIKRetargetBatch, Warning, TEXT("Could not duplicate %s as %s/%s."), *Original->GetName(), *Folder, *AssetName);
	}
	return Copy;
}

void UIKRetargetBatchOperation::RunRetarget(FIKRetargetBatchOperationContext& Context)
{
	// Cleared before any early return, so a run that stops early does not report the copies of the
	// previous one.
	CreatedAssets.Reset();
	if (UE::IKRigEditor::Host::GetSeams().bBatchMakesNothing)
	{
		return;
	}
	if (Context.SourceMesh == nullptr || Context.TargetMesh == nullptr || Context.IKRetargetAsset == nullptr || Context.TargetMesh->GetSkeleton() == nullptr)
	{
		UE_LOG(LogIKRetargetBatch, Warning, TEXT("Batch retarget: a mesh, the target skeleton or the IK Retargeter is missing; nothing retargeted."));
		return;
	}
	// One processor, initialized for this pair of meshes, serves all sequences of the run.
	UIKRetargetProcessor* Processor = NewObject<UIKRetargetProcessor>(GetTransientPackage());
	Processor->Initialize(Context.SourceMesh, Context.TargetMesh, Context.IKRetargetAsset);
	if (!Processor->IsInitialized())
	{
		return;
	}

	TArray<UAnimSequence*> Sequences;
	TArray<UAnimBlueprint*> Blueprints;
	// Assets that have since been destroyed, or are of another type, fail both casts and are
	// skipped. AddUnique ensures that a sequence both listed and referenced by a blueprint is
	// copied once.
	for (const TWeakObjectPtr<UObject>& Asset : Context.AssetsToRetarget)
	{
		if (UAnimSequence* Sequence = Cast<UAnimSequence>(Asset.Get()))
		{
			Sequences.AddUnique(Sequence);
		}
		else if (UAnimBlueprint* Blueprint = Cast<UAnimBlueprint>(Asset.Get()))
		{
			Blueprints.AddUnique(Blueprint);
			if (Context.bRemapReferencedAssets)
			{
				for (UAnimSequence* Referenced : HostGatherReferencedSequences(Blueprint))
				{
					Sequences.AddUnique(Referenced);
				}
			}
		}
	}

	TMap<UObject*, UObject*> Remap;
	for (UAnimSequence* Sequence : Sequences)
	{
		UAnimSequence* Copy = Cast<UAnimSequence>(DuplicateByRule(Sequence, Context));
		if (Copy == nullptr)
		{
			// A sequence that could not be copied gets no Remap entry, so blueprint copies go on
			// referencing the original.
			continue;
		}
		RetargetSequence(*Sequence, *Copy, *Processor, *Context.SourceMesh, *Context.TargetMesh);
		Remap.Add(Sequence, Copy);
		CreatedAssets.Add(Copy);
	}
	for (UAnimBlueprint* Blueprint : Blueprints)
	{
		UAnimBlueprint* Copy = UE::IKRigEditor::Host::GetSeams().bBatchSkipsBlueprints ? nullptr : Cast<UAnimBlueprint>(DuplicateByRule(Blueprint, Context));
		if (Copy == nullptr)
		{
			continue;
		}
		if (Context.bRemapReferencedAssets)
		{
			// The walk covers the copy's own package, so the original blueprint keeps its
			// references.
			HostRemapReferences(Copy, Remap);
		}
		// References and skeleton are set before compiling so that the compiled class is built
		// from the final values.
		Copy->TargetSkeleton = Context.TargetMesh->GetSkeleton();
		FKismetEditorUtilities::CompileBlueprint(Copy);
		Copy->MarkPackageDirty();
		CreatedAssets.Add(Copy);
	}
}
