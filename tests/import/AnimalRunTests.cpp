// Full runs of the animal import: the Details text in order (the content note after the game
// mode fragment, the project fragments last), a refused sprint component reported without
// failing, a game mode made from scratch when the project has no Third Person game mode, and a
// retargeter that cannot be made reported while the character still gets its mesh.
#include "ImportFixture.h"

#include "Import/QVAnimalImport.h"
#include "Import/QVThirdPersonSetup.h"

#include "Engine/Blueprint.h"
#include "GameFramework/GameModeBase.h"
#include "HAL/FileManager.h"
#include "HostOnly/IKRigEditorSeams.h"
#include "HostOnly/StringConversion.h"
#include "SubobjectDataSubsystem.h"

#include <gtest/gtest.h>

namespace
{
	using namespace ImportTest;

	/** Index of each fragment in Text, in the order given; -1 marks a missing one. */
	TArray<int32> Positions(const FString& Text, const TArray<const TCHAR*>& Fragments)
	{
		TArray<int32> Result;
		for (const TCHAR* Fragment : Fragments)
		{
			Result.Add(Text.Find(Fragment));
		}
		return Result;
	}

	TEST(AnimalRun, HorseDetailsInOrder)
	{
		FImportProject Import;
		FString Details;
		ASSERT_EQ(ImportAnimalWithThirdPerson(SamplePath(TEXT("Horse/Horse.fbx")), TEXT("/Game/Quivara"), TEXT("Horse"), true, true, Details, TEXT("Horse")),
			FString())
			<< Details;
		const TArray<int32> At = Positions(Details, { TEXT("Imported Horse with its own skeleton Horse_Skeleton"), TEXT(", gait: ABP_Horse_Gait"),
			TEXT(", hold Shift to sprint ("), TEXT(", BP_Horse_GameMode plays as BP_Horse_ThirdPerson (top speed "),
			TEXT(" cm/s: hold forward to go from a walk to a gallop), added Epic's Third Person content, project input set to Enhanced Input, this level uses "
				 "it (save the level), set as the project's default game mode") });
		for (int32 Index = 0; Index < At.Num(); ++Index)
		{
			EXPECT_GE(At[Index], 0) << Index << ": " << Details;
			if (Index > 0)
			{
				EXPECT_GT(At[Index], At[Index - 1]) << Index << ": " << Details;
			}
		}
		EXPECT_EQ(At[0], 0);
		EXPECT_TRUE(Details.EndsWith(TEXT("set as the project's default game mode"))) << Details;
	}

	TEST(AnimalRun, RefusedSprintComponentAndNoTemplateGameMode)
	{
		FImportProject Import;
		FString Note;
		ASSERT_EQ(EnsureThirdPersonContent(TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin"), Note), FString());
		ASSERT_TRUE(IFileManager::Get().Delete(*Import.Project.GetPath(TEXT("Content/ThirdPerson/Blueprints/BP_ThirdPersonGameMode.uasset"))));
		USubobjectDataSubsystem::HostSetRefuseAddReason(FText::FromString(TEXT("components are locked")));
		FString Details;
		const FString Error =
			ImportAnimalWithThirdPerson(SamplePath(TEXT("Spider/Spider.fbx")), TEXT("/Game/Quivara"), TEXT("Spider"), false, false, Details, TEXT("multileg"));
		USubobjectDataSubsystem::HostSetRefuseAddReason(FText());
		ASSERT_EQ(Error, FString()) << Details;
		EXPECT_TRUE(Details.Contains(TEXT(", the sprint component could not be added: components are locked, BP_Spider_GameMode plays as"))) << Details;
		EXPECT_FALSE(Details.Contains(TEXT("added Epic's"))) << "the content was there";
		UBlueprint* GameMode = LoadObject<UBlueprint>(nullptr, TEXT("/Game/Quivara/BP_Spider_GameMode.BP_Spider_GameMode"));
		ASSERT_NE(GameMode, nullptr);
		EXPECT_EQ(GameMode->ParentClass.Get(), AGameModeBase::StaticClass());
	}

	TEST(AnimalRun, AFailedRetargeterStillReplacesTheMesh)
	{
		FImportProject Import;
		UE::IKRigEditor::Host::FIKRigEditorSeams Seams;
		Seams.bRetargetFactoryFails = true;
		UE::IKRigEditor::Host::FScopedIKRigEditorSeams Scoped(Seams);
		FString Details;
		ASSERT_EQ(ImportWithThirdPerson(SamplePath(TEXT("Hero/Hero.fbx")), FString(), FString(), TEXT("/Game/Quivara"), TEXT("Hero"), false, false, Details, true),
			FString())
			<< Details;
		EXPECT_TRUE(Details.StartsWith(TEXT("Imported Hero with its own skeleton Hero_Skeleton, physics: ABP_Hero_Physics, retarget failed: "))) << Details;
		EXPECT_TRUE(Details.Contains(TEXT(", mesh replaced in BP_Hero_ThirdPerson, added Epic's Third Person content"))) << Details;
	}
}
