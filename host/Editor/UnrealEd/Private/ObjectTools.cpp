#include "ObjectTools.h"
#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostObjectReferences.h"
#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"

#include <unordered_set>

DEFINE_LOG_CATEGORY_STATIC(LogObjectTools, Log, All);

namespace
{
	/** What a delete of Object removes: its whole package when it is the package's asset, else itself. */
	UObject* GetDeletionRoot(UObject* Object)
	{
		UPackage* Package = Object->GetPackage();
		if (Package && Package != GetTransientPackage() && Object->GetOuter() == Package && Package->FindAssetInPackage() == Object)
		{
			return Package;
		}
		return Object;
	}

	bool IsInAny(const UObject* Object, const std::unordered_set<const UObject*>& Roots)
	{
		for (const UObject* Current = Object; Current; Current = Current->GetOuter())
		{
			if (Roots.count(Current))
			{
				return true;
			}
		}
		return false;
	}

	/** Objects outside Roots whose properties reference something inside Roots. */
	TArray<UObject*> FindExternalReferencers(const std::unordered_set<const UObject*>& Roots)
	{
		TArray<UObject*> Referencers;
		for (TObjectIterator<UObject> It(RF_NoFlags); It; ++It)
		{
			UObject* Candidate = *It;
			if (!IsValid(Candidate) || IsInAny(Candidate, Roots))
			{
				continue;
			}
			bool bReferences = false;
			UE::CoreUObject::Host::VisitObjectReferences(Candidate, [&](UObject* Referenced) -> UObject*
				{
					bReferences = bReferences || IsInAny(Referenced, Roots);
					return Referenced;
				});
			if (bReferences)
			{
				Referencers.Add(Candidate);
			}
		}
		return Referencers;
	}

	/** Points every reference from outside Roots into Roots at nothing, so no one holds a deleted object. */
	void ClearExternalReferences(const std::unordered_set<const UObject*>& Roots)
	{
		for (TObjectIterator<UObject> It(RF_NoFlags); It; ++It)
		{
			UObject* Candidate = *It;
			if (!IsInAny(Candidate, Roots))
			{
				UE::CoreUObject::Host::VisitObjectReferences(Candidate, [&](UObject* Referenced) -> UObject*
					{ return IsInAny(Referenced, Roots) ? nullptr : Referenced; });
			}
		}
	}

	/** Takes the roots out of the registry, memory and disk. Returns how many of the requested objects went. */
	int32 DeleteRoots(const TArray<UObject*>& Requested, const std::unordered_set<const UObject*>& Roots)
	{
		ClearExternalReferences(Roots);
		IAssetRegistry* Registry = IAssetRegistry::Get();
		TArray<UObject*> RootList;
		for (const UObject* Root : Roots)
		{
			RootList.Add(const_cast<UObject*>(Root));
		}
		for (UObject* Root : RootList)
		{
			UPackage* Package = dynamic_cast<UPackage*>(Root);
			if (!Package)
			{
				if (Registry)
				{
					Registry->AssetDeleted(Root);
				}
				if (UPackage* Outer = Root->GetPackage())
				{
					Outer->SetDirtyFlag(true);
				}
				UE::CoreUObject::Host::DestroyObject(Root);
				continue;
			}
			TArray<UObject*> Inner;
			GetObjectsWithOuter(Package, Inner, false);
			for (UObject* Object : Inner)
			{
				if (Registry && !Object->HasAnyFlags(RF_ClassDefaultObject))
				{
					Registry->AssetDeleted(Object);
				}
			}
			FString Filename;
			if (FPackageName::DoesPackageExist(Package->GetName(), &Filename))
			{
				if (!IFileManager::Get().Delete(*Filename, false, true, true))
				{
					UE_LOG(LogObjectTools, Warning, TEXT("The file of %s could not be removed: %s"), *Package->GetName(), *Filename);
				}
				UE::CoreUObject::Host::NotifyPackageFileChanged(Package, Filename);
			}
			UE::CoreUObject::Host::DestroyObject(Package);
		}
		return Requested.Num();
	}

	TArray<UObject*> ValidObjects(const TArray<UObject*>& Objects)
	{
		TArray<UObject*> Result;
		for (UObject* Object : Objects)
		{
			if (IsValid(Object) && !dynamic_cast<UPackage*>(Object))
			{
				Result.AddUnique(Object);
			}
		}
		return Result;
	}
}

namespace ObjectTools
{
	int32 DeleteObjectsUnchecked(const TArray<UObject*>& ObjectsToDelete)
	{
		const TArray<UObject*> Objects = ValidObjects(ObjectsToDelete);
		std::unordered_set<const UObject*> Roots;
		for (UObject* Object : Objects)
		{
			Roots.insert(GetDeletionRoot(Object));
		}
		return Objects.Num() ? DeleteRoots(Objects, Roots) : 0;
	}

	int32 ForceDeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool ShowConfirmation)
	{
		return DeleteObjectsUnchecked(ObjectsToDelete);
	}

	int32 DeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool bShowConfirmation, EAllowCancelDuringDelete AllowCancelDuringDelete)
	{
		const TArray<UObject*> Objects = ValidObjects(ObjectsToDelete);
		// Objects deleted together may reference each other; only references from outside count.
		std::unordered_set<const UObject*> AllRoots;
		for (UObject* Object : Objects)
		{
			AllRoots.insert(GetDeletionRoot(Object));
		}
		TArray<UObject*> Deletable;
		std::unordered_set<const UObject*> Roots;
		for (UObject* Object : Objects)
		{
			const TArray<UObject*> Referencers = FindExternalReferencers({ GetDeletionRoot(Object) });
			bool bOnlyFromTheSet = true;
			for (UObject* Referencer : Referencers)
			{
				if (!IsInAny(Referencer, AllRoots))
				{
					bOnlyFromTheSet = false;
					UE_LOG(LogObjectTools, Warning, TEXT("%s is not deleted: %s still references it"), *Object->GetPathName(), *Referencer->GetPathName());
					break;
				}
			}
			if (bOnlyFromTheSet)
			{
				Deletable.Add(Object);
				Roots.insert(GetDeletionRoot(Object));
			}
		}
		return Deletable.Num() ? DeleteRoots(Deletable, Roots) : 0;
	}

	int32 DeleteAssets(const TArray<FAssetData>& AssetsToDelete, bool bShowConfirmation)
	{
		TArray<UObject*> Objects;
		for (const FAssetData& Asset : AssetsToDelete)
		{
			if (UObject* Object = Asset.GetAsset())
			{
				Objects.Add(Object);
			}
		}
		return DeleteObjects(Objects, bShowConfirmation);
	}

	void GatherObjectReferencersForDeletion(UObject* InObject, bool& bOutIsReferenced, bool& bOutIsReferencedByUndo, TArray<UObject*>* OutExternalReferencers)
	{
		bOutIsReferencedByUndo = false;
		const TArray<UObject*> Referencers = InObject ? FindExternalReferencers({ GetDeletionRoot(InObject) }) : TArray<UObject*>();
		bOutIsReferenced = Referencers.Num() > 0;
		if (OutExternalReferencers)
		{
			*OutExternalReferencers = Referencers;
		}
	}
}
