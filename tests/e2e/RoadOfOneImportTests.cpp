// The road of one import, as a user takes it: Tools > "Quivara Characters", paste the token, Connect,
// select the Hero, "Import with Third Person", then the Horse with "Import and ride it", against the
// local portal over HTTPS, with the token in the real keyring.
#include <gtest/gtest.h>

#include "CoreGlobals.h"
#include "Framework/Docking/TabManager.h"
#include "HAL/PlatformProcess.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"
#include "HostOnly/PluginsHost.h"
#include "HostOnly/StringConversion.h"
#include "HostOnly/ToolMenusHost.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Panel/SQuivaraPanel.h"
#include "Portal/QVTokenStore.h"
#include "Testing/LocalPortal.h"
#include "Testing/ScopedTestProject.h"
#include "Testing/SlateDriver.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"

#include <cstdlib>

using namespace UE::SlateTesting;

namespace
{
	const FName ModuleName(TEXT("QuivaraPhysicsEditor"));

	bool ChooseToolsEntry()
	{
		UToolMenu* Menu = UToolMenus::Get()->FindMenu(FName(TEXT("LevelEditor.MainMenu.Tools")));
		FToolMenuSection* Section = Menu ? Menu->FindSection(FName(TEXT("Quivara"))) : nullptr;
		FToolMenuEntry* Entry = Section ? Section->FindEntry(FName(TEXT("QuivaraPortal"))) : nullptr;
		return Entry != nullptr && Entry->Label.Get().ToString() == TEXT("Quivara Characters") && Entry->Action.GetUIAction() != nullptr
			&& Entry->Action.GetUIAction()->Execute();
	}

	bool SameBytes(const FString& A, const FString& B)
	{
		TArray<uint8> First;
		TArray<uint8> Second;
		return FFileHelper::LoadFileToArray(First, *A) && FFileHelper::LoadFileToArray(Second, *B) && First == Second;
	}

	struct FPlayed
	{
		FString PawnClass;
		double Moved = 0.0;
	};

	/** Play on the open level: the pawn its game mode gives the player, and how far holding W takes it. */
	FPlayed PlayAndHoldForward(UWorld* Level, double Seconds)
	{
		FPlayed Played;
		FHostWorld Game;
		Game.GetCollision().AddGround(0.0);
		APlayerController* Player = Level ? Game.StartGame(Level, FTransform(FVector(0, 0, 120))) : nullptr;
		APawn* Pawn = Player ? Player->GetPawn() : nullptr;
		if (Pawn == nullptr)
		{
			return Played;
		}
		Played.PawnClass = Pawn->GetClass()->GetName();
		const FVector Start = Pawn->GetActorLocation();
		FHostWorld::PressKey(Player, EKeys::W);
		Game.RunFor(Seconds, 1.0f / 60.0f);
		Played.Moved = FVector::Dist2D(Pawn->GetActorLocation(), Start);
		return Played;
	}

	/** Ticks the editor until the panel is no longer busy. */
	bool WaitUntilIdle(const FSlateDriver& Driver, const SQuivaraPanel& Panel)
	{
		for (int32 Frame = 0; Frame < 60 * 120 && Panel.bBusy; ++Frame)
		{
			Driver.Tick();
			FPlatformProcess::Sleep(0.002f);
		}
		return !Panel.bBusy;
	}
}

TEST(RoadOfOneImport, ToolsMenuTokenConnectImportTheHeroAndRideTheHorse)
{
	if (std::getenv("QV_KEYRING_SESSION") == nullptr)
	{
		GTEST_SKIP() << "needs the Secret Service: run inside tools/keyring-session.sh (tools/test.sh does)";
	}
	FScopedTestProject Project;
	// A running editor whose engine folder holds the Third Person pack, with Enhanced Input enabled.
	UE::Editor::Host::FHostEditor Editor;
	UE::Host::SetEngineDir(FPaths::Combine(FString(TEXT(QV_BINARIES_DIR)), TEXT("Engine/")));
	FModuleManager::Get().LoadModule(TEXT("EnhancedInput"));
	FLocalPortal Portal(TEXT("qv-road-token"));
	ASSERT_TRUE(Portal.IsRunning());
	FScopedSlateApplication Application;
	UE::Projects::Host::RegisterPluginDir(TEXT("QuivaraPhysics"), UTF8_TO_TCHAR(QV_PLUGIN_DIR));
	UE::ToolMenus::Host::Reset();
	ASSERT_NE(FModuleManager::Get().LoadModule(ModuleName), nullptr);

	// Tools > Quivara Characters: a new panel on the Account page.
	ASSERT_TRUE(ChooseToolsEntry());
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FName(TEXT("QuivaraPortalPanel")));
	ASSERT_TRUE(Tab.IsValid());
	const TSharedRef<SQuivaraPanel> Panel = StaticCastSharedRef<SQuivaraPanel>(Tab->GetContent());
	const FSlateDriver Driver(Tab.ToSharedRef());
	Driver.Paint();
	EXPECT_EQ(Panel->CurrentTab, 2);

	// The portal's address and the token, then Connect.
	const TSharedPtr<SEditableTextBox> Server = Driver.FindTextBoxAfterLabel(TEXT("Server (the Quivara portal address)"));
	const TSharedPtr<SEditableTextBox> Token = Driver.FindTextBoxByHint(TEXT("paste your token"));
	ASSERT_TRUE(Server.IsValid() && Token.IsValid());
	Driver.Type(Server.ToSharedRef(), Portal.GetBaseUrl() + TEXT("/"));
	Driver.Type(Token.ToSharedRef(), Portal.GetToken());
	ASSERT_TRUE(Driver.ClickButton(TEXT("Connect")));
	ASSERT_TRUE(WaitUntilIdle(Driver, *Panel));
	EXPECT_EQ(Panel->StatusText->GetText().ToString(), TEXT("3 characters and 3 animals. Select one and press Import."));
	EXPECT_EQ(Panel->CurrentTab, 0);

	// The token is in the keyring and nowhere in the configuration text.
	FString Stored;
	ASSERT_EQ(QVTokenStore::Get()->Read(Stored), EQVTokenStoreResult::Ok);
	EXPECT_EQ(Stored, Portal.GetToken());
	FString Ini;
	FFileHelper::LoadFileToString(Ini, *GEditorPerProjectIni);
	EXPECT_FALSE(Ini.Contains(Portal.GetToken()));

	// The Hero, imported with Third Person: FBX and collider preset downloaded, then imported.
	ASSERT_TRUE(Driver.SelectRow(Panel->CharacterList.ToSharedRef(), 0));
	ASSERT_EQ(Panel->CharacterList->GetSelectedItems()[0]->Name, TEXT("Hero"));
	ASSERT_TRUE(Driver.ClickButton(TEXT("Import with Third Person  (press Play right away)")));
	ASSERT_TRUE(WaitUntilIdle(Driver, *Panel));
	const FString Downloads = Project.GetSavedDir() / TEXT("Quivara");
	EXPECT_TRUE(SameBytes(Downloads / TEXT("hero/Hero.fbx"), FString(UTF8_TO_TCHAR(QV_SAMPLES_DIR)) / TEXT("Hero/Hero.fbx")));
	EXPECT_TRUE(SameBytes(Downloads / TEXT("hero/Hero_colliders.json"), FString(UTF8_TO_TCHAR(QV_SAMPLES_DIR)) / TEXT("Hero/Hero_colliders.json")));
	const FString HeroStatus = Panel->StatusText->GetText().ToString();
	const FLinearColor HeroColor = Panel->StatusText->GetColorAndOpacity().GetSpecifiedColor();
	const FPlayed HeroPlay = PlayAndHoldForward(Editor.GetEditorWorld(), 1.0);

	// The Horse on the Animals page: "Import and ride it" (no collider preset for an animal).
	ASSERT_TRUE(Driver.ClickButton(TEXT("Animals")));
	ASSERT_TRUE(Driver.SelectRow(Panel->AnimalList.ToSharedRef(), 0));
	ASSERT_EQ(Panel->AnimalList->GetSelectedItems()[0]->Name, TEXT("Horse"));
	ASSERT_TRUE(Driver.ClickButton(TEXT("Import and ride it  (press Play right away)")));
	ASSERT_TRUE(WaitUntilIdle(Driver, *Panel));
	EXPECT_TRUE(SameBytes(Downloads / TEXT("horse/Horse.fbx"), FString(UTF8_TO_TCHAR(QV_SAMPLES_DIR)) / TEXT("Horse/Horse.fbx")));
	EXPECT_FALSE(FPaths::FileExists(Downloads / TEXT("horse/Horse_colliders.json")));
	const FString HorseStatus = Panel->StatusText->GetText().ToString();
	const FLinearColor HorseColor = Panel->StatusText->GetColorAndOpacity().GetSpecifiedColor();
	const FPlayed HorsePlay = PlayAndHoldForward(Editor.GetEditorWorld(), 3.0);

	const TArray<FString> Requests = Portal.GetRequestLog();
	EXPECT_EQ(Requests, TArray<FString>({TEXT("/api/plugin/body/characters 200"), TEXT("/api/plugin/body/characters/hero/fbx 200"),
		TEXT("/api/plugin/body/characters/hero/colliders 200"), TEXT("/api/plugin/body/characters/horse/fbx 200")}));

	QVTokenStore::Get()->Remove();
	Tab->RequestCloseTab();
	FModuleManager::Get().UnloadModule(ModuleName);
	UE::ToolMenus::Host::Reset();
	UE::Projects::Host::UnregisterPluginDir(TEXT("QuivaraPhysics"));
	UE::Host::SetEngineDir(FString());

	// Both imports ran inside their last download's completion and reported success.
	const FLinearColor Accent(FColor(200, 241, 53));
	EXPECT_EQ(HeroColor, Accent) << UE::HostOnly::ToStdString(HeroStatus);
	EXPECT_TRUE(HeroStatus.Contains(TEXT("Hero"))) << UE::HostOnly::ToStdString(HeroStatus);
	EXPECT_EQ(HorseColor, Accent) << UE::HostOnly::ToStdString(HorseStatus);
	EXPECT_TRUE(HorseStatus.Contains(TEXT("Horse"))) << UE::HostOnly::ToStdString(HorseStatus);

	// Play: each import made the open level use its game mode; holding forward moves the pawn.
	EXPECT_TRUE(HeroPlay.PawnClass.StartsWith(TEXT("BP_Hero_ThirdPerson"))) << UE::HostOnly::ToStdString(HeroPlay.PawnClass);
	EXPECT_GT(HeroPlay.Moved, 100.0);
	EXPECT_TRUE(HorsePlay.PawnClass.StartsWith(TEXT("BP_Horse_ThirdPerson"))) << UE::HostOnly::ToStdString(HorsePlay.PawnClass);
	EXPECT_GT(HorsePlay.Moved, 300.0);
}
