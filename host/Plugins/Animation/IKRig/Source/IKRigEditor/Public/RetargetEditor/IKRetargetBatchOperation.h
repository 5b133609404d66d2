// Duplicates animation assets retargeted onto another skeleton through an IK Retargeter.
//
// Sequences are copied with every frame posed by the retarget processor (the target mesh's bones,
// one track per bone). An Animation Blueprint is copied with, when referenced assets are remapped,
// every sequence it references copied and retargeted too and the copy pointed at those copies; the
// copy targets the target mesh's skeleton and is compiled. Copies are named by the context's name
// rule, in its folder, made unique as the asset tools make names unique, and left dirty and unsaved.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "EditorAnimUtils.h"
#include "IKRetargetBatchOperation.generated.h"

class USkeletalMesh;
class UIKRetargeter;
class UAnimSequence;
class UAnimBlueprint;

/** Data needed to run a batch "duplicate and retarget" operation on a set of animation assets. */
struct FIKRetargetBatchOperationContext
{
	/** The source assets to duplicate and retarget (sequences and Animation Blueprints). */
	TArray<TWeakObjectPtr<UObject>> AssetsToRetarget;
	/** The mesh the source assets animate. */
	USkeletalMesh* SourceMesh = nullptr;
	/** The mesh the copies are made for. */
	USkeletalMesh* TargetMesh = nullptr;
	/** The retargeter with IK Rigs for the two meshes. */
	UIKRetargeter* IKRetargetAsset = nullptr;
	/** How the copies are named and where they go. */
	EditorAnimUtils::FNameDuplicationRule NameRule;
	/** Also duplicates and retargets the animation assets the given assets reference, and points the copies at them. */
	bool bRemapReferencedAssets = true;
};

UCLASS(MinimalAPI, BlueprintType)
class UIKRetargetBatchOperation : public UObject
{
	GENERATED_BODY()

public:
	IKRIGEDITOR_API UIKRetargetBatchOperation(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Runs the operation; nothing happens without both meshes, the retargeter and a target skeleton. */
	IKRIGEDITOR_API void RunRetarget(FIKRetargetBatchOperationContext& Context);

	/** Host: the copies the last run made (Animation Blueprints and sequences), in the order made. */
	const TArray<UObject*>& HostGetCreatedAssets() const { return CreatedAssets; }

	/**
	 * Host: replaces, in every reflected property of every object inside Root's package (nested
	 * structs and arrays included), references to a key of Remap by its value; returns how many.
	 */
	IKRIGEDITOR_API static int32 HostRemapReferences(UObject* Root, const TMap<UObject*, UObject*>& Remap);

	/** Host: the animation sequences referenced from inside Root's package, each once, in the order met. */
	IKRIGEDITOR_API static TArray<UAnimSequence*> HostGatherReferencedSequences(UObject* Root);

private:
	/** A unique copy of Original named by the rule; null when it cannot be made. */
	UObject* DuplicateByRule(UObject* Original, const FIKRetargetBatchOperationContext& Context);

	TArray<UObject*> CreatedAssets;
};
