// Every failing set-up of the three imports gives its own text, and nothing is imported before a
// refused destination folder.
#include "ImportFixture.h"

#include "Import/QVAnimalImport.h"
#include "Import/QVCharacterImport.h"
#include "Import/QVThirdPersonSetup.h"

#include "Factories/FbxFactory.h"
#include "HAL/FileManager.h"
#include "HostOnly/AnimGraphSeams.h"
#include "HostOnly/HostUtf.h"
#include "HostOnly/StringConversion.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
	using namespace ImportTest;

	const TCHAR* const Mannequin = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");
	const TCHAR* const Dest = TEXT("/Game/Quivara");
	// Starts with a space because it is appended straight after the full stop of the sentence
	// before it.
	const TCHAR* const ByHand = TEXT(" Add it by hand: Content Browser > Add > Add Feature or Content Pack > Third Person (Blueprint).");

	FString Hero()
	{
		return SamplePath(TEXT("Hero/Hero.fbx"));
	}

	// ASSERT_EQ needs a function that returns void. When it fails it leaves only this helper, and
	// the case that called it carries on with the failure recorded.
	void AddThirdPersonContent()
	{
		FString Note;
		ASSERT_EQ(EnsureThirdPersonContent(Mannequin, Note), FString());
	}

	// One row of the table below. Setup may be null, and it receives the project so that it can
	// change files or the engine folder. Run does the import and returns its error text, which
	// must equal Expected to the letter.
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FImportProject&)> Setup;
		TFunction<FString()> Run;
		FString Expected;
	};

	TEST(ImportErrors, EachFailingSetUpHasItsText)
	{
		// Also passed in the row without any skeleton, where the text about the skeleton is
		// expected. That row therefore fixes the order of the checks: the skeleton choice is
		// refused before the FBX is looked for.
		const FString Missing = TEXT("/nonexistent/Nope.fbx");
		const FString OtherEngine = FPaths::Combine(FString(TEXT(QV_BINARIES_DIR)), TEXT("NoPackHere/Engine/"));
		// The message is expected to show the full path with the ".." folded away, so
		// "NoPackHere/Engine/../FeaturePacks" reads "NoPackHere/FeaturePacks".
		const FString MissingPack = FPaths::ConvertRelativePathToFull(OtherEngine / TEXT("../FeaturePacks/TP_ThirdPersonBP.upack"));
		// Shared by the Run functions, which capture it by reference together with the paths
		// above. It is declared before the table and so outlives it.
		FString Details;
		const FCase Cases[] = {
			{ TEXT("fbx missing"), nullptr,
				[&] { return ImportCharacterFbx(Missing, FString(), FString(), Dest, TEXT("Nope"), FString(), Details, false); },
				TEXT("FBX not found: /nonexistent/Nope.fbx") },
			{ TEXT("skeleton missing"), nullptr,
				[&] { return ImportCharacterFbx(Hero(), FString(), TEXT("/Game/Typo/SK_Manequin"), Dest, TEXT("Hero"), FString(), Details, false); },
				TEXT("Skeleton not found: /Game/Typo/SK_Manequin (set it in the panel, e.g. /Game/Characters/Mannequins/Meshes/SK_Mannequin, or untick the "
					 "Mannequin skeleton option)") },
			{ TEXT("folder not a content path"), nullptr,
				[&] { return ImportCharacterFbx(Hero(), FString(), FString(), TEXT("Quivara/../x"), TEXT("Hero"), FString(), Details, false); },
				TEXT("The import folder \"Quivara/../x\" is not a content folder. Set it to one such as /Game/Quivara.") },
			{ TEXT("import makes no mesh"), [](FImportProject&) { UE::Editor::Host::SetFbxImportSeam(UE::Editor::Host::EFbxImportSeam::NoMesh); },
				[&] { return ImportCharacterFbx(Hero(), FString(), FString(), Dest, TEXT("Hero"), FString(), Details, false); },
				TEXT("The FBX import produced no skeletal mesh (see the Output Log).") },
			{ TEXT("bound to another skeleton"),
				[](FImportProject&)
				{
					// The Mannequin has to be in the project first. Otherwise the import would
					// stop at the skeleton that is not found and never reach the binding check.
					// The seam is set last so that it acts on the import under test and not on
					// this preparation.
					AddThirdPersonContent();
					UE::Editor::Host::SetFbxImportSeam(UE::Editor::Host::EFbxImportSeam::BindToOtherSkeleton);
				},
				[&] { return ImportCharacterFbx(Hero(), FString(), Mannequin, Dest, TEXT("Hero"), FString(), Details, false); },
				TEXT("The mesh did not bind to the chosen skeleton.") },
			{ TEXT("no skeleton"), [](FImportProject&) { UE::Editor::Host::SetFbxImportSeam(UE::Editor::Host::EFbxImportSeam::NoSkeleton); },
				[&] { return ImportCharacterFbx(Hero(), FString(), FString(), Dest, TEXT("Hero"), FString(), Details, false); },
				TEXT("The imported mesh has no skeleton.") },
			{ TEXT("physics Blueprint not made"),
				[](FImportProject&) { UE::AnimGraph::Host::SetAnimBlueprintFactorySeam(UE::AnimGraph::Host::EAnimBlueprintFactorySeam::ReturnsNull); },
				[&] { return ImportCharacterFbx(Hero(), FString(), FString(), Dest, TEXT("Hero"), FString(), Details, false); },
				TEXT("Could not create the physics Animation Blueprint.") },
			{ TEXT("character Blueprint missing"), nullptr,
				[&] { return ImportCharacterFbx(Hero(), FString(), FString(), Dest, TEXT("Hero"), TEXT("/Game/Nope/BP_Nope"), Details, false); },
				TEXT("Imported, but the Blueprint was not found: /Game/Nope/BP_Nope") },
			{ TEXT("Blueprint without mesh component"), [](FImportProject&) { AddThirdPersonContent(); },
				[&]
				{
					// The game mode Blueprint comes with the content and can be loaded, so the
					// import gets past the "was not found" text of the row above and fails on the
					// component instead.
					return ImportCharacterFbx(Hero(), FString(), FString(), Dest, TEXT("Hero"), TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonGameMode"),
						Details, false);
				},
				TEXT("Imported, but the Blueprint has no skeletal mesh component.") },
			{ TEXT("third person without any skeleton"), nullptr,
				[&] { return ImportWithThirdPerson(Missing, FString(), FString(), Dest, TEXT("Nope"), false, false, Details, false); },
				TEXT("Import with Third Person needs the Mannequin skeleton: tick \"Use the UE5 Mannequin skeleton of my project\" in Settings, or keep the "
					 "character's own skeleton and let the plugin retarget the Mannequin animations to it.") },
			{ TEXT("third person fbx missing"), nullptr,
				[&] { return ImportWithThirdPerson(Missing, FString(), FString(), Dest, TEXT("Nope"), false, false, Details, true); },
				TEXT("FBX not found: /nonexistent/Nope.fbx") },
			{ TEXT("pack missing"), [&](FImportProject&) { UE::Host::SetEngineDir(OtherEngine); },
				[&] { return ImportWithThirdPerson(Hero(), FString(), Mannequin, Dest, TEXT("Hero"), false, false, Details, false); },
				FString::Printf(TEXT("Your Unreal Engine install has no Third Person content pack (%s).%s"), *MissingPack, ByHand) },
			{ TEXT("pack unreadable"),
				[](FImportProject& Import)
				{
					// The pack is looked up in "../FeaturePacks" beside the engine folder. With
					// the engine folder set to "Engine/" inside the project, that lookup lands on
					// the text file written here, so the pack exists but cannot be read.
					ASSERT_TRUE(Import.Project.WriteFile(TEXT("FeaturePacks/TP_ThirdPersonBP.upack"), TEXT("not a pack")));
					UE::Host::SetEngineDir(Import.Project.GetPath(TEXT("Engine/")));
				},
				[&] { return ImportWithThirdPerson(Hero(), FString(), Mannequin, Dest, TEXT("Hero"), false, false, Details, false); },
				FString(TEXT("The Third Person content pack of this engine could not be read.")) + ByHand },
			{ TEXT("install fails"), [](FImportProject& Import) { chmod(UE::Host::TCharToUtf8(*Import.Project.GetContentDir()).c_str(), 0555); },
				[&] { return ImportWithThirdPerson(Hero(), FString(), Mannequin, Dest, TEXT("Hero"), false, false, Details, false); },
				FString(TEXT("Unreal could not add the Third Person content to this project (see the Output Log).")) + ByHand },
			{ TEXT("animal fbx missing"), nullptr,
				[&] { return ImportAnimalWithThirdPerson(Missing, Dest, TEXT("Nope"), false, false, Details, TEXT("horse")); },
				TEXT("FBX not found: /nonexistent/Nope.fbx") },
			{ TEXT("gait Blueprint not made"),
				[](FImportProject&)
				{
					// The content is put in place before the factory starts returning null, so the
					// seam acts only on the Blueprints that the import itself makes afterwards.
					AddThirdPersonContent();
					UE::AnimGraph::Host::SetAnimBlueprintFactorySeam(UE::AnimGraph::Host::EAnimBlueprintFactorySeam::ReturnsNull);
				},
				[&] { return ImportAnimalWithThirdPerson(SamplePath(TEXT("Spider/Spider.fbx")), Dest, TEXT("Spider"), false, false, Details, TEXT("multileg")); },
				TEXT("Could not create the gait Animation Blueprint.") },
		};
		for (const FCase& Case : Cases)
		{
			// A new project for each row, so assets made by one row cannot change the outcome of
			// the next. Its constructor sets the engine folder and its destructor clears it, which
			// also undoes the folder set by the two pack rows.
			FImportProject Import;
			if (Case.Setup)
			{
				// Has to run after the project is constructed, because the constructor would
				// overwrite an engine folder set earlier.
				Case.Setup(Import);
			}
			// A known value instead of the text left by the previous row, so that it can be seen
			// below whether the import wrote to Details at all.
			Details = TEXT("untouched");
			EXPECT_EQ(Case.Run(), Case.Expected) << FString(Case.Name);
			// The seams are global and do not end with the project. Left set, NoMesh would make
			// the following rows fail with the wrong text. A new row that sets another seam needs
			// its reset here as well.
			UE::Editor::Host::SetFbxImportSeam(UE::Editor::Host::EFbxImportSeam::None);
			UE::AnimGraph::Host::ResetAnimGraphSeams();
			// Gives back the write permission that the "install fails" row takes away with 0555.
			// It must happen inside the loop body, while the project still exists and can tell its
			// content folder.
			chmod(UE::Host::TCharToUtf8(*Import.Project.GetContentDir()).c_str(), 0755);
			// Only this row promises that the refusal comes before any work. The search asks for
			// files and not for folders, so an empty folder would not be counted.
			if (FString(Case.Name) == TEXT("folder not a content path"))
			{
				TArray<FString> Files;
				IFileManager::Get().FindFilesRecursive(Files, *Import.Project.GetContentDir(), TEXT("*"), true, false);
				EXPECT_EQ(Files.Num(), 0) << "nothing is made before the folder is refused";
				EXPECT_EQ(Details, FString(TEXT("untouched")));
			}
		}
	}
}
