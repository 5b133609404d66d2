// Blueprints made and compiled by code: the generated class and its default object, values that
// survive compiles, the failure seam, compile steps, and a reload from disk.
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "FileHelpers.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "HostOnly/HostBlueprintCompiler.h"
#include "HostOnly/HostEditor.h"
#include "Kismet2/BlueprintEditorUtils.h"
#include "Kismet2/CompilerResultsLog.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Templates/Casts.h"
#include "Testing/ScopedTestProject.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	struct FBlueprintFixture
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		~FBlueprintFixture()
		{
			UE::Editor::Host::SetBlueprintCompileFails(nullptr);
			UE::CoreUObject::Host::DestroyObject(CreatePackage(TEXT("/Game/BP_Test")));
		}

		UBlueprint* Make(UClass* Parent)
		{
			return FKismetEditorUtilities::CreateBlueprint(Parent, CreatePackage(TEXT("/Game/BP_Test")), TEXT("BP_Test"), BPTYPE_Normal);
		}
	};
}

TEST(KismetCompile, MakesTheGeneratedClassAndKeepsDefaultsAcrossCompiles)
{
	FBlueprintFixture Fixture;
	UBlueprint* Blueprint = Fixture.Make(AActor::StaticClass());
	ASSERT_NE(Blueprint, nullptr);
	EXPECT_TRUE(Blueprint->HasAllFlags(RF_Public | RF_Standalone | RF_Transactional));
	EXPECT_NE(Blueprint->SimpleConstructionScript, nullptr);
	EXPECT_EQ(Blueprint->Status, BS_UpToDate);
	UClass* Class = Blueprint->GeneratedClass.Get();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetPathName(), TEXT("/Game/BP_Test.BP_Test_C"));
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
	EXPECT_EQ(UBlueprint::GetBlueprintFromClass(Class), Blueprint);
	AActor* Defaults = Cast<AActor>(Class->GetDefaultObject());
	ASSERT_NE(Defaults, nullptr);
	EXPECT_EQ(Defaults->GetClass(), Class);

	Defaults->Tags = {TEXT("Kept")};
	FBlueprintEditorUtils::MarkBlueprintAsModified(Blueprint);
	EXPECT_EQ(Blueprint->Status, BS_Dirty);
	FKismetEditorUtilities::CompileBlueprint(Blueprint);
	EXPECT_EQ(Blueprint->GeneratedClass.Get(), Class);
	EXPECT_EQ(Class->GetDefaultObject(), Defaults);
	EXPECT_EQ(Defaults->Tags, TArray<FName>{TEXT("Kept")});

	// A new parent: a new default object that takes over the values both classes have.
	Blueprint->ParentClass = ACharacter::StaticClass();
	FKismetEditorUtilities::CompileBlueprint(Blueprint);
	ASSERT_EQ(Blueprint->GeneratedClass.Get(), Class);
	EXPECT_EQ(Class->GetSuperClass(), ACharacter::StaticClass());
	ACharacter* NewDefaults = Cast<ACharacter>(Class->GetDefaultObject());
	ASSERT_NE(NewDefaults, nullptr);
	EXPECT_EQ(NewDefaults->Tags, TArray<FName>{TEXT("Kept")});
}

TEST(KismetCompile, AFailingCompileLeavesNoGeneratedClass)
{
	FBlueprintFixture Fixture;
	UBlueprint* Blueprint = Fixture.Make(AActor::StaticClass());
	ASSERT_NE(Blueprint->GeneratedClass.Get(), nullptr);
	UE::Editor::Host::SetBlueprintCompileFails(Blueprint);
	FCompilerResultsLog Results;
	FKismetEditorUtilities::CompileBlueprint(Blueprint, EBlueprintCompileOptions::None, &Results);
	EXPECT_EQ(Blueprint->GeneratedClass.Get(), nullptr);
	EXPECT_EQ(Blueprint->Status, BS_Error);
	EXPECT_EQ(Results.NumErrors, 1);
	UE::Editor::Host::SetBlueprintCompileFails(nullptr);
	FKismetEditorUtilities::CompileBlueprint(Blueprint);
	EXPECT_NE(Blueprint->GeneratedClass.Get(), nullptr);
	// Classes that cannot be parents give no Blueprint at all.
	EXPECT_EQ(FKismetEditorUtilities::CreateBlueprint(nullptr, CreatePackage(TEXT("/Game/BP_Test")), TEXT("BP_None"), BPTYPE_Normal), nullptr);
}

TEST(KismetCompile, RunsTheStepsRegisteredForTheKindOfBlueprint)
{
	FBlueprintFixture Fixture;
	TArray<FString> Ran;
	UE::Editor::Host::RegisterBlueprintCompileStep(UBlueprint::StaticClass(), TEXT("TestStep"),
		[&Ran](UBlueprint& Blueprint, UBlueprintGeneratedClass& Class, FCompilerResultsLog& Results)
		{
			Ran.Add(Class.GetName());
			// The default object exists when steps run.
			return Class.GetDefaultObject(false) != nullptr && !Blueprint.GetName().Contains(TEXT("Fail"));
		});
	UBlueprint* Blueprint = Fixture.Make(AActor::StaticClass());
	EXPECT_EQ(Ran, TArray<FString>{TEXT("BP_Test_C")});
	EXPECT_NE(Blueprint->GeneratedClass.Get(), nullptr);
	UBlueprint* Failing = FKismetEditorUtilities::CreateBlueprint(AActor::StaticClass(), CreatePackage(TEXT("/Game/BP_Test")), TEXT("BP_Fail"), BPTYPE_Normal);
	ASSERT_NE(Failing, nullptr);
	EXPECT_EQ(Failing->GeneratedClass.Get(), nullptr);
	UE::Editor::Host::UnregisterBlueprintCompileStep(TEXT("TestStep"));
	FKismetEditorUtilities::CompileBlueprint(Failing);
	EXPECT_NE(Failing->GeneratedClass.Get(), nullptr);
	EXPECT_EQ(Ran.Num(), 2);
}

// Saved, dropped from memory and loaded again: the class is rebuilt and the default object's values come back.
TEST(KismetCompile, ALoadedBlueprintGetsItsClassAndDefaultsBack)
{
	FBlueprintFixture Fixture;
	UBlueprint* Blueprint = Fixture.Make(AActor::StaticClass());
	Cast<AActor>(Blueprint->GeneratedClass.Get()->GetDefaultObject())->Tags = {TEXT("Saved")};
	ASSERT_EQ(FEditorFileUtils::PromptForCheckoutAndSave({Blueprint->GetOutermost()}, false, false), FEditorFileUtils::PR_Success);
	UE::CoreUObject::Host::DestroyObject(Blueprint->GetOutermost());
	ASSERT_EQ(FindObject<UBlueprint>(nullptr, TEXT("/Game/BP_Test.BP_Test")), nullptr);

	UBlueprint* Loaded = LoadObject<UBlueprint>(nullptr, TEXT("/Game/BP_Test.BP_Test"));
	ASSERT_NE(Loaded, nullptr);
	UClass* Class = Loaded->GeneratedClass.Get();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
	EXPECT_EQ(Cast<AActor>(Class->GetDefaultObject())->Tags, TArray<FName>{TEXT("Saved")});
	EXPECT_EQ(LoadObject<UClass>(nullptr, TEXT("/Game/BP_Test.BP_Test_C")), Class);
}
