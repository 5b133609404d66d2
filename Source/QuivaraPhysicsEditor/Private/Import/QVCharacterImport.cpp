// Character FBX import: clear the way, import the mesh through an automated import task, build
// the physics Animation Blueprint when the character has cloth, hair or jiggle bones, save, and
// swap the mesh into a character Blueprint (retargeting its animation when the character keeps
// its own skeleton).
#include "Import/QVCharacterImport.h"

#include "Import/QVAnimBPBuilder.h"
#include "Import/QVImportSaving.h"
#include "Import/QVRetarget.h"

#include "Animation/AnimBlueprint.h"
#include "Animation/AnimBlueprintGeneratedClass.h"
#include "Animation/Skeleton.h"
#include "AssetImportTask.h"
#include "AssetToolsModule.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Blueprint.h"
#include "Engine/SkeletalMesh.h"
#include "Factories/FbxFactory.h"
#include "Factories/FbxImportUI.h"
#include "IAssetTools.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "ObjectTools.h"
#include "Retargeter/IKRetargeter.h"
#include "SubobjectDataSubsystem.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

namespace
{
	/** The package an import of a mesh without a chosen skeleton gives that skeleton (the importer's naming). */
	FString OwnSkeletonPackage(const FString& DestPath, const FString& MeshName)
	{
		return DestPath / (MeshName + TEXT("_Skeleton"));
	}

	/**
	 * The earlier mesh's skeleton goes only when it is the one that mesh's own-skeleton import made
	 * (in DestPath, named by the importer) and nothing outside DestPath uses it: a skeleton other
	 * characters share is never deleted.
	 */
	bool IsOwnSkeletonSafeToDelete(USkeleton* Skeleton, const FString& DestPath, const FString& MeshName)
	{
		if (!Skeleton || Skeleton->GetOutermost()->GetName() != OwnSkeletonPackage(DestPath, MeshName))
		{
			return false;
		}
		bool bReferenced = false;
		bool bReferencedByUndo = false;
		TArray<UObject*> Referencers;
		ObjectTools::GatherObjectReferencersForDeletion(Skeleton, bReferenced, bReferencedByUndo, &Referencers);
		const FString Folder = DestPath + TEXT("/");
		for (UObject* Referencer : Referencers)
		{
			// Transient objects (finished import tasks) hold no asset of the user's.
			const UPackage* Package = Referencer->GetOutermost();
			if (Package != GetTransientPackage() && !Package->GetName().StartsWith(Folder))
			{
				return false;
			}
		}
		return true;
	}

	/** An earlier import of this mesh on another skeleton is removed first. */
	void ClearEarlierImport(const FString& DestPath, const FString& MeshName, USkeleton* ChosenSkeleton, bool bSharedSkeleton)
	{
		const FString Existing = DestPath / MeshName;
		if (!FPackageName::DoesPackageExist(Existing) && !FindObject<UObject>(nullptr, *ToObjectPath(Existing)))
		{
			return;
		}
		USkeletalMesh* OldMesh = LoadObject<USkeletalMesh>(nullptr, *ToObjectPath(Existing));
		USkeleton* OldSkeleton = OldMesh ? OldMesh->GetSkeleton() : nullptr;
		if (!OldSkeleton)
		{
			return;
		}
		if (bSharedSkeleton && OldSkeleton != ChosenSkeleton)
		{
			const bool bDeleteSkeleton = OldSkeleton->GetOutermost() != ChosenSkeleton->GetOutermost()
				&& IsOwnSkeletonSafeToDelete(OldSkeleton, DestPath, MeshName);
			ObjectTools::DeleteObjectsUnchecked({ OldMesh });
			if (bDeleteSkeleton)
			{
				ObjectTools::DeleteObjectsUnchecked({ OldSkeleton });
			}
		}
		else if (!bSharedSkeleton && OldSkeleton->GetOutermost() != OldMesh->GetOutermost())
		{
			ObjectTools::DeleteObjectsUnchecked({ OldMesh });
		}
	}

	/** The automated import task with the options the import sets (every other at its default). */
	USkeletalMesh* RunImportTask(const FString& FbxPath, const FString& DestPath, USkeleton* ChosenSkeleton)
	{
		UAssetImportTask* Task = NewObject<UAssetImportTask>(GetTransientPackage());
		Task->Filename = FbxPath;
		Task->DestinationPath = DestPath;
		Task->DestinationName = FString();
		Task->bReplaceExisting = true;
		Task->bAutomated = true;
		Task->bSave = true;
		Task->Factory = NewObject<UFbxFactory>(Task);
		UFbxImportUI* Options = NewObject<UFbxImportUI>(Task);
		Options->MeshTypeToImport = FBXIT_SkeletalMesh;
		Options->bImportAsSkeletal = true;
		Options->bImportMesh = true;
		Options->Skeleton = ChosenSkeleton;
		Options->bCreatePhysicsAsset = false;
		Options->bImportAnimations = false;
		Options->bImportMaterials = false;
		Options->bImportTextures = false;
		Task->Options = Options;

		FAssetToolsModule::GetModule().Get().ImportAssetTasks({ Task });
		for (UObject* Object : Task->GetObjects())
		{
			if (USkeletalMesh* Mesh = Cast<USkeletalMesh>(Object))
			{
				return Mesh;
			}
		}
		return nullptr;
	}

	/** The Blueprint's skeletal mesh component template. */
	USkeletalMeshComponent* FindMeshComponentTemplate(UBlueprint* Blueprint)
	{
		USubobjectDataSubsystem* Subobjects = USubobjectDataSubsystem::Get();
		if (!Subobjects)
		{
			return nullptr;
		}
		TArray<FSubobjectDataHandle> Handles;
		Subobjects->K2_GatherSubobjectDataForBlueprint(Blueprint, Handles);
		for (const FSubobjectDataHandle& Handle : Handles)
		{
			const FSubobjectData* Data = Handle.GetData();
			if (const USkeletalMeshComponent* Component = Data ? Data->GetObjectForBlueprint<USkeletalMeshComponent>(Blueprint) : nullptr)
			{
				// The template is what the Blueprint edits.
				return const_cast<USkeletalMeshComponent*>(Component);
			}
		}
		return nullptr;
	}

	/** The Animation Blueprint that generated a component's animation class, if one did. */
	UAnimBlueprint* AnimBlueprintOf(UClass* AnimClass)
	{
		const UAnimBlueprintGeneratedClass* Generated = Cast<UAnimBlueprintGeneratedClass>(AnimClass);
		return Generated ? Cast<UAnimBlueprint>(Generated->ClassGeneratedBy) : nullptr;
	}

	/** IK Rigs, retargeter and the retargeted copy of the old mesh's Animation Blueprint. */
	UAnimBlueprint* RetargetAnimation(USkeletalMeshComponent& Component, USkeletalMesh* OldMesh, USkeletalMesh* NewMesh, const FString& DestPath,
		const FString& AssetName, FString& Details)
	{
		FString Error;
		TArray<FString> NotSaved;
		UIKRetargeter* Retargeter = QVRetarget::CreateIKRetargeter(OldMesh, NewMesh, DestPath, AssetName, Error, &NotSaved);
		if (!Retargeter)
		{
			Details += TEXT(", retarget failed: ") + Error;
			return nullptr;
		}
		Details += FString::Printf(TEXT(", retargeter %s"), *Retargeter->GetName());
		UE::QVImport::AppendNotSaved(NotSaved, Details);

		UAnimBlueprint* Copy = nullptr;
		if (UAnimBlueprint* AnimBlueprint = AnimBlueprintOf(Component.GetAnimClass()))
		{
			int32 Count = 0;
			NotSaved.Reset();
			Copy = QVRetarget::RunBatchRetarget(AnimBlueprint, OldMesh, NewMesh, Retargeter, DestPath, AssetName, Count, Error, &NotSaved);
			if (Copy)
			{
				Details += FString::Printf(TEXT(", %s and %d animation assets retargeted"), *Copy->GetName(), Count);
				UE::QVImport::AppendNotSaved(NotSaved, Details);
			}
			else
			{
				Details += TEXT(", animation retarget failed: ") + Error;
			}
		}
		return Copy;
	}
}

FString ImportCharacterFbx(const FString& FbxPath, const FString& CollidersPath, const FString& SkeletonPath,
	const FString& DestPath, const FString& AssetName, const FString& BlueprintPath, FString& Details, bool bRetarget)
{
	// What the import needs must be there.
	if (!FPaths::FileExists(FbxPath))
	{
		return FString::Printf(TEXT("FBX not found: %s"), *FbxPath);
	}
	const bool bSharedSkeleton = !SkeletonPath.IsEmpty();
	USkeleton* ChosenSkeleton = nullptr;
	if (bSharedSkeleton)
	{
		ChosenSkeleton = LoadObject<USkeleton>(nullptr, *ToObjectPath(SkeletonPath));
		if (!ChosenSkeleton)
		{
			return FString::Printf(TEXT("Skeleton not found: %s (set it in the panel, e.g. /Game/Characters/Mannequins/Meshes/SK_Mannequin, or untick the Mannequin skeleton option)"),
				*SkeletonPath);
		}
	}
	const FString MeshName = FPaths::GetBaseFilename(FbxPath);
	FString FolderError;
	if (!UE::QVImport::CheckDestinationFolder(DestPath, MeshName, FolderError))
	{
		return FolderError;
	}

	// A fresh import of the mesh.
	ClearEarlierImport(DestPath, MeshName, ChosenSkeleton, bSharedSkeleton);
	USkeletalMesh* Mesh = RunImportTask(FbxPath, DestPath, ChosenSkeleton);
	if (!Mesh)
	{
		return TEXT("The FBX import produced no skeletal mesh (see the Output Log).");
	}
	USkeleton* Skeleton = Mesh->GetSkeleton();
	if (bSharedSkeleton && Skeleton != ChosenSkeleton)
	{
		return TEXT("The mesh did not bind to the chosen skeleton.");
	}
	if (!Skeleton)
	{
		return TEXT("The imported mesh has no skeleton.");
	}

	// The import line.
	TArray<UPackage*> ToSave = { Mesh->GetOutermost(), Skeleton->GetOutermost() };
	if (!bSharedSkeleton)
	{
		Skeleton->UpdateReferencePoseFromMesh(Mesh);
		Skeleton->MarkPackageDirty();
		Details = FString::Printf(TEXT("Imported %s with its own skeleton %s"), *Mesh->GetName(), *Skeleton->GetName());
	}
	else
	{
		Details = FString::Printf(TEXT("Imported %s on %s"), *Mesh->GetName(), *Skeleton->GetName());
	}

	// Physics. The bone test reads the mesh's own bones: a shared skeleton also holds the bones
	// every earlier character merged into it.
	const bool bHasColliders = !CollidersPath.IsEmpty() && FPaths::FileExists(CollidersPath);
	if (!bHasColliders && !HasSimulatedBones(Mesh->GetRefSkeleton()))
	{
		Details += TEXT(" (no physics: this character has no cloth, hair or jiggle bones)");
	}
	else
	{
		IAssetTools& AssetTools = FAssetToolsModule::GetModule().Get();
		FString UniquePackage;
		FString UniqueName;
		AssetTools.CreateUniqueAssetName(DestPath / (TEXT("ABP_") + AssetName + TEXT("_Physics")), FString(), UniquePackage, UniqueName);
		UAnimBlueprint* Physics = QVAnimBPBuilder::CreatePhysicsAnimBlueprint(Skeleton, DestPath, UniqueName, bHasColliders ? CollidersPath : FString());
		if (!Physics || !Physics->GeneratedClass.Get())
		{
			return TEXT("Could not create the physics Animation Blueprint.");
		}
		Mesh->WaitUntilAsyncPropertyReleased(ESkeletalMeshAsyncProperties::PostProcessAnimBlueprint);
		Mesh->SetPostProcessAnimBlueprint(Physics->GeneratedClass.Get());
		Mesh->MarkPackageDirty();
		ToSave.Add(Physics->GetOutermost());
		Details += FString::Printf(TEXT(", physics: %s"), *Physics->GetName());
	}

	// Save; a package that could not be written is named instead of being taken as saved.
	UE::QVImport::SavePackages(ToSave, Details);
	if (BlueprintPath.IsEmpty())
	{
		return FString();
	}

	// The character Blueprint and its mesh component.
	UBlueprint* Blueprint = LoadObject<UBlueprint>(nullptr, *ToObjectPath(BlueprintPath));
	if (!Blueprint)
	{
		return FString::Printf(TEXT("Imported, but the Blueprint was not found: %s"), *BlueprintPath);
	}
	USkeletalMeshComponent* Component = FindMeshComponentTemplate(Blueprint);
	if (!Component)
	{
		return TEXT("Imported, but the Blueprint has no skeletal mesh component.");
	}

	// Retarget the Blueprint's animation onto the character's own skeleton.
	UAnimBlueprint* Retargeted = nullptr;
	USkeletalMesh* OldMesh = Component->GetSkeletalMeshAsset();
	if (bRetarget && !bSharedSkeleton && OldMesh && OldMesh->GetSkeleton() && OldMesh->GetSkeleton() != Skeleton)
	{
		Retargeted = RetargetAnimation(*Component, OldMesh, Mesh, DestPath, AssetName, Details);
	}

	// The new mesh (and the retargeted animation) in the component.
	Component->SetSkeletalMesh(Mesh, false);
	if (Retargeted && Retargeted->GeneratedClass.Get())
	{
		Component->SetAnimationMode(EAnimationMode::AnimationBlueprint, true);
		Component->SetAnimInstanceClass(Retargeted->GeneratedClass.Get());
	}
	// Bones refreshed also while the character is off screen: the physics chains and the gait
	// keep simulating from current bones instead of jumping when the character comes back into view.
	Component->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;

	// Compile and save the Blueprint.
	FKismetEditorUtilities::CompileBlueprint(Blueprint);
	UE::QVImport::SavePackages({ Blueprint->GetOutermost() }, Details);
	Details += FString::Printf(TEXT(", mesh replaced in %s"), *Blueprint->GetName());
	return FString();
}
