// QuivaraPanelShots --out <folder>: pictures of the portal panel's Characters, Animals, Account and
// Settings pages, with a few listed characters, as a user sees them after connecting. Writes
// Panel_<Page>.html always and Panel_<Page>.png when a headless browser is installed.
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/PluginsHost.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Panel/SQuivaraPanel.h"
#include "Testing/ScopedTestProject.h"
#include "Testing/SlateDriver.h"
#include "Testing/SlateSnapshot.h"

#include <cstdio>
#include <cstring>

namespace
{
	constexpr int32 ShotWidth = 540;
	constexpr int32 ShotHeight = 900;

	// Builds a list entry in memory, without a portal's answer. The id is "c" and the number, so
	// "001" gives "c001".
	FCharPtr MakeRecord(const TCHAR* Number, const TCHAR* Name, const TCHAR* Status, bool bCloth, bool bAnimal, bool bHair)
	{
		FCharPtr Record = MakeShared<FPortalCharacter>();
		Record->Id = FString(TEXT("c")) + Number;
		Record->Number = Number;
		Record->Name = Name;
		Record->Status = Status;
		Record->bCloth = bCloth;
		Record->bAnimal = bAnimal;
		Record->bHair = bHair;
		return Record;
	}

	int Run(const FString& OutDir)
	{
		// Locals are destroyed in reverse order: the driver and the panel go first, then the Slate
		// application, and the test project last. Keep these two declarations on top.
		FScopedTestProject Project(TEXT("QVPanelShots"));
		UE::SlateTesting::FScopedSlateApplication Slate;
		UE::Projects::Host::RegisterPluginDir(TEXT("QuivaraPhysics"), FString(UTF8_TO_TCHAR(QV_PLUGIN_DIR)));
		// Written before the panel is constructed, so a token is already in the config at that
		// point.
		GConfig->SetString(TEXT("QuivaraPhysics.Portal"), TEXT("Token"), TEXT("qv_demo_token_0123"), GEditorPerProjectIni);

		const TSharedRef<SQuivaraPanel> Panel = SNew(SQuivaraPanel);
		UE::SlateTesting::FSlateDriver Driver(Panel);
		Panel->CharacterItems = {
			MakeRecord(TEXT("001"), TEXT("Mira"), TEXT("completed"), true, false, true),
			MakeRecord(TEXT("002"), TEXT("Jonas"), TEXT("completed"), false, false, false),
			MakeRecord(TEXT("003"), TEXT("Kai"), TEXT("processing"), true, false, true),
		};
		Panel->AnimalItems = {
			MakeRecord(TEXT("004"), TEXT("Fox"), TEXT("completed"), false, true, true),
			MakeRecord(TEXT("005"), TEXT("Crab"), TEXT("completed"), false, true, false),
		};
		// A list view does not notice changes to its item array by itself; without these requests
		// it could keep showing its earlier rows.
		Panel->CharacterList->RequestListRefresh();
		Panel->AnimalList->RequestListRefresh();
		Panel->SetStatus(TEXT("3 characters and 2 animals. Select one and press Import."), false);

		IFileManager::Get().MakeDirectory(*OutDir, true);
		// The index into this array is also the panel's tab number, so the order here must match
		// the order of the tabs.
		const TCHAR* const Pages[] = {TEXT("Characters"), TEXT("Animals"), TEXT("Account"), TEXT("Settings")};
		int32 Pictures = 0;
		for (int32 Page = 0; Page < 4; ++Page)
		{
			Panel->CurrentTab = Page;
			// Painted once on the new tab before a row is selected and once more afterwards, so
			// the snapshot shows the page with its selection. Only the first two pages have a list
			// to select from.
			Driver.Paint();
			if (Page == 0)
			{
				Driver.SelectRow(Panel->CharacterList.ToSharedRef(), 0);
			}
			if (Page == 1)
			{
				Driver.SelectRow(Panel->AnimalList.ToSharedRef(), 0);
			}
			Driver.Paint();
			FString Error;
			const FString Base = FPaths::Combine(OutDir, FString(TEXT("Panel_")) + Pages[Page]);
			if (UE::SlateTesting::WriteSnapshot(Panel, Base, ShotWidth, ShotHeight, &Error))
			{
				++Pictures;
				std::printf("%s.png\n", TCHAR_TO_UTF8(*Base));
			}
			else
			{
				std::printf("%s.html (no picture: %s)\n", TCHAR_TO_UTF8(*Base), TCHAR_TO_UTF8(*Error));
			}
		}
		UE::Projects::Host::UnregisterPluginDir(TEXT("QuivaraPhysics"));
		// The || binds tighter than the ?:, so the result is 0 when all four pictures were made or
		// when no browser was found. Three pictures with a browser present give 1.
		return Pictures == 4 || UE::SlateTesting::FindHeadlessBrowser().IsEmpty() ? 0 : 1;
	}
}

int main(int ArgC, char** ArgV)
{
	UE::Host::InitEngine(ArgC, ArgV);
	FString OutDir = FPaths::ConvertRelativePathToFull(TEXT("Saved/PanelShots"));
	// Stops one short of the end so that a value can follow: a last "--out" without one is ignored
	// and the default folder stays. Other arguments are passed over without an error.
	for (int Index = 1; Index + 1 < ArgC; ++Index)
	{
		if (std::strcmp(ArgV[Index], "--out") == 0)
		{
			OutDir = FPaths::ConvertRelativePathToFull(UTF8_TO_TCHAR(ArgV[Index + 1]));
		}
	}
	// Run's locals, with the Slate application among them, are gone by the time the engine shuts
	// down.
	const int Result = Run(OutDir);
	UE::Host::ShutdownEngine();
	return Result;
}
