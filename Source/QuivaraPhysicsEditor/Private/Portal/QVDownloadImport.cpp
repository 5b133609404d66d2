/*
 * Holds the checks and text building behind the download and import step, apart from the panel and
 * its widgets. The id and folder checks run first; then MakeImportJob freezes a row and the
 * panel's choices into an FImportJob that later callbacks carry along. The status functions word
 * each stage for the status line, and the request path functions build the two download addresses.
 * Nothing here touches the disk or sends a request.
 */
#include "Portal/QVDownloadImport.h"

#include "Misc/Paths.h"
#include "Portal/QVPortalClient.h"

#include <cwctype>

namespace QVDownloadImport
{
	const TCHAR* const NoSelectionMessage = TEXT("Select a character in the list first.");
	const TCHAR* const NotReadyMessage = TEXT("That character has not finished processing.");
	const TCHAR* const BadIdMessage = TEXT("This character's id cannot be used; refresh the list or contact the portal.");
	const TCHAR* const BadFolderMessage = TEXT("Set the import folder in Settings to a content folder such as /Game/Quivara.");
	const TCHAR* const FbxNotWrittenMessage = TEXT("Could not write the downloaded FBX to the project's Saved folder.");
	const TCHAR* const CollidersNotSavedFragment = TEXT(" (collider preset not saved: default body capsules used)");

	bool IsUsableCharacterId(const FString& Id)
	{
		if (Id.IsEmpty() || Id.Len() > 128)
		{
			return false;
		}
		// Dots and both kinds of slash are outside the allowed set, so an id such as "../x" is
		// refused and cannot add path levels.
		for (const TCHAR Char : Id)
		{
			const bool bAllowed = (Char >= TEXT('A') && Char <= TEXT('Z')) || (Char >= TEXT('a') && Char <= TEXT('z'))
				|| (Char >= TEXT('0') && Char <= TEXT('9')) || Char == TEXT('_') || Char == TEXT('-');
			if (!bAllowed)
			{
				return false;
			}
		}
		return true;
	}

	bool IsUsableImportFolder(const FString& Folder)
	{
		// The characters the engine refuses in long package names, and the /Game mount point.
		static const TCHAR* const Invalid = TEXT("\\:*?\"<>|' ,.&!~@#[]{}%^;=+$`");
		// The slash in the prefix keeps out names that merely begin alike: "/Game/Quivara" passes,
		// while "/GameOther", "/Game/" and "/Game//A" are refused.
		if (!(Folder == TEXT("/Game") || Folder.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive))
			|| Folder.EndsWith(TEXT("/")) || Folder.Contains(TEXT("//")))
		{
			return false;
		}
		for (const TCHAR Char : Folder)
		{
			if (Char < 0x20 || Char == 0x7F)
			{
				return false;
			}
			for (const TCHAR* Bad = Invalid; *Bad; ++Bad)
			{
				if (Char == *Bad)
				{
					return false;
				}
			}
		}
		return true;
	}

	bool MakeDownloadDir(const FString& Id, FString& OutDir)
	{
		if (!IsUsableCharacterId(Id))
		{
			return false;
		}
		// Both paths are made absolute so that the prefix comparison below works on the same form.
		// Comparing with Root plus "/" rules out a sibling folder such as "Quivara2", and the
		// length test demands something after that slash.
		const FString Root = FPaths::ConvertRelativePathToFull(FPaths::ProjectSavedDir() / TEXT("Quivara"));
		FString Dir = FPaths::ConvertRelativePathToFull(Root / Id);
		// The id check already keeps it inside; the folder is checked once more as a path.
		if (!FPaths::CollapseRelativeDirectories(Dir) || !Dir.StartsWith(Root + TEXT("/"), ESearchCase::CaseSensitive)
			|| Dir.Len() <= Root.Len() + 1)
		{
			return false;
		}
		OutDir = Dir;
		return true;
	}

	FImportJob MakeImportJob(const FPortalCharacter& Row, const FString& DownloadDir, const FImportChoices& Choices, bool bThirdPerson)
	{
		// Job.Panel stays unset here; OnDownloadClicked fills it in, and Run does nothing without
		// it.
		FImportJob Job;
		// The files take the cleaned name, so "Old Knight" is saved as Old_Knight.fbx. Two rows
		// with the same name still do not collide on disk, because the download folder is named
		// after the id.
		const FString Name = SanitizeAssetName(Row.Name);
		Job.FbxPath = DownloadDir / (Name + TEXT(".fbx"));
		Job.CollidersPath = DownloadDir / (Name + TEXT("_colliders.json"));
		Job.SkeletonPath = Choices.bShareSkeleton && !Row.bAnimal ? Choices.SkeletonText.TrimStartAndEnd() : FString();
		Job.Folder = Choices.FolderText.TrimStartAndEnd();
		Job.AssetName = Name;
		Job.BlueprintPath = Row.bAnimal ? FString() : Choices.BlueprintText.TrimStartAndEnd();
		Job.bHasColliders = Row.bCloth && !Row.bAnimal;
		Job.bThirdPerson = bThirdPerson;
		Job.bUseInLevel = Choices.bUseInLevel;
		Job.bSetDefaultGameMode = Choices.bSetDefaultGameMode;
		// Retargeting applies only to a character that keeps its own skeleton: with both options
		// at their default of true, this is false.
		Job.bRetarget = Choices.bRetarget && !Choices.bShareSkeleton && !Row.bAnimal;
		Job.bAnimal = Row.bAnimal;
		Job.Species = Row.Species;
		return Job;
	}

	FString DownloadingStatus(const FString& Name)
	{
		return FString::Printf(TEXT("Downloading %s (about 10 MB, it can take a few minutes on a slow connection, please wait)\u2026"), *Name);
	}

	FString ImportingStatus(const FImportJob& Job)
	{
		if (Job.bThirdPerson && Job.bAnimal)
		{
			return TEXT("Setting up the animal with Third Person and its gait (this can take a minute the first time)\u2026");
		}
		if (Job.bThirdPerson)
		{
			return TEXT("Setting up Third Person (this can take a minute the first time)\u2026");
		}
		return TEXT("Importing into the project\u2026");
	}

	FString FinalStatus(const FString& Error, const FString& Details, bool& bOutError)
	{
		// Set on both paths, so the caller's earlier value does not matter. An error does not hide
		// the details: "Imported" and "no gait" give "Imported — no gait", flagged as an error.
		bOutError = !Error.IsEmpty();
		if (Error.IsEmpty())
		{
			return Details;
		}
		return Details.IsEmpty() ? Error : Details + TEXT(" \u2014 ") + Error;
	}

	FString FbxRequestPath(const FString& Id)
	{
		return FString(QVPortalClient::CharactersPath) + QVPortalClient::EncodePathSegment(Id) + TEXT("/fbx");
	}

	FString CollidersRequestPath(const FString& Id)
	{
		return FString(QVPortalClient::CharactersPath) + QVPortalClient::EncodePathSegment(Id) + TEXT("/colliders");
	}
}

FString SanitizeAssetName(const FString& Name)
{
	FString Result;
	Result.Reserve(Name.Len());
	for (const TCHAR Char : Name)
	{
		Result.AppendChar(std::iswalnum((wint_t)Char) ? Char : TEXT('_'));
	}
	// Has to come before the digit test, which reads Result[0]. A name made only of symbols is not
	// empty here: "!!" has already become "__".
	if (Result.IsEmpty())
	{
		Result = TEXT("Character");
	}
	// "7 Foxes" becomes "7_Foxes" above and "C_7_Foxes" here.
	if (std::iswdigit((wint_t)Result[0]))
	{
		Result.InsertAt(0, TEXT("C_"));
	}
	return Result;
}
