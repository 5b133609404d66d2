// The panel's download and import step: the import buttons, the two download completions and
// the import itself, run inside the last completion.
#include "Panel/SQuivaraPanel.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Portal/QVDownloadImport.h"
#include "Portal/QVPortalLog.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Views/SListView.h"

FReply SQuivaraPanel::OnImportOnlyClicked()
{
	return OnDownloadClicked(false);
}

FReply SQuivaraPanel::OnImportThirdPersonClicked()
{
	return OnDownloadClicked(true);
}

FReply SQuivaraPanel::OnDownloadClicked(bool bThirdPerson)
{
	// The flag is shared with the list refresh, so a click is ignored while either a list request
	// or an import is running.
	if (bBusy)
	{
		return FReply::Handled();
	}
	const TSharedPtr<SListView<FCharPtr>>& List = CurrentTab == 1 ? AnimalList : CharacterList;
	// The returned array holds shared pointers, which keep the row's record alive for the
	// reference taken below.
	const TArray<FCharPtr> Selected = List.IsValid() ? List->GetSelectedItems() : TArray<FCharPtr>();
	if (Selected.Num() == 0 || !Selected[0].IsValid())
	{
		SetStatus(QVDownloadImport::NoSelectionMessage, true);
		return FReply::Handled();
	}
	const FPortalCharacter& Row = *Selected[0];
	if (!QVCharacterList::IsReady(Row))
	{
		SetStatus(QVDownloadImport::NotReadyMessage, true);
		return FReply::Handled();
	}
	// The id goes into the request path and the download folder: only a plain one is used.
	FString DownloadDir;
	if (!QVDownloadImport::MakeDownloadDir(Row.Id, DownloadDir))
	{
		SetStatus(QVDownloadImport::BadIdMessage, true);
		return FReply::Handled();
	}
	// Everything is read at the click, so edits made during the download do not reach this import.
	// A missing field counts as empty text, and an empty folder is refused by the check below.
	FImportChoices Choices;
	Choices.SkeletonText = SkeletonBox.IsValid() ? SkeletonBox->GetText().ToString() : FString();
	Choices.FolderText = FolderBox.IsValid() ? FolderBox->GetText().ToString() : FString();
	Choices.BlueprintText = BlueprintBox.IsValid() ? BlueprintBox->GetText().ToString() : FString();
	Choices.bShareSkeleton = bShareSkeleton;
	Choices.bRetarget = bRetarget;
	Choices.bUseInLevel = bUseInLevel;
	Choices.bSetDefaultGameMode = bSetDefaultGameMode;
	// A folder the import could not create assets in fails before anything is downloaded.
	if (!QVDownloadImport::IsUsableImportFolder(Choices.FolderText.TrimStartAndEnd()))
	{
		SetStatus(QVDownloadImport::BadFolderMessage, true);
		return FReply::Handled();
	}

	// Reached only after every check has passed, so a refused click stores nothing and leaves the
	// panel usable.
	SavePanelSettings();
	// Set before the request is sent, because the completion clears it; set afterwards, it could
	// stay on for good.
	bBusy = true;
	SetStatus(QVDownloadImport::DownloadingStatus(Row.Name), false);

	FFbxDownload Download;
	// Assigned to a weak pointer, so a pending download does not keep a closed panel alive.
	Download.Panel = StaticCastSharedRef<SQuivaraPanel>(AsShared());
	Download.Job = QVDownloadImport::MakeImportJob(Row, DownloadDir, Choices, bThirdPerson);
	Download.Job.Panel = Download.Panel;
	Download.DownloadDir = DownloadDir;
	Download.FbxPath = Download.Job.FbxPath;
	Download.CollidersPath = Download.Job.CollidersPath;
	Download.CharacterId = Row.Id;
	Download.bHasColliders = Download.Job.bHasColliders;
	// The lambda copies Download because the locals of this function are gone when a later answer
	// arrives.
	SendPortalRequest(QVDownloadImport::FbxRequestPath(Row.Id),
		[Download](bool bOk, const TArray<uint8>& Body, const FString& Error)
		{
			OnFbxDownloaded(Download, bOk, Body, Error);
		});
	return FReply::Handled();
}

void OnFbxDownloaded(const FFbxDownload& Download, bool bOk, const TArray<uint8>& Body, const FString& Error)
{
	const TSharedPtr<SQuivaraPanel> Panel = Download.Panel.Pin();
	if (!Panel.IsValid())
	{
		// The tab was closed: leaving it is taken as leaving the import, so nothing changes.
		UE_LOG(LogQVPortal, Log, TEXT("A download finished after its panel was closed; nothing was imported."));
		return;
	}
	if (!bOk)
	{
		// Each failure exit with a live panel has to clear the flag, or the import and refresh
		// buttons would stay dead.
		Panel->bBusy = false;
		Panel->SetStatus(Error, true);
		return;
	}
	// The second argument creates missing parent folders too. A failure here is not tested
	// separately; it shows up when the save below fails.
	IFileManager::Get().MakeDirectory(*Download.DownloadDir, true);
	if (!FFileHelper::SaveArrayToFile(Body, *Download.FbxPath))
	{
		Panel->bBusy = false;
		Panel->SetStatus(QVDownloadImport::FbxNotWrittenMessage, true);
		return;
	}
	// Without a preset the import runs right here. Otherwise the panel stays busy through a second
	// request, and OnCollidersDownloaded runs the import.
	if (!Download.bHasColliders)
	{
		Download.Job.Run();
		return;
	}
	FCollidersDownload Colliders;
	Colliders.Panel = Download.Panel;
	Colliders.CollidersPath = Download.CollidersPath;
	Colliders.Job = Download.Job;
	Panel->SendPortalRequest(QVDownloadImport::CollidersRequestPath(Download.CharacterId),
		[Colliders](bool bCollidersOk, const TArray<uint8>& CollidersBody, const FString& CollidersError)
		{
			OnCollidersDownloaded(Colliders, bCollidersOk, CollidersBody, CollidersError);
		});
}

void OnCollidersDownloaded(const FCollidersDownload& Download, bool bOk, const TArray<uint8>& Body, const FString& Error)
{
	const TSharedPtr<SQuivaraPanel> Panel = Download.Panel.Pin();
	if (!Panel.IsValid())
	{
		UE_LOG(LogQVPortal, Log, TEXT("A download finished after its panel was closed; nothing was imported."));
		return;
	}
	// A preset that fails to download stops the import, while one that arrives but cannot be saved
	// only falls back to the default capsules.
	if (!bOk)
	{
		Panel->bBusy = false;
		Panel->SetStatus(FString(TEXT("Collider preset: ")) + Error, true);
		return;
	}
	// Copied because the captured download is const and a failed save changes the job.
	FImportJob Job = Download.Job;
	if (!FFileHelper::SaveArrayToFile(Body, *Download.CollidersPath))
	{
		// An older preset left at the path would be read as if it were this one.
		IFileManager::Get().Delete(*Download.CollidersPath, false, true, true);
		Job.CollidersPath.Empty();
		Job.bCollidersNotSaved = true;
	}
	Job.Run();
}

void FImportJob::Run() const
{
	const TSharedPtr<SQuivaraPanel> Owner = Panel.Pin();
	if (!Owner.IsValid())
	{
		UE_LOG(LogQVPortal, Log, TEXT("A download finished after its panel was closed; nothing was imported."));
		return;
	}
	// Import runs before this function returns, so this message has to be set first.
	Owner->SetStatus(QVDownloadImport::ImportingStatus(*this), false);
	FString Details;
	const FString Error = Import(Details);
	// Cleared only after Import has returned, so clicks handled during the import are still
	// refused.
	Owner->bBusy = false;
	bool bError = false;
	const FString Status = QVDownloadImport::FinalStatus(Error, Details, bError);
	Owner->SetStatus(Status, bError);
}
