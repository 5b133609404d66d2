// The download and import step: the selected row and the panel's choices frozen into one job,
// the FBX (and a character's collider preset) downloaded under Saved/Quivara/<id>, then the
// import run inside the last download's completion.
#pragma once

#include "CoreMinimal.h"
#include "Portal/QVCharacterList.h"

class SQuivaraPanel;

/** What one import needs, taken when the button is pressed; later panel edits do not change it. */
struct FImportJob
{
	/** The panel whose button was pressed; weak, so a closed tab is never touched. */
	TWeakPtr<SQuivaraPanel> Panel;
	FString FbxPath;
	FString CollidersPath;
	FString SkeletonPath;
	FString Folder;
	FString AssetName;
	FString BlueprintPath;
	bool bHasColliders = false;
	bool bThirdPerson = false;
	bool bUseInLevel = true;
	bool bSetDefaultGameMode = false;
	bool bRetarget = false;
	bool bAnimal = false;
	FString Species;
	/** The collider preset could not be saved: the import uses the default body capsules. */
	bool bCollidersNotSaved = false;

	/** The import step: status, the import call, busy cleared, final status. */
	void Run() const;

	/** The import call of this job's case and its hints; returns the error text, fills Details. */
	FString Import(FString& Details) const;
};

/** The panel's choices an import job is made from (the fields' texts as typed). */
struct FImportChoices
{
	FString SkeletonText;
	FString FolderText;
	FString BlueprintText;
	bool bShareSkeleton = true;
	bool bRetarget = true;
	bool bUseInLevel = true;
	bool bSetDefaultGameMode = false;
};

/** State captured by the FBX download's callback. */
struct FFbxDownload
{
	TWeakPtr<SQuivaraPanel> Panel;
	FString DownloadDir;
	FString FbxPath;
	FString CollidersPath;
	FString CharacterId;
	bool bHasColliders = false;
	FImportJob Job;
};

/** State captured by the collider preset download's callback. */
struct FCollidersDownload
{
	TWeakPtr<SQuivaraPanel> Panel;
	FString CollidersPath;
	FImportJob Job;
};

/** Letters and digits kept, everything else "_"; "Character" when empty; "C_" before a leading digit. */
FString SanitizeAssetName(const FString& Name);

void OnFbxDownloaded(const FFbxDownload& Download, bool bOk, const TArray<uint8>& Body, const FString& Error);
void OnCollidersDownloaded(const FCollidersDownload& Download, bool bOk, const TArray<uint8>& Body, const FString& Error);

namespace QVDownloadImport
{
	extern const TCHAR* const NoSelectionMessage;
	extern const TCHAR* const NotReadyMessage;
	extern const TCHAR* const BadIdMessage;
	extern const TCHAR* const BadFolderMessage;
	extern const TCHAR* const FbxNotWrittenMessage;
	extern const TCHAR* const CollidersNotSavedFragment;

	/** 1 to 128 of A-Z a-z 0-9 _ -, so the id is one plain path segment in URLs and folders. */
	bool IsUsableCharacterId(const FString& Id);

	/** A content folder the import can create packages in ("/Game" or below, no odd characters). */
	bool IsUsableImportFolder(const FString& Folder);

	/** Saved/Quivara/<id>, or false when the id could leave that folder. */
	bool MakeDownloadDir(const FString& Id, FString& OutDir);

	/** The job for a row (its checks already passed) and the panel's choices. */
	FImportJob MakeImportJob(const FPortalCharacter& Row, const FString& DownloadDir, const FImportChoices& Choices, bool bThirdPerson);

	/** "Downloading %s (about 10 MB, ...)…" with the row's name as received. */
	FString DownloadingStatus(const FString& Name);

	/** What the status line says while the import runs. */
	FString ImportingStatus(const FImportJob& Job);

	/** The final status: details, the error, or details + " — " + error; the error flag with it. */
	FString FinalStatus(const FString& Error, const FString& Details, bool& bOutError);

	/** The FBX and collider preset request paths (the id encoded as one path segment). */
	FString FbxRequestPath(const FString& Id);
	FString CollidersRequestPath(const FString& Id);
}
