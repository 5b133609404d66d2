// Animal import and ride setup: the animal on its own skeleton at a natural size, a gait
// Animation Blueprint, a Third Person character copy fitted to the animal's proportions and top
// speed, the sprint component and a game mode.
#include "Import/QVAnimalImport.h"

#include "Import/QVAnimBPBuilder.h"
#include "Import/QVAnimalPlacement.h"
#include "Import/QVCharacterImport.h"
#include "Import/QVGameModeSetup.h"
#include "Import/QVImportSaving.h"
#include "Import/QVRetarget.h"
#include "Import/QVThirdPersonPaths.h"
#include "Import/QVThirdPersonSetup.h"

#include "AnimNode_QuivaraGait.h"
#include "Animation/AnimBlueprint.h"
#include "AssetToolsModule.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Blueprint.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "IAssetTools.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Misc/Paths.h"
#include "QuivaraRideComponent.h"
#include "SubobjectDataSubsystem.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

using namespace UE::QVImport;

namespace
{
	template <class T>
	T* EditableTemplate(const FSubobjectDataHandle& Handle, UBlueprint* Blueprint)
	{
		const FSubobjectData* Data = Handle.GetData();
		// The templates are what the Blueprint edits.
		return Data ? const_cast<T*>(Data->GetObjectForBlueprint<T>(Blueprint)) : nullptr;
	}

	/** The copy's mesh, capsule, movement and camera arm fitted to the animal; false without a mesh component. */
	bool FitCharacter(UBlueprint* Copy, const TArray<FSubobjectDataHandle>& Handles, USkeletalMesh* Mesh, UClass* GaitClass,
		const FQVAnimalPlacement& Placement, float Scale)
	{
		bool bMeshComponent = false;
		for (const FSubobjectDataHandle& Handle : Handles)
		{
			if (USkeletalMeshComponent* MeshComponent = EditableTemplate<USkeletalMeshComponent>(Handle, Copy))
			{
				bMeshComponent = true;
				MeshComponent->SetSkeletalMesh(Mesh, false);
				MeshComponent->SetAnimationMode(EAnimationMode::AnimationBlueprint, true);
				MeshComponent->SetAnimInstanceClass(GaitClass);
				// Bones refreshed off screen too (the gait keeps its feet where they are), as for characters.
				MeshComponent->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
				MeshComponent->SetRelativeLocation(Placement.GetMeshLocation(), false, nullptr, ETeleportType::None);
				MeshComponent->SetRelativeRotation(FRotator(0.0, Placement.Yaw, 0.0));
				MeshComponent->SetRelativeScale3D(FVector(Scale, Scale, Scale));
			}
			else if (UCapsuleComponent* Capsule = EditableTemplate<UCapsuleComponent>(Handle, Copy))
			{
				Capsule->SetCapsuleSize(Placement.CapsuleRadius, Placement.CapsuleHalfHeight, true);
			}
			else if (UCharacterMovementComponent* Movement = EditableTemplate<UCharacterMovementComponent>(Handle, Copy))
			{
				Movement->MaxWalkSpeed = Placement.TopSpeed;
				Movement->MaxAcceleration = Placement.GetMaxAcceleration();
				Movement->BrakingDecelerationWalking = Placement.GetBrakingDeceleration();
				Movement->RotationRate = FRotator(0.0, 140.0, 0.0);
				Movement->bOrientRotationToMovement = true;
			}
			else if (USpringArmComponent* Arm = EditableTemplate<USpringArmComponent>(Handle, Copy))
			{
				Arm->TargetArmLength = Placement.GetArmLength();
				Arm->SocketOffset = Placement.GetArmSocketOffset();
			}
		}
		return bMeshComponent;
	}

	/** The sprint component under the root, at speeds from the top speed. */
	void AddRideComponent(UBlueprint* Copy, const TArray<FSubobjectDataHandle>& Handles, const FQVAnimalPlacement& Placement, FString& Details)
	{
		USubobjectDataSubsystem* Subobjects = USubobjectDataSubsystem::Get();
		if (!Subobjects || Handles.Num() == 0)
		{
			return;
		}
		FAddNewSubobjectParams Params;
		Params.ParentHandle = Handles[0];
		Params.NewClass = UQuivaraRideComponent::StaticClass();
		Params.BlueprintContext = Copy;
		FText Reason;
		const FSubobjectDataHandle Added = Subobjects->AddNewSubobject(Params, Reason);
		UQuivaraRideComponent* Ride = Added.IsValid() ? EditableTemplate<UQuivaraRideComponent>(Added, Copy) : nullptr;
		if (!Ride)
		{
			Details += TEXT(", the sprint component could not be added: ") + Reason.ToString();
			return;
		}
		Ride->NormalSpeed = Placement.TopSpeed;
		Ride->SprintSpeed = Placement.GetSprintSpeed();
		Ride->SprintAcceleration = Placement.GetSprintAcceleration();
		Details += FString::Printf(TEXT(", hold Shift to sprint (%.0f cm/s)"), Ride->SprintSpeed);
	}
}

FString ImportAnimalWithThirdPerson(const FString& FbxPath, const FString& DestPath, const FString& AssetName,
	bool bUseInLevel, bool bSetDefaultGameMode, FString& Details, const FString& Species)
{
	if (!FPaths::FileExists(FbxPath))
	{
		return FString::Printf(TEXT("FBX not found: %s"), *FbxPath);
	}
	FString Error;
	if (!CheckDestinationFolder(DestPath, AssetName, Error))
	{
		return Error;
	}
	FString Note;
	UBlueprint* TemplateCharacter = nullptr;
	UBlueprint* TemplateGameMode = nullptr;
	Error = LoadThirdPersonTemplates(Note, TemplateCharacter, TemplateGameMode);
	if (!Error.IsEmpty())
	{
		return Error;
	}

	// The animal on its own skeleton.
	FString ImportDetails;
	Error = ImportCharacterFbx(FbxPath, FString(), FString(), DestPath, AssetName, FString(), ImportDetails, false);
	Details = ImportDetails;
	if (!Error.IsEmpty())
	{
		return Error;
	}
	USkeletalMesh* Mesh = LoadObject<USkeletalMesh>(nullptr, *ToObjectPath(DestPath / FPaths::GetBaseFilename(FbxPath)));
	if (!Mesh || !Mesh->GetSkeleton())
	{
		return TEXT("The animal was imported, but its mesh could not be found again.");
	}

	// Natural size and the gait Animation Blueprint.
	FString SizeText;
	const float Scale = NaturalSizeScale(Mesh, Species, SizeText);
	if (!SizeText.IsEmpty())
	{
		Details += TEXT(", ") + SizeText;
	}
	FString GaitPackage;
	FString GaitName;
	FAssetToolsModule::GetModule().Get().CreateUniqueAssetName(DestPath / (TEXT("ABP_") + AssetName + TEXT("_Gait")), FString(), GaitPackage, GaitName);
	UAnimBlueprint* Gait = QVAnimBPBuilder::CreateGaitAnimBlueprint(Mesh->GetSkeleton(), DestPath, GaitName);
	if (!Gait || !Gait->GeneratedClass.Get())
	{
		return TEXT("Could not create the gait Animation Blueprint.");
	}
	Details += FString::Printf(TEXT(", gait: %s"), *Gait->GetName());

	// The animal's proportions.
	const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
	TArray<FTransform> ComponentSpace;
	QVRetarget::ComputeComponentSpaceRefPose(RefSkeleton, ComponentSpace);
	const FQVAnimalPlacement Placement = ComputeAnimalPlacement(RefSkeleton, ComponentSpace, Mesh->GetImportedBounds(), Scale,
		FAnimNode_QuivaraGait::MaxNaturalSpeed(RefSkeleton, Scale));

	// The character copy fitted to the animal, with the sprint component.
	UBlueprint* Copy = DuplicateBlueprint(TemplateCharacter, DestPath, TEXT("BP_") + AssetName + TEXT("_ThirdPerson"));
	if (!Copy)
	{
		return TEXT("Could not copy the Third Person character Blueprint.");
	}
	TArray<FSubobjectDataHandle> Handles;
	if (USubobjectDataSubsystem* Subobjects = USubobjectDataSubsystem::Get())
	{
		Subobjects->K2_GatherSubobjectDataForBlueprint(Copy, Handles);
	}
	if (!FitCharacter(Copy, Handles, Mesh, Gait->GeneratedClass.Get(), Placement, Scale))
	{
		return TEXT("The copied character Blueprint has no skeletal mesh component.");
	}
	AddRideComponent(Copy, Handles, Placement, Details);
	FKismetEditorUtilities::CompileBlueprint(Copy);
	if (!Copy->GeneratedClass.Get())
	{
		return TEXT("The animal character Blueprint did not compile.");
	}

	// The game mode, then the project.
	UBlueprint* GameMode = MakeGameModeBlueprint(TemplateGameMode, DestPath, AssetName, Copy->GeneratedClass.Get());
	if (!GameMode)
	{
		return TEXT("Could not make the game mode Blueprint.");
	}
	Details += FString::Printf(TEXT(", %s plays as %s (top speed %.0f cm/s: hold forward to go from a walk to a gallop)"), *GameMode->GetName(),
		*Copy->GetName(), Placement.TopSpeed);
	SavePackages({ Copy->GetOutermost(), GameMode->GetOutermost(), Gait->GetOutermost() }, Details);
	if (!Note.IsEmpty())
	{
		Details += TEXT(", ") + Note;
	}
	SetProjectInputToEnhancedInput(Details);
	if (bUseInLevel)
	{
		UseGameModeInOpenLevel(GameMode, Details);
	}
	if (bSetDefaultGameMode)
	{
		SetProjectDefaultGameMode(GameMode, Details);
	}
	return FString();
}
