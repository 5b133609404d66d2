// Playing in the host world: the game mode Play picks, the default pawn possessed by the
// player, movement from the move action through Enhanced Input (or none without the plugin),
// Blueprint components made at spawn, and the project settings Play reads written to the
// project's default configuration files.
#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/SCS_Node.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "GameFramework/WorldSettings.h"
#include "GameMapsSettings.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostThirdPersonCharacter.h"
#include "HostOnly/HostWorld.h"
#include "HostOnly/StringConversion.h"
#include "Modules/ModuleManager.h"
#include "Testing/ScopedTestProject.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Sets up class defaults, project settings and worlds, starts play, and checks the pawn, its
	// components or the configuration files that result. The two movement tests share PlayAndHoldW
	// and differ in what they prepare beforehand. Loading the EnhancedInput module, choosing the
	// input classes and filling the character's defaults must come before that call, because the
	// controller and pawn are created inside it. Class defaults and settings are global objects,
	// so each test opens with its own FScopedTestProject.
	constexpr float Dt = 1.f / 60.f;

	UClass* FindClass(const TCHAR* Path)
	{
		return FindObject<UClass>(nullptr, Path);
	}

	/** IA_Move and IMC_Default as the Third Person content has them (W forward, D right). */
	void MakeMoveInput(AHostThirdPersonCharacter* Defaults)
	{
		// The plugin's classes are looked up by path, so this code needs none of its headers. The
		// module must be loaded first, or both lookups give null. A failed ASSERT ends only this
		// helper, and the calling test goes on.
		UClass* ActionClass = FindClass(TEXT("/Script/EnhancedInput.InputAction"));
		UClass* ContextClass = FindClass(TEXT("/Script/EnhancedInput.InputMappingContext"));
		ASSERT_NE(ActionClass, nullptr);
		ASSERT_NE(ContextClass, nullptr);
		UObject* Action = NewObject<UObject>(GetTransientPackage(), ActionClass, FName(TEXT("IA_Move")));
		UObject* Context = NewObject<UObject>(GetTransientPackage(), ContextClass, FName(TEXT("IMC_Default")));
		// Mappings through reflection, as a saved asset would carry them.
		FArrayProperty* Mappings = CastField<FArrayProperty>(ContextClass->FindPropertyByName(TEXT("Mappings")));
		ASSERT_NE(Mappings, nullptr);
		// The helper edits the array inside Context in place, using only the reflected element
		// type.
		FScriptArrayHelper Helper(Mappings, Mappings->ContainerPtrToValuePtr<void>(Context));
		const struct
		{
			FKey Key;
			// X is right and Y is forward, so W is (0, 1, 0) and D is (1, 0, 0).
			FVector Value;
		} Keys[] = { { EKeys::W, FVector(0, 1, 0) }, { EKeys::S, FVector(0, -1, 0) }, { EKeys::D, FVector(1, 0, 0) }, { EKeys::A, FVector(-1, 0, 0) } };
		FStructProperty* Inner = CastField<FStructProperty>(Mappings->Inner);
		for (const auto& Entry : Keys)
		{
			// AddValue returns the index of the new row. Fetch the row pointer again after every
			// add, because growing the array can move its storage.
			uint8* Row = Helper.GetRawPtr(Helper.AddValue());
			// The object reference goes through its property class, while Key and HostValue are
			// written through typed pointers, so FKey and FVector must match the declared property
			// types exactly.
			CastField<FObjectPropertyBase>(Inner->Struct->FindPropertyByName(TEXT("Action")))->SetObjectPropertyValue_InContainer(Row, Action);
			*Inner->Struct->FindPropertyByName(TEXT("Key"))->ContainerPtrToValuePtr<FKey>(Row) = Entry.Key;
			*Inner->Struct->FindPropertyByName(TEXT("HostValue"))->ContainerPtrToValuePtr<FVector>(Row) = Entry.Value;
		}
		// These go on the class defaults, which a pawn copies when it is spawned. Setting them
		// after play has started would not reach the pawn.
		Defaults->MoveAction = Action;
		Defaults->DefaultMappingContext = Context;
	}

	/** Plays a level whose game mode gives the player the host Third Person character, holds W for a second. */
	struct FPlayResult
	{
		// Stays null when the game starts without a player, so tests assert on it before using it.
		APawn* Pawn = nullptr;
		FVector Moved = FVector::ZeroVector;
	};

	// Level only carries the world settings that choose the game mode, while Game is the world
	// that is played and stepped. StartGame connects the two, so both the default pawn class and
	// the level's game mode must be set before it.
	FPlayResult PlayAndHoldW()
	{
		FHostWorld Level;
		FHostWorld Game;
		Game.GetCollision().AddGround(0.0);
		// This changes the shared class default object, so the value outlasts this function.
		GetMutableDefault<AGameModeBase>()->DefaultPawnClass = AHostThirdPersonCharacter::StaticClass();
		Level->GetWorldSettings()->DefaultGameMode = AGameModeBase::StaticClass();
		FPlayResult Result;
		APlayerController* Player = Game.StartGame(Level.Get(), FTransform(FVector(0, 0, 88)));
		// ASSERT cannot be used in a function that returns a value, so the failure is recorded
		// here and the early return below avoids the null pointer.
		EXPECT_NE(Player, nullptr);
		if (!Player)
		{
			return Result;
		}
		Result.Pawn = Player->GetPawn();
		EXPECT_TRUE(Result.Pawn && Result.Pawn->IsA<AHostThirdPersonCharacter>());
		// Read before the key goes down, so the difference holds only what happened during the
		// run.
		const FVector Start = Result.Pawn->GetActorLocation();
		// No release is ever sent, so one press keeps W held for the whole run.
		FHostWorld::PressKey(Player, EKeys::W);
		// One simulated second in steps of 1/60 s, which is about 60 frames.
		Game.RunFor(1.0, Dt);
		Result.Moved = Result.Pawn->GetActorLocation() - Start;
		return Result;
	}

	TEST(Play, HoldingWMovesTheDefaultPawnThroughEnhancedInput)
	{
		FScopedTestProject Project;
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("EnhancedInput")), nullptr);
		UClass* PlayerInputClass = FindClass(TEXT("/Script/EnhancedInput.EnhancedPlayerInput"));
		UClass* ComponentClass = FindClass(TEXT("/Script/EnhancedInput.EnhancedInputComponent"));
		ASSERT_NE(PlayerInputClass, nullptr);
		ASSERT_NE(ComponentClass, nullptr);
		// The player controller creates its input objects from these two settings, so they must
		// name the Enhanced Input classes before play starts.
		UInputSettings::SetDefaultPlayerInputClass(PlayerInputClass);
		UInputSettings::SetDefaultInputComponentClass(ComponentClass);
		MakeMoveInput(GetMutableDefault<AHostThirdPersonCharacter>());

		const FPlayResult Result = PlayAndHoldW();
		ASSERT_NE(Result.Pawn, nullptr);
		EXPECT_TRUE(Cast<AHostThirdPersonCharacter>(Result.Pawn)->HostIsMoveBound());
		// Forward input ends up as world +X because the start transform has no rotation. Only a
		// lower bound is checked, while the tight limit on Y shows that the path is straight.
		EXPECT_GT(Result.Moved.X, 200.0);
		EXPECT_NEAR(Result.Moved.Y, 0.0, 1.0);
	}

	TEST(Play, WithoutEnhancedInputTheTemplateCharacterStands)
	{
		FScopedTestProject Project;
		// A precondition: if an earlier test had left the plugin's classes registered, this run
		// would not show the case without it.
		EXPECT_EQ(FindClass(TEXT("/Script/EnhancedInput.EnhancedPlayerInput")), nullptr);
		const FPlayResult Result = PlayAndHoldW();
		ASSERT_NE(Result.Pawn, nullptr);
		EXPECT_FALSE(Cast<AHostThirdPersonCharacter>(Result.Pawn)->HostIsMoveBound());
		// The length covers all three axes, so the pawn may not fall or settle on the ground
		// either.
		EXPECT_NEAR(Result.Moved.Size(), 0.0, 1e-6);
	}

	TEST(Play, GameModeOverrideThenProjectDefault)
	{
		FScopedTestProject Project;
		FHostWorld Level;
		EXPECT_EQ(FHostWorld::FindGameModeClass(Level.Get()), AGameModeBase::StaticClass());
		// An existing class that is not a game mode, so the lookup has to reject it and fall back
		// to AGameModeBase.
		UGameMapsSettings::SetGlobalDefaultGameMode(TEXT("/Script/Engine.WorldSettings"));
		EXPECT_EQ(FHostWorld::FindGameModeClass(Level.Get()), AGameModeBase::StaticClass()) << "not a game mode";
		Level->GetWorldSettings()->DefaultGameMode = AGameModeBase::StaticClass();
		EXPECT_EQ(FHostWorld::FindGameModeClass(Level.Get()), AGameModeBase::StaticClass());
	}

	TEST(Play, ConstructionScriptComponentsFollowTheirTemplates)
	{
		FScopedTestProject Project;
		USimpleConstructionScript* Script = NewObject<USimpleConstructionScript>(GetTransientPackage(), FName(TEXT("TestScript")));
		USCS_Node* Boom = Script->CreateNode(USpringArmComponent::StaticClass(), TEXT("CameraBoom"));
		USCS_Node* Camera = Script->CreateNode(UCameraComponent::StaticClass(), TEXT("FollowCamera"));
		// The boom is added to the script as a root node and the camera as its child. This tree
		// decides the attachments checked below.
		Script->AddNode(Boom);
		Boom->AddChildNode(Camera);
		// Values are set on the templates before the spawn, since the character's components take
		// them from there.
		Cast<USpringArmComponent>(Boom->ComponentTemplate)->TargetArmLength = 450.f;
		Cast<USpringArmComponent>(Boom->ComponentTemplate)->SetRelativeLocation(FVector(0, 0, 60));
		USimpleConstructionScript::HostSetForClass(AHostThirdPersonCharacter::StaticClass(), Script);

		FHostWorld World;
		AHostThirdPersonCharacter* Character = World.Spawn<AHostThirdPersonCharacter>(FVector(100, 0, 88));
		// Cleared right after the spawn and before the first ASSERT that could leave the test, so
		// later characters of this class are built without the script.
		USimpleConstructionScript::HostSetForClass(AHostThirdPersonCharacter::StaticClass(), nullptr);
		ASSERT_NE(Character, nullptr);
		USpringArmComponent* Arm = Character->FindComponentByClass<USpringArmComponent>();
		UCameraComponent* View = Character->FindComponentByClass<UCameraComponent>();
		ASSERT_NE(Arm, nullptr);
		ASSERT_NE(View, nullptr);
		EXPECT_EQ(Arm->GetFName(), FName(TEXT("CameraBoom")));
		EXPECT_EQ(Arm->TargetArmLength, 450.f);
		// The character owns a component of its own, not the template, so changing one character
		// leaves the template as it was.
		EXPECT_NE(Arm, Boom->ComponentTemplate);
		// A root node of the script attaches to the root the character already has. The capsule
		// stays the root component.
		EXPECT_EQ(Arm->GetAttachParent(), Character->GetCapsuleComponent());
		EXPECT_EQ(View->GetAttachParent(), Arm);
		// The spawn point (100, 0, 88) plus the boom's relative offset (0, 0, 60) gives (100, 0,
		// 148).
		EXPECT_EQ(Arm->GetComponentLocation(), FVector(100, 0, 148));
		EXPECT_EQ(Character->GetRootComponent(), Character->GetCapsuleComponent());
	}

	TEST(Play, InputAndGameModeSettingsGoToTheDefaultConfigFiles)
	{
		FScopedTestProject Project;
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("EnhancedInput")), nullptr);
		UInputSettings::SetDefaultPlayerInputClass(FindClass(TEXT("/Script/EnhancedInput.EnhancedPlayerInput")));
		UInputSettings::SetDefaultInputComponentClass(FindClass(TEXT("/Script/EnhancedInput.EnhancedInputComponent")));
		UInputSettings* Input = UInputSettings::GetInputSettings();
		Input->SaveConfig();
		EXPECT_TRUE(Input->TryUpdateDefaultConfigFile());
		const FString InputIni = Project.ReadFile(TEXT("Config/DefaultInput.ini"));
		EXPECT_TRUE(InputIni.Contains(TEXT("[/Script/Engine.InputSettings]"))) << InputIni;
		EXPECT_TRUE(InputIni.Contains(TEXT("DefaultPlayerInputClass=/Script/EnhancedInput.EnhancedPlayerInput"))) << InputIni;
		EXPECT_TRUE(InputIni.Contains(TEXT("DefaultInputComponentClass=/Script/EnhancedInput.EnhancedInputComponent"))) << InputIni;

		// An unrelated section is put in the file first, so finding Keep=1 at the end shows that
		// the update merges into the file instead of replacing it.
		ASSERT_TRUE(Project.WriteFile(TEXT("Config/DefaultEngine.ini"), TEXT("[/Script/Other.Settings]\nKeep=1\n")));
		// The test creates no such Blueprint, so the setting has to be kept and written as a path
		// without the class being loaded.
		UGameMapsSettings::SetGlobalDefaultGameMode(TEXT("/Game/Q/BP_Fox_GameMode.BP_Fox_GameMode_C"));
		EXPECT_TRUE(UGameMapsSettings::GetGameMapsSettings()->TryUpdateDefaultConfigFile());
		const FString EngineIni = Project.ReadFile(TEXT("Config/DefaultEngine.ini"));
		EXPECT_TRUE(EngineIni.Contains(TEXT("[/Script/EngineSettings.GameMapsSettings]"))) << EngineIni;
		EXPECT_TRUE(EngineIni.Contains(TEXT("GlobalDefaultGameMode=/Game/Q/BP_Fox_GameMode.BP_Fox_GameMode_C"))) << EngineIni;
		EXPECT_TRUE(EngineIni.Contains(TEXT("Keep=1"))) << EngineIni;
	}
}
