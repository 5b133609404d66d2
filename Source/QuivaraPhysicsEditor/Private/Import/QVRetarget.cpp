/*
 * Carries an Animation Blueprint over from one skeletal mesh to another. CreateIKRetargeter builds
 * an IK Rig for each mesh from one shared chain table, joins them in a retargeter and turns the
 * target's spine and head to match the source. RunBatchRetarget then takes that retargeter, runs
 * the engine's batch operation and finds the copy by comparing what is loaded before and after.
 * Each step saves at its end and discards its new assets when it fails earlier; a failed save does
 * not fail the step, but its package names go to OutNotSaved.
 */
#include "QVRetarget.h"

#include "Animation/AnimBlueprint.h"
#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "EditorAnimUtils.h"
#include "Engine/SkeletalMesh.h"
#include "FileHelpers.h"
#include "IAssetTools.h"
#include "Misc/PackageName.h"
#include "ReferenceSkeleton.h"
#include "RetargetEditor/IKRetargetBatchOperation.h"
#include "RetargetEditor/IKRetargetFactory.h"
#include "RetargetEditor/IKRetargeterController.h"
#include "Retargeter/IKRetargeter.h"
#include "Retargeter/IKRetargetSettings.h"
#include "Rig/IKRigDefinition.h"
#include "RigEditor/IKRigController.h"
#include "RigEditor/IKRigDefinitionFactory.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

namespace QVRetarget
{
	// Each row gives a chain name, its first and last bone, and an optional bone beyond the end
	// that AlignRetargetPose uses to give the last bone a direction. Both rigs are built from
	// these rows, which is why their chains can be matched by exact name. Spine must stay ahead of
	// Head: turning the spine also moves the neck, and the head row is measured from the moved
	// positions.
	const FQVRetargetChain RetargetChainTable[20] = {
		{ TEXT("Spine"), TEXT("spine_01"), TEXT("spine_05"), TEXT("neck_01") },
		{ TEXT("Head"), TEXT("neck_01"), TEXT("head"), nullptr },
		{ TEXT("LeftClavicle"), TEXT("clavicle_l"), TEXT("clavicle_l"), TEXT("upperarm_l") },
		{ TEXT("RightClavicle"), TEXT("clavicle_r"), TEXT("clavicle_r"), TEXT("upperarm_r") },
		{ TEXT("LeftArm"), TEXT("upperarm_l"), TEXT("hand_l"), TEXT("middle_metacarpal_l") },
		{ TEXT("RightArm"), TEXT("upperarm_r"), TEXT("hand_r"), TEXT("middle_metacarpal_r") },
		{ TEXT("LeftThumb"), TEXT("thumb_01_l"), TEXT("thumb_03_l"), nullptr },
		{ TEXT("LeftIndex"), TEXT("index_metacarpal_l"), TEXT("index_03_l"), nullptr },
		{ TEXT("LeftMiddle"), TEXT("middle_metacarpal_l"), TEXT("middle_03_l"), nullptr },
		{ TEXT("LeftRing"), TEXT("ring_metacarpal_l"), TEXT("ring_03_l"), nullptr },
		{ TEXT("LeftPinky"), TEXT("pinky_metacarpal_l"), TEXT("pinky_03_l"), nullptr },
		{ TEXT("RightThumb"), TEXT("thumb_01_r"), TEXT("thumb_03_r"), nullptr },
		{ TEXT("RightIndex"), TEXT("index_metacarpal_r"), TEXT("index_03_r"), nullptr },
		{ TEXT("RightMiddle"), TEXT("middle_metacarpal_r"), TEXT("middle_03_r"), nullptr },
		{ TEXT("RightRing"), TEXT("ring_metacarpal_r"), TEXT("ring_03_r"), nullptr },
		{ TEXT("RightPinky"), TEXT("pinky_metacarpal_r"), TEXT("pinky_03_r"), nullptr },
		{ TEXT("LeftLeg"), TEXT("thigh_l"), TEXT("foot_l"), TEXT("ball_l") },
		{ TEXT("RightLeg"), TEXT("thigh_r"), TEXT("foot_r"), TEXT("ball_r") },
		{ TEXT("LeftBall"), TEXT("ball_l"), TEXT("ball_l"), nullptr },
		{ TEXT("RightBall"), TEXT("ball_r"), TEXT("ball_r"), nullptr },
	};

	namespace
	{
		const FName RetargetRootBone(TEXT("pelvis"));

		/** Bone pairs closer than this (radians) are already aligned. */
		constexpr double AlignedAngleRad = 0.02;
		/** A direction with every component this small or smaller has no usable direction. */
		constexpr double DegenerateComponent = 1e-4;
		/** Squared length below which a vector has no direction, and a quaternion no rotation. */
		constexpr double TinySquared = 1e-8;

		/** Takes out an asset this operation made but could not finish, so no later save stores it. */
		void DiscardAsset(UObject* Asset)
		{
			if (Asset == nullptr)
			{
				return;
			}
			// The package is fetched before the rename below, after which the asset would report
			// the transient package instead.
			UPackage* Package = Asset->GetPackage();
			// The registry is told while the asset still has its own path. Clearing the flags and
			// moving it out then keeps it from being held in memory or saved with its old package,
			// and frees its name.
			FAssetRegistryModule::AssetDeleted(Asset);
			Asset->ClearFlags(RF_Public | RF_Standalone);
			Asset->Rename(nullptr, GetTransientPackage());
			Asset->MarkAsGarbage();
			if (Package)
			{
				// Otherwise the emptied package would still count as having unsaved changes.
				Package->SetDirtyFlag(false);
			}
		}

		/** Saves the packages without prompting; the names of those not written go to OutNotSaved. */
		void SavePackages(const TArray<UPackage*>& Packages, TArray<FString>* OutNotSaved)
		{
			TArray<UPackage*> Failed;
			const FEditorFileUtils::EPromptReturnCode Result = FEditorFileUtils::PromptForCheckoutAndSave(Packages, false, false, &Failed);
			if (Result == FEditorFileUtils::PR_Success)
			{
				return;
			}
			// When the save did not succeed but names no package, the whole list is treated as not
			// saved.
			if (Failed.Num() == 0)
			{
				Failed = Packages;
			}
			for (UPackage* Package : Failed)
			{
				const FString Name = Package ? FPackageName::GetShortName(Package) : FString(TEXT("None"));
				UE_LOG(LogTemp, Warning, TEXT("[Quivara] could not save %s"), *Name);
				if (OutNotSaved)
				{
					OutNotSaved->AddUnique(Name);
				}
			}
		}

		/** The folder without trailing slashes ("/Game/Chars"). */
		FString NormaliseFolder(const FString& Folder)
		{
			FString Result = Folder;
			// The length test lets the lone root "/" survive; "/Game/Chars//" becomes
			// "/Game/Chars".
			while (Result.Len() > 1 && Result.EndsWith(TEXT("/")))
			{
				Result.LeftChopInline(1);
			}
			return Result;
		}

		bool IsUnderFolder(const UPackage* Package, const FString& FolderWithSlash)
		{
			// The trailing slash in the prefix matters: "/Game/Chars/" does not match a package in
			// "/Game/Chars2". A null package is never under the folder.
			return Package && Package->GetName().StartsWith(FolderWithSlash, ESearchCase::IgnoreCase);
		}

		/** Loaded packages below the folder ("/Game/Chars/" form). */
		TSet<UPackage*> PackagesUnder(const FString& FolderWithSlash)
		{
			TSet<UPackage*> Packages;
			for (TObjectIterator<UPackage> It; It; ++It)
			{
				if (IsUnderFolder(*It, FolderWithSlash))
				{
					Packages.Add(*It);
				}
			}
			return Packages;
		}

		/** Loaded Animation Blueprints (class default objects and archetypes excluded). */
		TArray<UAnimBlueprint*> LoadedAnimBlueprints()
		{
			TArray<UAnimBlueprint*> Blueprints;
			for (TObjectIterator<UAnimBlueprint> It(RF_ClassDefaultObject | RF_ArchetypeObject); It; ++It)
			{
				Blueprints.Add(*It);
			}
			return Blueprints;
		}
	}

	void ComputeComponentSpaceRefPose(const FReferenceSkeleton& RefSkeleton, TArray<FTransform>& Out)
	{
		const TArray<FTransform>& Local = RefSkeleton.GetRefBonePose();
		Out.SetNum(RefSkeleton.GetNum());
		// Works in one pass because a reference skeleton lists parents before children, so
		// Out[Parent] is already in component space. With no rotations, a pelvis at height 90 and
		// a spine bone 10 above it give the spine 100. A bone without an earlier parent keeps its
		// local transform.
		for (int32 Bone = 0; Bone < Out.Num(); ++Bone)
		{
			const int32 Parent = RefSkeleton.GetParentIndex(Bone);
			Out[Bone] = (Parent == INDEX_NONE || Parent >= Bone) ? Local[Bone] : Local[Bone] * Out[Parent];
		}
	}

	// Makes an unsaved IK Rig for the mesh, rooted at the pelvis, with the table chains the mesh
	// has bones for. Returns null with OutError set on failure, having already discarded its own
	// rig, so a caller cleans up only what it made before.
	UIKRigDefinition* CreateIKRigForMesh(IAssetTools& Tools, const FString& PackagePath, const FString& AssetName, USkeletalMesh* Mesh, int32& OutChainCount,
		FString& OutError)
	{
		OutChainCount = 0;
		FString UniquePackageName;
		FString UniqueAssetName;
		Tools.CreateUniqueAssetName(PackagePath / AssetName, TEXT(""), UniquePackageName, UniqueAssetName);

		UIKRigDefinitionFactory* Factory = NewObject<UIKRigDefinitionFactory>(GetTransientPackage());
		UObject* Created = Tools.CreateAsset(UniqueAssetName, FPackageName::GetLongPackagePath(UniquePackageName), UIKRigDefinition::StaticClass(), Factory);
		UIKRigDefinition* Rig = Cast<UIKRigDefinition>(Created);
		if (Rig == nullptr)
		{
			// The factory may have returned an object of another class, so it is Created and not
			// the null Rig that is discarded.
			DiscardAsset(Created);
			OutError = FString::Printf(TEXT("Could not create the IK Rig %s."), *UniqueAssetName);
			return nullptr;
		}

		const FString MeshName = Mesh ? Mesh->GetName() : FString(TEXT("None"));
		UIKRigController* Controller = UIKRigController::GetController(Rig);
		if (Controller == nullptr || !Controller->SetSkeletalMesh(Mesh, false))
		{
			// The text is built before the discard, because discarding renames the rig.
			OutError = FString::Printf(TEXT("The IK Rig %s did not accept the mesh %s."), *Rig->GetName(), *MeshName);
			DiscardAsset(Rig);
			return nullptr;
		}
		const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
		if (RefSkeleton.FindBoneIndex(RetargetRootBone) == INDEX_NONE)
		{
			OutError = FString::Printf(TEXT("%s has no bone named pelvis: the character needs the Mannequin bone names."), *MeshName);
			DiscardAsset(Rig);
			return nullptr;
		}

		Controller->SetRetargetRoot(RetargetRootBone);
		for (const FQVRetargetChain& Row : RetargetChainTable)
		{
			// A chain needs both of its ends. A mesh without metacarpal bones, for instance, loses
			// the index to pinky chains but keeps the thumbs, which start at thumb_01. Such gaps
			// lower the count but are no error.
			if (RefSkeleton.FindBoneIndex(Row.StartBone) != INDEX_NONE && RefSkeleton.FindBoneIndex(Row.EndBone) != INDEX_NONE)
			{
				// NAME_None leaves the chain without an IK goal.
				Controller->AddRetargetChain(Row.ChainName, Row.StartBone, Row.EndBone, NAME_None);
				++OutChainCount;
			}
		}
		return Rig;
	}

	// Turns the target's spine and head bones so that each points the same way as its namesake in
	// the source's reference pose, and stores the turns as retarget pose offsets on the
	// controller. Neither mesh is changed. Returns the number of bones turned, where 0 can also
	// mean that the poses already agree.
	int32 AlignRetargetPose(UIKRetargeterController* Controller, USkeletalMesh* SourceMesh, USkeletalMesh* TargetMesh)
	{
		if (Controller == nullptr || SourceMesh == nullptr || TargetMesh == nullptr)
		{
			return 0;
		}
		const FReferenceSkeleton& SourceRef = SourceMesh->GetRefSkeleton();
		const FReferenceSkeleton& TargetRef = TargetMesh->GetRefSkeleton();
		TArray<FTransform> SourcePose;
		TArray<FTransform> TargetPose;
		ComputeComponentSpaceRefPose(SourceRef, SourcePose);
		ComputeComponentSpaceRefPose(TargetRef, TargetPose);
		TArray<FVector> Positions;
		TArray<FQuat> Rotations;
		// Working copies of the target pose, updated after each turn so that later bones are
		// measured from where they have ended up.
		for (const FTransform& Bone : TargetPose)
		{
			Positions.Add(Bone.GetTranslation());
			Rotations.Add(Bone.GetRotation());
		}

		auto IsDegenerate = [](const FVector& Direction)
		{
			return FMath::Abs(Direction.X) <= DegenerateComponent && FMath::Abs(Direction.Y) <= DegenerateComponent && FMath::Abs(Direction.Z) <= DegenerateComponent;
		};

		int32 Aligned = 0;
		for (const FQVRetargetChain& Row : RetargetChainTable)
		{
			// Only the spine and head rows are aligned; arms, legs and fingers get no offsets of
			// their own, though the arms move along with the spine.
			if (FCString::Strcmp(Row.ChainName, TEXT("Spine")) != 0 && FCString::Strcmp(Row.ChainName, TEXT("Head")) != 0)
			{
				continue;
			}
			const int32 Start = TargetRef.FindBoneIndex(Row.StartBone);
			const int32 End = TargetRef.FindBoneIndex(Row.EndBone);
			if (Start == INDEX_NONE || End == INDEX_NONE)
			{
				continue;
			}
			TArray<int32> Chain;
			// Walks up from the end bone, inserting at the front, so the list runs from start to
			// end. If Start is not an ancestor of End, the walk reaches the root and the check
			// below drops the row.
			for (int32 Bone = End; Bone != INDEX_NONE; Bone = TargetRef.GetParentIndex(Bone))
			{
				Chain.Insert(Bone, 0);
				if (Bone == Start)
				{
					break;
				}
			}
			if (Chain.Num() == 0 || Chain[0] != Start)
			{
				continue;
			}
			// The last bone has no successor within its row, so without this it could not be
			// aligned. For the spine, neck_01 gives spine_05 its direction. The head row has no
			// extra bone, so the head itself is not turned.
			if (Row.ExtraBone)
			{
				const int32 Extra = TargetRef.FindBoneIndex(Row.ExtraBone);
				if (Extra != INDEX_NONE)
				{
					Chain.Add(Extra);
				}
			}
			if (Chain.Num() < 2)
			{
				continue;
			}

			// Each pair turns its first bone; the second only shows where the first one points. A
			// chain of spine_01 to spine_05 plus neck_01 gives five pairs.
			for (int32 Pair = 0; Pair + 1 < Chain.Num(); ++Pair)
			{
				const int32 A = Chain[Pair];
				const int32 B = Chain[Pair + 1];
				// Bones are matched by name, since their indices can differ between the two
				// skeletons. A bone the source lacks costs only the pairs it belongs to.
				const int32 SourceA = SourceRef.FindBoneIndex(TargetRef.GetBoneName(A));
				const int32 SourceB = SourceRef.FindBoneIndex(TargetRef.GetBoneName(B));
				if (SourceA == INDEX_NONE || SourceB == INDEX_NONE)
				{
					continue;
				}
				// Only directions are compared, so differing bone lengths play no part. Bones at
				// the same spot normalise to zero, and the pair is skipped below because no
				// rotation can be derived from it.
				const FVector SourceDirection = (SourcePose[SourceB].GetTranslation() - SourcePose[SourceA].GetTranslation()).GetSafeNormal(TinySquared);
				const FVector TargetDirection = (Positions[B] - Positions[A]).GetSafeNormal(TinySquared);
				if (IsDegenerate(SourceDirection) || IsDegenerate(TargetDirection))
				{
					continue;
				}
				const FQuat Delta = FQuat::FindBetweenNormals(TargetDirection, SourceDirection);
				// W is the cosine of half the angle: 0.9999 gives about 0.028 radians, which is
				// over the limit and gets turned. The clamp keeps rounding slightly past 1 from
				// making Acos fail.
				const double Angle = 2.0 * FMath::Acos(FMath::Clamp(Delta.W, -1.0, 1.0));
				if (Angle < AlignedAngleRad)
				{
					continue;
				}
				// Turn A's whole subtree about A.
				const FVector Pivot = Positions[A];
				// Moving the descendants too keeps the pose connected and leaves later pairs only
				// the remaining error. If the whole spine leans by the same angle, turning its
				// first bone settles it and the other pairs are skipped. A itself keeps its
				// position, as its distance to the pivot is zero, but its rotation changes.
				for (int32 Bone = 0; Bone < Positions.Num(); ++Bone)
				{
					if (Bone == A || TargetRef.BoneIsChildOf(Bone, A))
					{
						Positions[Bone] = Pivot + Delta.RotateVector(Positions[Bone] - Pivot);
						Rotations[Bone] = Delta * Rotations[Bone];
					}
				}
				const int32 Parent = TargetRef.GetParentIndex(A);
				// The parent's rotation comes from the working copy, so turns already given to the
				// bones above are not counted again in this bone's offset.
				const FQuat ParentRotation = Parent == INDEX_NONE ? FQuat::Identity : Rotations[Parent];
				const FQuat NewLocal = ParentRotation.Inverse() * Rotations[A];
				// The offset is what must follow the bone's reference rotation to reach the new
				// local one. With a shared axis, a reference of 30 degrees and a new rotation of
				// 45 give an offset of 15.
				FQuat Offset = TargetRef.GetRefBonePose()[A].GetRotation().Inverse() * NewLocal;
				// A quaternion of almost no length cannot be normalised, so it becomes no
				// rotation.
				Offset = Offset.SizeSquared() < TinySquared ? FQuat::Identity : Offset.GetNormalized();
				Controller->SetRotationOffsetForRetargetPoseBone(TargetRef.GetBoneName(A), Offset, ERetargetSourceOrTarget::Target);
				++Aligned;
			}
		}
		return Aligned;
	}

	UIKRetargeter* CreateIKRetargeter(USkeletalMesh* SourceMesh, USkeletalMesh* TargetMesh, const FString& DestPath, const FString& AssetName, FString& OutError,
		TArray<FString>* OutNotSaved)
	{
		if (SourceMesh == nullptr || TargetMesh == nullptr)
		{
			OutError = TEXT("Retarget: a mesh is missing.");
			return nullptr;
		}
		IAssetTools& Tools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		int32 SourceChains = 0;
		// The source rig's name includes AssetName, which tells apart the rigs made from one
		// source mesh for different characters.
		UIKRigDefinition* SourceRig = CreateIKRigForMesh(Tools, DestPath, TEXT("IK_") + SourceMesh->GetName() + TEXT("_for_") + AssetName, SourceMesh, SourceChains, OutError);
		if (SourceRig == nullptr)
		{
			return nullptr;
		}
		int32 TargetChains = 0;
		UIKRigDefinition* TargetRig = CreateIKRigForMesh(Tools, DestPath, TEXT("IK_") + AssetName, TargetMesh, TargetChains, OutError);
		if (TargetRig == nullptr)
		{
			// The target rig was already discarded by the failed call; the source rig is still
			// this method's to remove.
			DiscardAsset(SourceRig);
			return nullptr;
		}

		FString UniquePackageName;
		FString UniqueAssetName;
		Tools.CreateUniqueAssetName(DestPath / (TEXT("RTG_") + SourceMesh->GetName() + TEXT("_to_") + AssetName), TEXT(""), UniquePackageName, UniqueAssetName);
		UIKRetargetFactory* Factory = NewObject<UIKRetargetFactory>(GetTransientPackage());
		UObject* Created = Tools.CreateAsset(UniqueAssetName, FPackageName::GetLongPackagePath(UniquePackageName), UIKRetargeter::StaticClass(), Factory);
		UIKRetargeter* Retargeter = Cast<UIKRetargeter>(Created);
		if (Retargeter == nullptr)
		{
			OutError = TEXT("Could not create the IK Retargeter.");
			DiscardAsset(Created);
			DiscardAsset(TargetRig);
			DiscardAsset(SourceRig);
			return nullptr;
		}
		UIKRetargeterController* Controller = UIKRetargeterController::GetController(Retargeter);
		if (Controller == nullptr)
		{
			OutError = TEXT("The IK Retargeter has no controller.");
			DiscardAsset(Retargeter);
			DiscardAsset(TargetRig);
			DiscardAsset(SourceRig);
			return nullptr;
		}

		// Both rigs must be assigned before the chains are mapped, because mapping pairs the chain
		// names of one with those of the other.
		Controller->SetIKRig(ERetargetSourceOrTarget::Source, SourceRig);
		Controller->SetIKRig(ERetargetSourceOrTarget::Target, TargetRig);
		Controller->AutoMapChains(EAutoMapChainType::Exact, true);
		for (const FQVRetargetChain& Row : RetargetChainTable)
		{
			// Read, changed and written back as a whole, so that settings other than the rotation
			// mode keep their values.
			FTargetChainSettings Settings = Controller->GetRetargetChainSettings(Row.ChainName);
			Settings.FK.RotationMode = ERetargetRotationMode::OneToOne;
			Controller->SetRetargetChainSettings(Row.ChainName, Settings);
		}
		const int32 Aligned = AlignRetargetPose(Controller, SourceMesh, TargetMesh);
		UE_LOG(LogTemp, Log, TEXT("[Quivara] retargeter %s: %d source chains, %d target chains, %d pose bones aligned"), *Retargeter->GetName(), SourceChains,
			TargetChains, Aligned);

		// Saved only after mapping and alignment, so that the file holds the finished retargeter.
		// If saving fails, the retargeter is still returned and usable in this session.
		SavePackages({ SourceRig->GetPackage(), TargetRig->GetPackage(), Retargeter->GetPackage() }, OutNotSaved);
		return Retargeter;
	}

	// Retargets the Animation Blueprint and the assets it refers to into DestPath, then returns
	// the copy. Retargeter should be the one made for these same two meshes. OutCount is the
	// number of other new packages, not including the copy; it stays 0 on failure.
	UAnimBlueprint* RunBatchRetarget(UAnimBlueprint* AnimBlueprint, USkeletalMesh* SourceMesh, USkeletalMesh* TargetMesh, UIKRetargeter* Retargeter,
		const FString& DestPath, const FString& AssetName, int32& OutCount, FString& OutError, TArray<FString>* OutNotSaved)
	{
		OutCount = 0;
		if (AnimBlueprint == nullptr || SourceMesh == nullptr || TargetMesh == nullptr || Retargeter == nullptr)
		{
			OutError = TEXT("Retarget: something to retarget with is missing.");
			return nullptr;
		}
		const FString Folder = NormaliseFolder(DestPath);
		const FString FolderWithSlash = Folder + TEXT("/");

		// What exists before the run: the copy and the packages to save are taken only from what it adds.
		const TSet<UPackage*> PackagesBefore = PackagesUnder(FolderWithSlash);
		// Kept as a set of Blueprints besides the packages, so that one loaded before the run is
		// not mistaken for the new copy.
		TSet<UAnimBlueprint*> BlueprintsBefore;
		for (UAnimBlueprint* Blueprint : LoadedAnimBlueprints())
		{
			BlueprintsBefore.Add(Blueprint);
		}

		FIKRetargetBatchOperationContext Context;
		Context.AssetsToRetarget.Add(AnimBlueprint);
		Context.SourceMesh = SourceMesh;
		Context.TargetMesh = TargetMesh;
		Context.IKRetargetAsset = Retargeter;
		// Brings along the animations the Blueprint refers to; without them the copy would still
		// point at assets for the old skeleton.
		Context.bRemapReferencedAssets = true;
		Context.NameRule.Prefix = TEXT("");
		// The suffix must agree with NewName below: "ABP_Walk" with AssetName "Fox" becomes
		// "ABP_Walk_Fox" in both places.
		Context.NameRule.Suffix = TEXT("_") + AssetName;
		Context.NameRule.ReplaceFrom = TEXT("");
		Context.NameRule.ReplaceTo = TEXT("");
		Context.NameRule.FolderPath = DestPath;

		UIKRetargetBatchOperation* Operation = NewObject<UIKRetargetBatchOperation>(GetTransientPackage());
		// Rooted for the length of the run, because nothing else here keeps the operation from
		// being garbage collected.
		Operation->AddToRoot();
		Operation->RunRetarget(Context);
		Operation->RemoveFromRoot();

		const FString NewName = AnimBlueprint->GetName() + TEXT("_") + AssetName;
		const USkeleton* TargetSkeleton = TargetMesh->GetSkeleton();
		UAnimBlueprint* Copy = nullptr;
		UAnimBlueprint* Candidate = nullptr;
		UAnimBlueprint* AnyNew = nullptr;
		for (UAnimBlueprint* Blueprint : LoadedAnimBlueprints())
		{
			// A copy must be new, lie in the destination folder and use the target mesh's
			// skeleton, which rules out unrelated Blueprints that happened to load during the run.
			if (Blueprint == AnimBlueprint || BlueprintsBefore.Contains(Blueprint) || Blueprint->TargetSkeleton != TargetSkeleton
				|| !IsUnderFolder(Blueprint->GetPackage(), FolderWithSlash))
			{
				continue;
			}
			// An exact name ends the search. Failing that, the first new Blueprint whose name
			// starts with the original's is preferred, which covers a copy given a number; after
			// that, the first other new one will do.
			if (Blueprint->GetName().Equals(NewName, ESearchCase::IgnoreCase))
			{
				Copy = Blueprint;
				break;
			}
			if (Candidate == nullptr && Blueprint->GetName().StartsWith(AnimBlueprint->GetName(), ESearchCase::IgnoreCase))
			{
				Candidate = Blueprint;
			}
			AnyNew = AnyNew ? AnyNew : Blueprint;
		}
		Copy = Copy ? Copy : (Candidate ? Candidate : AnyNew);

		TArray<UPackage*> Made;
		// Packages found now but not before are taken as the run's output, both for saving and for
		// clearing up.
		for (UPackage* Package : PackagesUnder(FolderWithSlash))
		{
			if (!PackagesBefore.Contains(Package))
			{
				Made.Add(Package);
			}
		}
		if (Copy == nullptr)
		{
			// Sequences copied for a Blueprint copy that never came are taken out again.
			for (UPackage* Package : Made)
			{
				TArray<UObject*> Inside;
				// The list is complete before anything is discarded, because discarding moves
				// objects out of the package. Only direct contents are gathered, and the flag test
				// below picks the assets among them.
				GetObjectsWithOuter(Package, Inside, false);
				for (UObject* Asset : Inside)
				{
					if (Asset->HasAnyFlags(RF_Public | RF_Standalone))
					{
						DiscardAsset(Asset);
					}
				}
			}
			OutError = TEXT("The retarget ran but no Animation Blueprint copy for the character's skeleton was found.");
			return nullptr;
		}

		TArray<UPackage*> ToSave;
		for (UPackage* Package : Made)
		{
			// The copy is held back until the others are counted: 12 new packages including the
			// copy give an OutCount of 11. It is then added last, so it is saved in any case and
			// only once.
			if (Package != Copy->GetPackage())
			{
				ToSave.Add(Package);
			}
		}
		OutCount = ToSave.Num();
		ToSave.Add(Copy->GetPackage());
		SavePackages(ToSave, OutNotSaved);
		return Copy;
	}
}
