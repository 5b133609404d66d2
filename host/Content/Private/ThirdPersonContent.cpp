/*
 * Assembles the Third Person assets in memory, in order of dependency: the Mannequin set, the move
 * action, the key mappings that point to the action, the character Blueprint that points to all of
 * these, and the game mode that spawns the character. The Enhanced Input classes are reached by
 * name through reflection, so the code needs their module loaded at run time but none of their
 * headers. Blueprint settings are written to component templates and class default objects before
 * compiling. The four assets made here are registered at the end, after both Blueprints exist.
 */
#include "HostContent/ThirdPersonContent.h"

#include "Animation/AnimBlueprint.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor.h"
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SCS_Node.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/SpringArmComponent.h"
#include "HostContent/MannequinContent.h"
#include "HostOnly/HostThirdPersonCharacter.h"
#include "InputCoreTypes.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

namespace HostContent
{
	namespace
	{
		// Makes the package and hands back the name its asset must carry: the last part of the
		// path. "/Game" plus "/ThirdPerson/Input/Actions/IA_Move" gives IA_Move. ContentRoot
		// therefore has no trailing slash.
		UPackage* MakePackage(const FString& ContentRoot, const TCHAR* RelativePath, FName& OutName)
		{
			const FString PackageName = ContentRoot + RelativePath;
			OutName = FName(*FPaths::GetBaseFilename(PackageName));
			UPackage* Package = CreatePackage(*PackageName);
			Package->MarkPackageDirty();
			return Package;
		}

		/** IMC_Default's mappings: W/S along +Y/-Y of the move value, D/A along +X/-X, as the template's modifiers shape them. */
		void MapMoveKeys(UObject* Context, UObject* Action)
		{
			FArrayProperty* Mappings = CastField<FArrayProperty>(Context->GetClass()->FindPropertyByName(TEXT("Mappings")));
			// Null when the property is absent or is not an array of structs; the context then
			// stays without mappings and no error is reported.
			FStructProperty* Row = Mappings ? CastField<FStructProperty>(Mappings->Inner) : nullptr;
			if (!Row)
			{
				return;
			}
			FScriptArrayHelper Helper(Mappings, Mappings->ContainerPtrToValuePtr<void>(Context));
			// A key needs a row per direction, while a stick axis needs one row because its
			// reading is already signed.
			const struct
			{
				FKey Key;
				FVector Value;
			} Keys[] = {
				{ EKeys::W, FVector(0, 1, 0) }, { EKeys::S, FVector(0, -1, 0) }, { EKeys::D, FVector(1, 0, 0) }, { EKeys::A, FVector(-1, 0, 0) },
				{ EKeys::Gamepad_LeftY, FVector(0, 1, 0) }, { EKeys::Gamepad_LeftX, FVector(1, 0, 0) },
			};
			for (const auto& Entry : Keys)
			{
				// The address is fetched again for each row, since adding a value can move the
				// array's storage.
				uint8* Data = Helper.GetRawPtr(Helper.AddValue());
				CastField<FObjectPropertyBase>(Row->Struct->FindPropertyByName(TEXT("Action")))->SetObjectPropertyValue_InContainer(Data, Action);
				*Row->Struct->FindPropertyByName(TEXT("Key"))->ContainerPtrToValuePtr<FKey>(Data) = Entry.Key;
				*Row->Struct->FindPropertyByName(TEXT("HostValue"))->ContainerPtrToValuePtr<FVector>(Data) = Entry.Value;
			}
		}

		// Creates the character Blueprint, fills in its components and defaults, then compiles it.
		// Returns null when the Blueprint, its class or its construction script could not be made.
		UBlueprint* MakeCharacter(const FString& ContentRoot, const FMannequinContent& Mannequin, UObject* MoveAction, UObject* MappingContext)
		{
			FName Name;
			UPackage* Package = MakePackage(ContentRoot, ThirdPersonPaths::Character, Name);
			UBlueprint* Blueprint = FKismetEditorUtilities::CreateBlueprint(AHostThirdPersonCharacter::StaticClass(), Package, Name, BPTYPE_Normal,
				UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass());
			if (!Blueprint || !Blueprint->GeneratedClass || !Blueprint->SimpleConstructionScript)
			{
				return nullptr;
			}
			USimpleConstructionScript* Script = Blueprint->SimpleConstructionScript;
			USCS_Node* Boom = Script->CreateNode(USpringArmComponent::StaticClass(), TEXT("CameraBoom"));
			USCS_Node* Camera = Script->CreateNode(UCameraComponent::StaticClass(), TEXT("FollowCamera"));
			// The boom alone is added to the script; the camera enters as its child, which
			// attaches it to the arm.
			Script->AddNode(Boom);
			Boom->AddChildNode(Camera);
			// The template is what spawned characters copy their component from, so these values
			// are the defaults of every instance.
			USpringArmComponent* Arm = Cast<USpringArmComponent>(Boom->ComponentTemplate);
			Arm->TargetArmLength = 400.f;
			Arm->bUsePawnControlRotation = true;

			// The mesh and movement components come from the native parent class, so they are set
			// on the class default object and not through construction script nodes.
			AHostThirdPersonCharacter* Defaults = Cast<AHostThirdPersonCharacter>(Blueprint->GeneratedClass->GetDefaultObject());
			Defaults->MoveAction = MoveAction;
			Defaults->DefaultMappingContext = MappingContext;
			USkeletalMeshComponent* Mesh = Defaults->GetMesh();
			Mesh->SetSkeletalMesh(Mannequin.Mesh, false);
			// A character's origin is the centre of its capsule, not the ground, so the mesh is
			// lowered to bring its feet down.
			Mesh->SetRelativeLocation(FVector(0, 0, -88));
			// The Mannequin set can come without its Animation Blueprint; the character is then
			// still made, with a mesh that has no animation class.
			if (Mannequin.AnimBlueprint && Mannequin.AnimBlueprint->GeneratedClass)
			{
				Mesh->SetAnimationMode(EAnimationMode::AnimationBlueprint);
				Mesh->SetAnimInstanceClass(Mannequin.AnimBlueprint->GeneratedClass);
			}
			UCharacterMovementComponent* Movement = Defaults->GetCharacterMovement();
			Movement->bOrientRotationToMovement = true;
			// Yaw turns at 500 degrees per second, so a half turn toward the movement takes 180 /
			// 500 = 0.36 s.
			Movement->RotationRate = FRotator(0, 500, 0);
			Movement->MaxWalkSpeed = 500.f;
			Movement->BrakingDecelerationWalking = 2000.f;
			// Compiling comes after the edits because it builds the added nodes into the generated
			// class. It can also replace the default object, so Defaults, Mesh and Movement should
			// not be used past this point.
			FKismetEditorUtilities::CompileBlueprint(Blueprint);
			return Blueprint;
		}

		// Character must be non-null and already compiled, as its generated class is stored as the
		// default pawn; the caller sees to both.
		UBlueprint* MakeGameMode(const FString& ContentRoot, UBlueprint* Character)
		{
			FName Name;
			UPackage* Package = MakePackage(ContentRoot, ThirdPersonPaths::GameMode, Name);
			UBlueprint* Blueprint = FKismetEditorUtilities::CreateBlueprint(AGameModeBase::StaticClass(), Package, Name, BPTYPE_Normal,
				UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass());
			if (!Blueprint || !Blueprint->GeneratedClass)
			{
				return nullptr;
			}
			Cast<AGameModeBase>(Blueprint->GeneratedClass->GetDefaultObject())->DefaultPawnClass = Character->GeneratedClass.Get();
			FKismetEditorUtilities::CompileBlueprint(Blueprint);
			return Blueprint;
		}
	}

	// On false, OutError holds the reason and OutContent may be partly filled: the Mannequin's
	// assets can be listed although the Blueprints failed.
	bool CreateThirdPersonContent(const FString& ContentRoot, FThirdPersonContent& OutContent, FString& OutError)
	{
		OutContent = FThirdPersonContent();
		if (!GEditor)
		{
			OutError = TEXT("the Third Person content is made in a running editor");
			return false;
		}
		// Must precede the lookups below: FindObject finds classes already in memory and loads
		// nothing, and these two exist once their module is loaded.
		FModuleManager::Get().LoadModule(TEXT("EnhancedInput"));
		UClass* ActionClass = FindObject<UClass>(nullptr, TEXT("/Script/EnhancedInput.InputAction"));
		UClass* ContextClass = FindObject<UClass>(nullptr, TEXT("/Script/EnhancedInput.InputMappingContext"));
		if (!ActionClass || !ContextClass)
		{
			OutError = TEXT("the Enhanced Input plugin module could not be loaded");
			return false;
		}
		const FMannequinContent Mannequin = CreateMannequinContent(ContentRoot);
		if (!Mannequin.Mesh || !Mannequin.Skeleton)
		{
			OutError = TEXT("the Mannequin could not be made");
			return false;
		}
		OutContent.Assets = Mannequin.GetAssets();

		FName Name;
		UPackage* ActionPackage = MakePackage(ContentRoot, ThirdPersonPaths::MoveAction, Name);
		// Public lets the mapping context and the character refer to the action across packages;
		// standalone keeps it from garbage collection while nothing refers to it.
		OutContent.MoveAction = NewObject<UObject>(ActionPackage, ActionClass, Name, RF_Public | RF_Standalone);
		// An enum member can be reflected as a byte property or as an enum property, depending on
		// its declaration; both branches store the same value.
		if (FByteProperty* ValueType = CastField<FByteProperty>(ActionClass->FindPropertyByName(TEXT("ValueType"))))
		{
			ValueType->SetPropertyValue_InContainer(OutContent.MoveAction, uint8(2));
		}
		else if (FEnumProperty* EnumValueType = CastField<FEnumProperty>(ActionClass->FindPropertyByName(TEXT("ValueType"))))
		{
			// Axis2D.
			*EnumValueType->ContainerPtrToValuePtr<uint8>(OutContent.MoveAction) = 2;
		}
		UPackage* ContextPackage = MakePackage(ContentRoot, ThirdPersonPaths::MappingContext, Name);
		OutContent.MappingContext = NewObject<UObject>(ContextPackage, ContextClass, Name, RF_Public | RF_Standalone);
		MapMoveKeys(OutContent.MappingContext, OutContent.MoveAction);

		OutContent.Character = MakeCharacter(ContentRoot, Mannequin, OutContent.MoveAction, OutContent.MappingContext);
		OutContent.GameMode = OutContent.Character ? MakeGameMode(ContentRoot, OutContent.Character) : nullptr;
		if (!OutContent.Character || !OutContent.GameMode)
		{
			OutError = TEXT("the Third Person Blueprints did not compile");
			return false;
		}
		// The casts give the list a single element type. The Mannequin's assets are left out
		// because their own maker has registered them, and they are already in Assets.
		for (UObject* Asset : { OutContent.MoveAction, OutContent.MappingContext, (UObject*)OutContent.Character, (UObject*)OutContent.GameMode })
		{
			FAssetRegistryModule::AssetCreated(Asset);
			OutContent.Assets.Add(Asset);
		}
		return true;
	}
}
