#include "HostContent/MannequinContent.h"

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "HostContent/MannequinRig.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace HostContent
{
	namespace
	{
		/** A new package for one asset; the asset takes the package's short name. */
		UPackage* MakeAssetPackage(const FString& ContentRoot, const TCHAR* RelativePath, FName& OutAssetName)
		{
			const FString PackageName = ContentRoot + RelativePath;
			int32 Slash = INDEX_NONE;
			PackageName.FindLastChar(TEXT('/'), Slash);
			OutAssetName = FName(*PackageName.RightChop(Slash + 1));
			UPackage* Package = CreatePackage(*PackageName);
			Package->MarkPackageDirty();
			return Package;
		}
	}

	FMannequinContent CreateMannequinContent(const FString& ContentRoot)
	{
		FMannequinContent Content;
		FName Name;

		UPackage* MeshPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Mesh, Name);
		Content.Mesh = NewObject<USkeletalMesh>(MeshPackage, Name, RF_Public | RF_Standalone);
		BuildMannequinReferenceSkeleton(Content.Mesh->GetRefSkeleton());
		// Roughly the body: shoulders to hands across, heels to toes along, ground to crown.
		const double S = MannequinScale;
		Content.Mesh->SetImportedBounds(FBoxSphereBounds(FBox(FVector(-15.0, -45.0, 0.0) * S, FVector(20.0, 45.0, 180.0) * S)));

		UPackage* SkeletonPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Skeleton, Name);
		Content.Skeleton = NewObject<USkeleton>(SkeletonPackage, Name, RF_Public | RF_Standalone);
		Content.Skeleton->MergeAllBonesToBoneTree(Content.Mesh);
		Content.Mesh->SetSkeleton(Content.Skeleton);

		const FReferenceSkeleton& RefSkeleton = Content.Mesh->GetRefSkeleton();
		UPackage* IdlePackage = MakeAssetPackage(ContentRoot, MannequinPaths::Idle, Name);
		Content.Idle = MakeLocomotionSequence(Content.Skeleton, RefSkeleton, IdleCycle(), IdlePackage, Name);
		UPackage* WalkPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Walk, Name);
		Content.Walk = MakeLocomotionSequence(Content.Skeleton, RefSkeleton, WalkCycle(), WalkPackage, Name);
		UPackage* RunPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Run, Name);
		Content.Run = MakeLocomotionSequence(Content.Skeleton, RefSkeleton, RunCycle(), RunPackage, Name);
		return Content;
	}
}
