// The panel's portal buttons against the local portal: every way out of the list request and of
// a download and import clears the busy flag and shows one status; refusals change nothing; a
// closed tab is never touched by a late answer; Connect saves the settings first.
#include <gtest/gtest.h>

#include "CoreGlobals.h"
#include "HostOnly/HttpHost.h"
#include "HostOnly/StringConversion.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Panel/QVPanelSettings.h"
#include "Panel/SQuivaraPanel.h"
#include "Portal/QVCharacterList.h"
#include "Portal/QVDownloadImport.h"
#include "Portal/QVPortalClient.h"
#include "Portal/QVTokenStore.h"
#include "Testing/LocalPortal.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedTestProject.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SListView.h"

#include <cstdlib>

namespace
{
	/** A panel with its portal fields and both lists, whatever the page layout makes of them. */
	TSharedRef<SQuivaraPanel> MakePanel(const FString& ServerUrl, const FString& Token)
	{
		// The real panel is built first, and a box or list that its layout left null is then
		// filled with a plain widget, so the handlers can be driven whatever page is open. Widgets
		// the panel made itself are kept.
		TSharedRef<SQuivaraPanel> Panel = SNew(SQuivaraPanel);
		auto Field = [](const FString& Text) { return SNew(SEditableTextBox).Text(FText::FromString(Text)); };
		if (!Panel->ServerUrlBox.IsValid()) Panel->ServerUrlBox = Field(FString());
		if (!Panel->TokenBox.IsValid()) Panel->TokenBox = Field(FString());
		if (!Panel->SkeletonBox.IsValid()) Panel->SkeletonBox = Field(QVPanelSettings::DefaultSkeleton);
		if (!Panel->FolderBox.IsValid()) Panel->FolderBox = Field(QVPanelSettings::DefaultFolder);
		if (!Panel->BlueprintBox.IsValid()) Panel->BlueprintBox = Field(FString());
		if (!Panel->CharacterList.IsValid())
		{
			Panel->CharacterList = SNew(SListView<FCharPtr>).ListItemsSource(&Panel->CharacterItems).SelectionMode(ESelectionMode::Single);
		}
		if (!Panel->AnimalList.IsValid())
		{
			Panel->AnimalList = SNew(SListView<FCharPtr>).ListItemsSource(&Panel->AnimalItems).SelectionMode(ESelectionMode::Single);
		}
		Panel->ServerUrlBox->SetText(FText::FromString(ServerUrl));
		Panel->TokenBox->SetText(FText::FromString(Token));
		return Panel;
	}

	FString Status(const SQuivaraPanel& Panel)
	{
		return Panel.StatusText->GetText().ToString();
	}

	bool IsErrorStatus(const SQuivaraPanel& Panel)
	{
		// An error is told by its colour: red above 0.9 with green below 0.5. White (1, 1, 1)
		// fails the green test, so a plain bright status does not count as an error.
		const FLinearColor Color = Panel.StatusText->GetColorAndOpacity().GetSpecifiedColor();
		return Color.R > 0.9f && Color.G < 0.5f;
	}

	void RunRequests()
	{
		// A failed ASSERT leaves only this helper, not the test that called it; after a 60 second
		// stall the caller's own expectations still run.
		ASSERT_TRUE(UE::HostHttp::TickUntil([] { return UE::HostHttp::NumActiveRequests() == 0; }, 60.0));
		// A request refused before sending may leave nothing to count, yet its callback comes only
		// after Send has returned, so one more tick gives it a turn.
		UE::HostHttp::Tick();
	}

	FCharPtr Row(const TCHAR* Id, const TCHAR* Name, const TCHAR* Status, bool bCloth, bool bAnimal = false)
	{
		FCharPtr Character = MakeShared<FPortalCharacter>();
		Character->Id = Id;
		Character->Name = Name;
		Character->Status = Status;
		Character->bCloth = bCloth;
		Character->bAnimal = bAnimal;
		return Character;
	}

	void Select(SQuivaraPanel& Panel, const FCharPtr& Character)
	{
		// The row must be in the list's source array before SetSelection, and bAnimal has to
		// choose the same side for the array, the list and the page.
		TArray<FCharPtr>& Items = Character->bAnimal ? Panel.AnimalItems : Panel.CharacterItems;
		Items.Add(Character);
		(Character->bAnimal ? Panel.AnimalList : Panel.CharacterList)->SetSelection(Character);
		Panel.CurrentTab = Character->bAnimal ? 1 : 0;
	}

	bool WasSaved()
	{
		// The key's presence is the evidence and its value is ignored. Nothing here removes the
		// key, so a false result speaks for all earlier presses in the same test project.
		FString Value;
		return GConfig->GetString(QVPanelSettings::Section, QVPanelSettings::ServerUrlKey, Value, GEditorPerProjectIni);
	}
}

TEST(QVPanelPortal, RefusedImportPressesChangeNothingButTheStatus)
{
	FScopedTestProject Project;
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	struct FCase
	{
		const char* Label;
		FCharPtr Selected;
		FString Folder;
		FString Status;
	};
	// The rows are arranged so that one check refuses each: the bad ids come with a completed
	// status and a valid folder, the bad folders with a good id. COMPLETED in capitals still
	// reaches the folder check, so the status is compared without regard to case.
	const FCase Cases[] = {
		{"no selection", nullptr, TEXT("/Game/Quivara"), QVDownloadImport::NoSelectionMessage},
		{"not processed", Row(TEXT("draft"), TEXT("Draft"), TEXT("processing"), false), TEXT("/Game/Quivara"), QVDownloadImport::NotReadyMessage},
		{"id leaving its folder", Row(TEXT("../../x"), TEXT("Evil"), TEXT("completed"), true), TEXT("/Game/Quivara"), QVDownloadImport::BadIdMessage},
		{"id changing the request", Row(TEXT("hero?animals=0"), TEXT("Evil"), TEXT("completed"), true), TEXT("/Game/Quivara"), QVDownloadImport::BadIdMessage},
		{"folder not in the content", Row(TEXT("hero"), TEXT("Hero"), TEXT("COMPLETED"), true), TEXT(" C:/Temp "), QVDownloadImport::BadFolderMessage},
		{"empty folder", Row(TEXT("hero"), TEXT("Hero"), TEXT("completed"), true), TEXT("  "), QVDownloadImport::BadFolderMessage},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		const TSharedRef<SQuivaraPanel> Panel = MakePanel(Portal.GetBaseUrl(), Portal.GetToken());
		Panel->FolderBox->SetText(FText::FromString(Case.Folder));
		if (Case.Selected.IsValid())
		{
			Select(*Panel, Case.Selected);
		}
		EXPECT_TRUE(Panel->OnImportThirdPersonClicked().IsEventHandled());
		EXPECT_EQ(Status(*Panel), Case.Status);
		EXPECT_TRUE(IsErrorStatus(*Panel));
		EXPECT_FALSE(Panel->bBusy);
		// Checked without a tick in between: a refusal is decided inside the click, before
		// settings are saved or a request starts.
		EXPECT_EQ(UE::HostHttp::NumActiveRequests(), 0);
		EXPECT_FALSE(WasSaved());
	}
	EXPECT_EQ(Portal.GetRequestLog().Num(), 0);
}

TEST(QVPanelPortal, EveryWayOutOfADownloadClearsBusyWithOneStatus)
{
	FScopedTestProject Project;
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	const FString Saved = FPaths::ConvertRelativePathToFull(Project.GetSavedDir() / TEXT("Quivara"));
	enum class EBlock
	{
		None,
		FbxFolder,
		CollidersFile
	};
	struct FCase
	{
		const char* Label;
		FString Mode;
		FCharPtr Selected;
		FString Token;
		EBlock Block;
		FString Status;
		bool bError;
		int32 Requests;
		bool bFbxOnDisk;
	};
	const FString Token = Portal.GetToken();
	// The FBX is fetched and written before the collider preset is requested, so a failure in the
	// first step ends the run after one request. In the last row the FBX is already on disk when
	// the preset is refused, and it stays there; the prefix in the status tells which of the two
	// failed.
	const FCase Cases[] = {
		{"FBX refused", TEXT("fbx-404"), Row(TEXT("hero"), TEXT("Hero"), TEXT("completed"), true), Token, EBlock::None,
			TEXT("Server answered 404: Not found"), true, 1, false},
		{"token rejected on the FBX", TEXT("none"), Row(TEXT("hero"), TEXT("Hero"), TEXT("completed"), true), TEXT("stale"), EBlock::None,
			TEXT("Server answered 401: Invalid token"), true, 1, false},
		{"connection dropped", TEXT("drop"), Row(TEXT("hero"), TEXT("Hero"), TEXT("completed"), true), Token, EBlock::None,
			QVPortalClient::NotConnectedMessage, true, 1, false},
		{"FBX not writable", TEXT("none"), Row(TEXT("hero"), TEXT("Hero"), TEXT("completed"), true), Token, EBlock::FbxFolder,
			QVDownloadImport::FbxNotWrittenMessage, true, 1, false},
		{"collider preset refused", TEXT("colliders-500"), Row(TEXT("caped"), TEXT("Caped"), TEXT("completed"), true), Token, EBlock::None,
			TEXT("Collider preset: Server answered 500: No collider preset"), true, 2, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// Clears what the previous case left, so bFbxOnDisk reflects this case alone. The
		// arguments allow a missing folder and delete the whole tree.
		IFileManager::Get().DeleteDirectory(*Saved, false, true);
		if (Case.Block == EBlock::FbxFolder)
		{
			// A file where the download folder should be: the folder cannot be made, the FBX not written.
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *(Saved / Case.Selected->Id)));
		}
		const int32 Before = Portal.GetRequestLog().Num();
		const TSharedRef<SQuivaraPanel> Panel = MakePanel(Portal.GetFaultUrl(Case.Mode), Case.Token);
		Select(*Panel, Case.Selected);
		Panel->OnImportOnlyClicked();
		EXPECT_TRUE(Panel->bBusy);
		EXPECT_EQ(Status(*Panel), QVDownloadImport::DownloadingStatus(Case.Selected->Name));
		// Pressing again while it runs changes nothing.
		Panel->OnImportOnlyClicked();
		Panel->OnRefreshClicked();
		EXPECT_EQ(Status(*Panel), QVDownloadImport::DownloadingStatus(Case.Selected->Name));
		RunRequests();
		EXPECT_FALSE(Panel->bBusy);
		EXPECT_EQ(Status(*Panel), Case.Status);
		EXPECT_EQ(IsErrorStatus(*Panel), Case.bError);
		// This also proves that the two extra presses sent nothing: either would push the count
		// past Case.Requests.
		EXPECT_EQ(Portal.GetRequestLog().Num() - Before, Case.Requests);
		// The slash operator binds tighter than plus, so the extension is appended to the finished
		// path: Saved/hero/Hero becomes Saved/hero/Hero.fbx.
		EXPECT_EQ(FPaths::FileExists(Saved / Case.Selected->Id / Case.Selected->Name + TEXT(".fbx")), Case.bFbxOnDisk);
		EXPECT_TRUE(WasSaved()) << "settings are saved before the FBX request";
		IFileManager::Get().Delete(*(Saved / Case.Selected->Id));
	}
}

TEST(QVPanelPortal, UnsavedColliderPresetNeverLeavesAnOlderOneInPlace)
{
	FScopedTestProject Project;
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	const FString Dir = FPaths::ConvertRelativePathToFull(Project.GetSavedDir() / TEXT("Quivara/hero"));
	// A folder where the preset should be written: the write fails and nothing may stand in for it.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*(Dir / TEXT("Hero_colliders.json")), true));
	const TSharedRef<SQuivaraPanel> Panel = MakePanel(Portal.GetBaseUrl(), Portal.GetToken());
	Select(*Panel, Row(TEXT("hero"), TEXT("Hero"), TEXT("completed"), true));
	Panel->OnImportOnlyClicked();
	RunRequests();
	EXPECT_FALSE(Panel->bBusy);
	EXPECT_TRUE(FPaths::FileExists(Dir / TEXT("Hero.fbx")));
	EXPECT_TRUE(Status(*Panel).Contains(QVDownloadImport::CollidersNotSavedFragment)) << Status(*Panel);
}

TEST(QVPanelPortal, ListRequestOutcomes)
{
	FScopedTestProject Project;
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	const TSharedRef<SQuivaraPanel> Panel = MakePanel(Portal.GetBaseUrl(), Portal.GetToken());

	// Page 2 is the Account page. Starting there makes the move to page 0 after a good answer
	// visible.
	Panel->CurrentTab = 2;
	Panel->OnRefreshClicked();
	EXPECT_TRUE(Panel->bBusy);
	EXPECT_EQ(Status(*Panel), QVCharacterList::LoadingMessage);
	RunRequests();
	EXPECT_FALSE(Panel->bBusy);
	EXPECT_EQ(Status(*Panel), TEXT("3 characters and 3 animals. Select one and press Import."));
	EXPECT_FALSE(IsErrorStatus(*Panel));
	EXPECT_EQ(Panel->CurrentTab, 0);
	ASSERT_EQ(Panel->AnimalItems.Num(), 3);
	EXPECT_EQ(Panel->AnimalItems[0]->Name, TEXT("Horse"));
	EXPECT_EQ(Panel->AnimalItems[0]->Species, TEXT("horse"));

	struct FCase
	{
		FString Base;
		FString Token;
		FString Status;
	};
	// One panel goes through all of these, so each failure has to clear busy for the next press to
	// be heard. A rejected token gets the list's own message instead of the client's 401 text. The
	// last two rows fail without reaching the portal: one address is refused as insecure, the
	// other is empty.
	const FCase Failures[] = {
		{Portal.GetBaseUrl(), TEXT("stale"), QVCharacterList::TokenRejectedMessage},
		{Portal.GetFaultUrl(TEXT("malformed")), Portal.GetToken(), QVCharacterList::UnexpectedAnswerMessage},
		{Portal.GetFaultUrl(TEXT("empty")), Portal.GetToken(), QVCharacterList::UnexpectedAnswerMessage},
		{Portal.GetFaultUrl(TEXT("500-html")), Portal.GetToken(), TEXT("Server answered 500")},
		{TEXT("http://portal.example.com"), Portal.GetToken(), QVPortalClient::InsecureAddressMessage},
		{FString(), Portal.GetToken(), QVPortalClient::NotConnectedMessage},
	};
	for (const FCase& Case : Failures)
	{
		Panel->ServerUrlBox->SetText(FText::FromString(Case.Base));
		Panel->TokenBox->SetText(FText::FromString(Case.Token));
		Panel->CurrentTab = 1;
		Panel->OnRefreshClicked();
		RunRequests();
		EXPECT_FALSE(Panel->bBusy);
		EXPECT_EQ(Status(*Panel), Case.Status);
		EXPECT_TRUE(IsErrorStatus(*Panel));
		// The rows of the last good answer and the page stay.
		EXPECT_EQ(Panel->CharacterItems.Num(), 3);
		EXPECT_EQ(Panel->AnimalItems.Num(), 3);
		EXPECT_EQ(Panel->CurrentTab, 1);
	}

	// The address ends in extra slashes and the token is wrapped in blanks, yet the request
	// succeeds: both are trimmed on the way.
	Panel->ServerUrlBox->SetText(FText::FromString(Portal.GetFaultUrl(TEXT("empty-object")) + TEXT("///")));
	Panel->TokenBox->SetText(FText::FromString(TEXT("  ") + Portal.GetToken() + TEXT("\t")));
	Panel->OnRefreshClicked();
	RunRequests();
	EXPECT_EQ(Status(*Panel), TEXT("0 characters and 0 animals. Select one and press Import."));
	// A good answer with no rows is still a success and replaces the three old rows. The open page
	// stays at 1, unlike the first request, which moved from page 2 to page 0.
	EXPECT_EQ(Panel->CharacterItems.Num(), 0);
	EXPECT_EQ(Panel->CurrentTab, 1);
}

TEST(QVPanelPortal, AnswersAfterTheTabClosedTouchNothing)
{
	FScopedTestProject Project;
	FLocalPortal Portal(TEXT("qv-test-token"), {TEXT("--slow-ms"), TEXT("300")});
	ASSERT_TRUE(Portal.IsRunning());
	FScopedLogCapture Log;
	{
		// The block holds the test's only references to the two panels, so its closing brace drops
		// them while the 300 ms delay still holds back the answers.
		const TSharedRef<SQuivaraPanel> Listing = MakePanel(Portal.GetFaultUrl(TEXT("slow")), Portal.GetToken());
		Listing->OnRefreshClicked();
		const TSharedRef<SQuivaraPanel> Importing = MakePanel(Portal.GetFaultUrl(TEXT("slow")), Portal.GetToken());
		Select(*Importing, Row(TEXT("hero"), TEXT("Hero"), TEXT("completed"), true));
		Importing->OnImportThirdPersonClicked();
		EXPECT_EQ(UE::HostHttp::NumActiveRequests(), 2);
	}
	// Both panels are gone (their tab closed) while their requests run.
	RunRequests();
	// One log line for each late answer shows that both callbacks ran and found their panel gone.
	EXPECT_EQ(Log.GetMessages(TEXT("LogQVPortal")).Num(), 2);
	EXPECT_FALSE(FPaths::FileExists(Project.GetSavedDir() / TEXT("Quivara/hero/Hero.fbx")));
	EXPECT_EQ(Portal.GetRequestLog().Num(), 2) << "no collider preset request follows a closed tab";
}

TEST(QVPanelPortal, ConnectSavesBeforeItAsksAndANewPanelStartsWhereItLeftOff)
{
	// GTEST_SKIP returns from the function it stands in, so the check sits in the test body, ahead
	// of anything that would touch the keyring.
	if (std::getenv("QV_KEYRING_SESSION") == nullptr)
	{
		GTEST_SKIP() << "needs the Secret Service: run inside tools/keyring-session.sh (tools/test.sh does)";
	}
	FScopedTestProject Project;
	FScopedLogCapture Log;
	{
		// An https address is allowed to carry the token, and this one gives no connection, so the
		// request fails after the settings have been saved. The panel is built before the token is
		// typed, which is why it still opens on the Account page.
		const TSharedRef<SQuivaraPanel> First = MakePanel(TEXT("https://127.0.0.1:1"), TEXT("typed-token"));
		EXPECT_EQ(First->CurrentTab, 2) << "no token stored yet: the Account page";
		First->SkeletonBox->SetText(FText::FromString(TEXT("  /Game/Padded")));
		First->FolderBox->SetText(FText::GetEmpty());
		First->bShareSkeleton = false;
		First->OnRefreshClicked();
		RunRequests();
		EXPECT_EQ(Status(*First), QVPortalClient::NotConnectedMessage);
	}
	FString Text;
	// Reads the file itself and not GConfig's memory, so a setting that was never flushed would be
	// caught.
	FFileHelper::LoadFileToString(Text, *GEditorPerProjectIni);
	EXPECT_FALSE(Text.Contains(TEXT("typed-token")));
	EXPECT_TRUE(Text.Contains(TEXT("/Game/Padded")));

	// Built directly, since MakePanel would type over what was loaded. It opens on page 0 because
	// a token is now stored.
	const TSharedRef<SQuivaraPanel> Second = SNew(SQuivaraPanel);
	EXPECT_EQ(Second->CurrentTab, 0);
	EXPECT_FALSE(Second->bShareSkeleton);
	EXPECT_EQ(SQuivaraPanel::LoadStoredToken(), TEXT("typed-token"));
	EXPECT_EQ(SQuivaraPanel::LoadPanelSetting(QVPanelSettings::SkeletonKey, QVPanelSettings::DefaultSkeleton), TEXT("  /Game/Padded"));
	EXPECT_EQ(SQuivaraPanel::LoadPanelSetting(QVPanelSettings::FolderKey, QVPanelSettings::DefaultFolder), TEXT("/Game/Quivara"));
	for (const FCapturedLogLine& Line : Log.GetLines())
	{
		EXPECT_FALSE(Line.Message.Contains(TEXT("typed-token"))) << Line.Message;
	}
	EXPECT_FALSE(Status(*Second).Contains(TEXT("typed-token")));
	// The keyring lies outside the test project, so the entry has to be removed here or it would
	// remain after the test.
	QVTokenStore::Get()->Remove();
}
