// QuivaraRoad --out <folder>: the road of one import in a headless editor. Starts the local portal
// (HTTPS on loopback, its own certificate trusted), opens "Quivara Characters" from the Tools
// menu, pastes the portal's address and token, presses Connect, imports the Hero with "Import with
// Third Person" and the Horse with "Import and ride it", and writes the panel's status line after
// each step to road.txt with a picture of the panel (Road_<Step>.html, .png with a headless
// browser). Run it inside tools/keyring-session.sh: the token goes to the Secret Service.
// Fails when a step before the imports fails (the portal, the list, a download).
#include "CoreMinimal.h"
#include "CoreGlobals.h"
#include "Framework/Docking/TabManager.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/PluginsHost.h"
#include "HostOnly/ToolMenusHost.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Panel/SQuivaraPanel.h"
#include "Portal/QVTokenStore.h"
#include "Testing/LocalPortal.h"
#include "Testing/ScopedTestProject.h"
#include "Testing/SlateDriver.h"
#include "Testing/SlateSnapshot.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"

#include <cstdio>
#include <cstring>

using namespace UE::SlateTesting;

namespace
{
	constexpr int32 ShotWidth = 540;
	constexpr int32 ShotHeight = 900;

	// Gathers the report while the run goes on: each note is printed at once and kept in Lines,
	// which Run joins into road.txt at its end. Step counts pictures, not notes.
	struct FRoad
	{
		FString OutDir;
		TArray<FString> Lines;
		int32 Step = 0;

		void Note(const FString& Line)
		{
			Lines.Add(Line);
			std::printf("  %s\n", TCHAR_TO_UTF8(*Line));
		}

		void Picture(const TSharedRef<SWidget>& Panel, const TCHAR* Name)
		{
			// Step rises before it is used, so the first picture is Road_1_Account and the next
			// Road_2_Characters.
			const FString Base = FPaths::Combine(OutDir, FString::Printf(TEXT("Road_%d_%s"), ++Step, Name));
			FString Error;
			WriteSnapshot(Panel, Base, ShotWidth, ShotHeight, &Error);
		}
	};

	/** Play on the open level: holds W for the given time and says which pawn went how far. */
	FString PlayAndHoldForward(UWorld* Level, double Seconds)
	{
		// The game world is local, so each call plays in a fresh one with its own ground at height
		// 0; the start at 120 lies above it.
		FHostWorld Game;
		Game.GetCollision().AddGround(0.0);
		// A null level gives a null player and then a null pawn, so the single check below covers
		// all three cases.
		APlayerController* Player = Level ? Game.StartGame(Level, FTransform(FVector(0, 0, 120))) : nullptr;
		APawn* Pawn = Player ? Player->GetPawn() : nullptr;
		if (Pawn == nullptr)
		{
			return TEXT("Play: no pawn");
		}
		const FVector Start = Pawn->GetActorLocation();
		// The key goes down before any frame runs, and nothing here releases it, so it counts as
		// held for the whole of RunFor.
		FHostWorld::PressKey(Player, EKeys::W);
		Game.RunFor(Seconds, 1.0f / 60.0f);
		// Dist2D leaves out height, so the drop from the start point to the ground does not count
		// as distance moved.
		return FString::Printf(TEXT("Play, W held for %.0f s: %s moved %.0f cm"), Seconds, *Pawn->GetClass()->GetName(),
			FVector::Dist2D(Pawn->GetActorLocation(), Start));
	}

	// Returns at once when the panel is not busy. Otherwise it gives up after 60 * 600 = 36000
	// frames, which with 2 ms of sleep each is at least 72 seconds, and returns false if bBusy is
	// still set.
	bool WaitUntilIdle(const FSlateDriver& Driver, const SQuivaraPanel& Panel)
	{
		for (int32 Frame = 0; Frame < 60 * 600 && Panel.bBusy; ++Frame)
		{
			// This loop holds the calling thread, so the Slate frames have to be driven from here
			// while the panel works.
			Driver.Tick();
			FPlatformProcess::Sleep(0.002f);
		}
		return !Panel.bBusy;
	}

	// A file that cannot be read gives false, so a missing download counts the same as a different
	// one.
	bool SameBytes(const FString& A, const FString& B)
	{
		TArray<uint8> First;
		TArray<uint8> Second;
		return FFileHelper::LoadFileToArray(First, *A) && FFileHelper::LoadFileToArray(Second, *B) && First == Second;
	}

	FString StatusOf(const SQuivaraPanel& Panel)
	{
		return Panel.StatusText->GetText().ToString();
	}

	// Each lookup depends on the one before, so a missing menu, section or entry ends in false
	// instead of a null access. The entry has to be registered first, which is why Run loads the
	// editor module before calling this.
	bool OpenFromToolsMenu()
	{
		UToolMenu* Menu = UToolMenus::Get()->FindMenu(FName(TEXT("LevelEditor.MainMenu.Tools")));
		FToolMenuSection* Section = Menu ? Menu->FindSection(FName(TEXT("Quivara"))) : nullptr;
		FToolMenuEntry* Entry = Section ? Section->FindEntry(FName(TEXT("QuivaraPortal"))) : nullptr;
		return Entry != nullptr && Entry->Action.GetUIAction() != nullptr && Entry->Action.GetUIAction()->Execute();
	}

	/** Selects the named row of a list, presses the button and waits for the import to finish. */
	bool Import(FRoad& Road, const FSlateDriver& Driver, SQuivaraPanel& Panel, const TSharedPtr<SListView<FCharPtr>>& List,
		const TArray<FCharPtr>& Items, const FString& Name, const FString& Button)
	{
		// FString's == ignores case, and the first matching row wins.
		const int32 Row = Items.IndexOfByPredicate([&](const FCharPtr& Item) { return Item->Name == Name; });
		// The order matters: the row index is checked before it is used, and the row is selected
		// before the button that acts on the selection is pressed.
		if (Row == INDEX_NONE || !Driver.SelectRow(List.ToSharedRef(), Row) || !Driver.ClickButton(Button))
		{
			Road.Note(FString::Printf(TEXT("%s: no row or button to press"), *Name));
			return false;
		}
		// Cuts the label at its double space: "Import with Third Person  (press Play right away)"
		// is cut at index 24 and leaves "Import with Third Person". The status is read before the
		// wait, so it shows the import just after the click.
		Road.Note(FString::Printf(TEXT("%s, \"%s\": %s"), *Name, *Button.Left(Button.Find(TEXT("  "))), *StatusOf(Panel)));
		if (!WaitUntilIdle(Driver, Panel))
		{
			Road.Note(TEXT("the import did not finish"));
			return false;
		}
		Road.Note(FString::Printf(TEXT("  -> %s"), *StatusOf(Panel)));
		// True means that the panel became idle again; how the import went is told by the status
		// line noted above.
		return true;
	}

	// Returns the exit code of the process: 0 when the keyring check, both imports and the file
	// comparison hold, otherwise 1.
	int Run(const FString& OutDir)
	{
		FRoad Road;
		Road.OutDir = OutDir;
		IFileManager::Get().MakeDirectory(*OutDir, true);
		std::printf("== Road of one import (local portal over HTTPS, token in the keyring)\n");

		FScopedTestProject Project(TEXT("QVRoad"));
		// A running editor whose engine folder holds the Third Person pack, with Enhanced Input enabled.
		UE::Editor::Host::FHostEditor Editor;
		UE::Host::SetEngineDir(FPaths::Combine(UE::Host::GetBinariesDir(), TEXT("Engine/")));
		FModuleManager::Get().LoadModule(TEXT("EnhancedInput"));
		FLocalPortal Portal(TEXT("qv-demo-token"));
		if (!Portal.IsRunning())
		{
			Road.Note(TEXT("the local portal did not start"));
			return 1;
		}
		Road.Note(FString::Printf(TEXT("portal at %s"), *Portal.GetBaseUrl()));
		FScopedSlateApplication Slate;
		UE::Projects::Host::RegisterPluginDir(TEXT("QuivaraPhysics"), FString(UTF8_TO_TCHAR(QV_PLUGIN_DIR)));
		UE::ToolMenus::Host::Reset();
		// Starts as a failure, so a path that never reaches the final check below still returns 1.
		int Result = 1;
		if (FModuleManager::Get().LoadModule(TEXT("QuivaraPhysicsEditor")) != nullptr && OpenFromToolsMenu())
		{
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FName(TEXT("QuivaraPortalPanel")));
			// The cast is not checked at run time: the tab's direct content must be the panel, and
			// wrapping it in another widget would break this.
			const TSharedRef<SQuivaraPanel> Panel = StaticCastSharedRef<SQuivaraPanel>(Tab->GetContent());
			const FSlateDriver Driver(Tab.ToSharedRef());
			Driver.Paint();
			Road.Note(TEXT("Tools > Quivara Characters: the panel opens on the Account page"));

			const TSharedPtr<SEditableTextBox> Server = Driver.FindTextBoxAfterLabel(TEXT("Server (the Quivara portal address)"));
			const TSharedPtr<SEditableTextBox> Token = Driver.FindTextBoxByHint(TEXT("paste your token"));
			if (Server.IsValid() && Token.IsValid())
			{
				Driver.Type(Server.ToSharedRef(), Portal.GetBaseUrl());
				Driver.Type(Token.ToSharedRef(), Portal.GetToken());
				Road.Picture(Panel, TEXT("Account"));
				Driver.ClickButton(TEXT("Connect"));
				WaitUntilIdle(Driver, *Panel);
				const FString Listed = StatusOf(*Panel);
				Road.Note(FString::Printf(TEXT("Connect: %s"), *Listed));
				FString Stored;
				FString Ini;
				FFileHelper::LoadFileToString(Ini, *GEditorPerProjectIni);
				// Needs both halves: the store gives back the very token that was typed, and the
				// per-project editor settings do not contain it.
				const bool bInKeyring = QVTokenStore::Get()->Read(Stored) == EQVTokenStoreResult::Ok && Stored == Portal.GetToken()
					&& !Ini.Contains(Portal.GetToken());
				Road.Note(bInKeyring ? TEXT("the token is in the keyring, not in the configuration text") : TEXT("the token is not in the keyring"));
				Road.Picture(Panel, TEXT("Characters"));

				const FString Samples = UTF8_TO_TCHAR(QV_SAMPLES_DIR);
				const FString Saved = Project.GetSavedDir() / TEXT("Quivara");
				// Only the end of the status is compared, so the text before it may vary. Both
				// imports depend on this, so a change to the panel's sentence must be made here
				// too.
				const bool bListed = Listed.EndsWith(TEXT("animals. Select one and press Import."));
				const bool bHero = bListed && Import(Road, Driver, *Panel, Panel->CharacterList, Panel->CharacterItems, TEXT("Hero"),
					TEXT("Import with Third Person  (press Play right away)"));
				// Taken whether or not the import worked, so the picture numbers stay the same:
				// Hero is 3 and Horse is 4.
				Road.Picture(Panel, TEXT("Hero"));
				if (bHero)
				{
					// The distance is only reported; it has no effect on the result.
					Road.Note(PlayAndHoldForward(Editor.GetEditorWorld(), 1.0));
				}
				// The horse is in the animal list, so that page is opened before its row is
				// selected.
				Driver.ClickButton(TEXT("Animals"));
				const bool bHorse = bListed && Import(Road, Driver, *Panel, Panel->AnimalList, Panel->AnimalItems, TEXT("Horse"),
					TEXT("Import and ride it  (press Play right away)"));
				Road.Picture(Panel, TEXT("Horse"));
				if (bHorse)
				{
					Road.Note(PlayAndHoldForward(Editor.GetEditorWorld(), 3.0));
				}
				const bool bFiles = SameBytes(Saved / TEXT("hero/Hero.fbx"), Samples / TEXT("Hero/Hero.fbx"))
					&& SameBytes(Saved / TEXT("hero/Hero_colliders.json"), Samples / TEXT("Hero/Hero_colliders.json"))
					&& SameBytes(Saved / TEXT("horse/Horse.fbx"), Samples / TEXT("Horse/Horse.fbx"));
				Road.Note(bFiles ? TEXT("downloads: Saved/Quivara/hero/Hero.fbx, Hero_colliders.json, Saved/Quivara/horse/Horse.fbx")
								 : TEXT("downloads missing or different from the portal's files"));
				Result = bInKeyring && bHero && bHorse && bFiles ? 0 : 1;
				// The keyring lies outside the test project, so the token is removed explicitly.
				QVTokenStore::Get()->Remove();
			}
			// The tab is asked to close while the module that supplies its panel is still loaded.
			Tab->RequestCloseTab();
			FModuleManager::Get().UnloadModule(TEXT("QuivaraPhysicsEditor"));
		}
		else
		{
			Road.Note(TEXT("the Tools menu entry did not open the panel"));
		}
		// From the module unload on, the teardown runs in the reverse order of the setup: menus,
		// plugin folder, engine folder.
		UE::ToolMenus::Host::Reset();
		UE::Projects::Host::UnregisterPluginDir(TEXT("QuivaraPhysics"));
		UE::Host::SetEngineDir(FString());
		FFileHelper::SaveStringToFile(FString::Join(Road.Lines, TEXT("\n")) + TEXT("\n"), *FPaths::Combine(OutDir, TEXT("road.txt")), FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
		return Result;
	}
}

int main(int ArgC, char** ArgV)
{
	UE::Host::InitEngine(ArgC, ArgV);
	FString OutDir = FPaths::ConvertRelativePathToFull(TEXT("Saved/Road"));
	// The bound ensures that a value follows, so a trailing "--out" is ignored. With "--out A
	// --out B" the last one, B, wins.
	for (int Index = 1; Index + 1 < ArgC; ++Index)
	{
		if (std::strcmp(ArgV[Index], "--out") == 0)
		{
			OutDir = FPaths::ConvertRelativePathToFull(UTF8_TO_TCHAR(ArgV[Index + 1]));
		}
	}
	// Run's local objects, such as the portal, the editor and Slate, are destroyed when it
	// returns, before the engine shuts down.
	const int Result = Run(OutDir);
	UE::Host::ShutdownEngine();
	return Result;
}
