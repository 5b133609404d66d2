// Build-time tool: makes the host's Third Person content in a scratch project, saves it and packs
// its package files into a feature pack (the file "Add Feature or Content Pack > Third Person"
// installs). Usage: MakeThirdPersonPack <pack file>
#include "CoreMinimal.h"
#include "FeaturePackContentSource.h"
#include "FileHelpers.h"
#include "HAL/FileManager.h"
#include "HostContent/ThirdPersonContent.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/HostUtf.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Returns 2 for a missing argument, 1 for a failure and 0 once the pack is written.
int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: MakeThirdPersonPack <pack file>\n");
		return 2;
	}
	// Resolved before the project folder is switched to the scratch one.
	const FString PackPath = FPaths::ConvertRelativePathToFull(FString(UE::Host::Utf8ToTChar(argv[1]).c_str()));
	// Passes the program name alone, so the engine does not read the pack path as one of its own
	// arguments.
	UE::Host::InitEngine(1, argv);
	std::string Scratch = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/qv-thirdperson-XXXXXX";
	// mkdtemp replaces the six X characters in place and creates the folder, so it needs the
	// writable buffer; Scratch then holds the real path.
	if (!mkdtemp(Scratch.data()))
	{
		std::fprintf(stderr, "MakeThirdPersonPack: no scratch folder\n");
		return 1;
	}
	const FString ProjectDir = FString(UE::Host::Utf8ToTChar(Scratch).c_str()) + TEXT("/");
	IFileManager::Get().MakeDirectory(*(ProjectDir + TEXT("Content")), true);
	IFileManager::Get().MakeDirectory(*(ProjectDir + TEXT("Config")), true);
	UE::Host::SetProjectDir(ProjectDir);
	UE::Host::ReloadConfig();

	int Result = 1;
	{
		// Lives in this block so that it is destroyed before the scratch project is deleted and
		// the engine shut down.
		UE::Editor::Host::FHostEditor Editor;
		HostContent::FThirdPersonContent Content;
		FString Error;
		if (!HostContent::CreateThirdPersonContent(TEXT("/Game"), Content, Error))
		{
			std::fprintf(stderr, "MakeThirdPersonPack: %s\n", UE::Host::TCharToUtf8(*Error).c_str());
		}
		else
		{
			TArray<UPackage*> Packages;
			for (UObject* Asset : Content.Assets)
			{
				Packages.AddUnique(Asset->GetOutermost());
			}
			const FString ContentDir = ProjectDir + TEXT("Content/");
			TArray<FString> Files;
			IFileManager::Get().FindFilesRecursive(Files, *ContentDir, TEXT("*"), true, false);
			TArray<FString> Relative;
			// The two false arguments save packages whether or not they are dirty, and without a
			// prompt, which a build tool could not answer.
			if (FEditorFileUtils::PromptForCheckoutAndSave(Packages, false, false) == FEditorFileUtils::PR_Success)
			{
				Files.Reset();
				IFileManager::Get().FindFilesRecursive(Files, *ContentDir, TEXT("*"), true, false);
				for (const FString& File : Files)
				{
					// Cuts the folder prefix, leaving paths such as
					// ThirdPerson/Input/IMC_Default.uasset.
					Relative.Add(File.RightChop(ContentDir.Len()));
				}
				// Makes the pack's file order independent of the order in which the disk lists
				// them.
				Relative.Sort();
				if (UE::AddContentDialog::Host::WriteFeaturePack(PackPath, ContentDir, Relative, Error))
				{
					std::printf("MakeThirdPersonPack: %d packages in %s\n", Relative.Num(), UE::Host::TCharToUtf8(*PackPath).c_str());
					Result = 0;
				}
				else
				{
					std::fprintf(stderr, "MakeThirdPersonPack: %s\n", UE::Host::TCharToUtf8(*Error).c_str());
				}
			}
			else
			{
				std::fprintf(stderr, "MakeThirdPersonPack: the content could not be saved\n");
			}
		}
	}
	UE::Host::SetProjectDir(FString());
	// Reached after failures in the block above too, so the scratch project goes away either way.
	IFileManager::Get().DeleteDirectory(*ProjectDir, false, true);
	UE::Host::ShutdownEngine();
	return Result;
}
