// Importing a character again into the same folder: onto the shared skeleton after an import
// with its own skeleton (the old mesh and its own skeleton go), onto the same shared skeleton
// (nothing goes, the mesh is updated in place), and never a skeleton other assets share.
#include "ImportFixture.h"

#include "Import/QVCharacterImport.h"
#include "Import/QVThirdPersonSetup.h"

#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "HostOnly/StringConversion.h"
#include "Misc/PackageName.h"

#include <gtest/gtest.h>

namespace
{
	using namespace ImportTest;

	const TCHAR* const Mannequin = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");

	FString ImportHero(const FString& SkeletonPath, const FString& Folder = TEXT("/Game/Quivara"))
	{
		FString Details;
		const FString Error = ImportCharacterFbx(SamplePath(TEXT("Hero/Hero.fbx")), FString(), SkeletonPath, Folder, TEXT("Hero"), FString(), Details, false);
		EXPECT_EQ(Error, FString()) << Details;
		return Details;
	}

	USkeletalMesh* LoadHero(const TCHAR* Folder = TEXT("/Game/Quivara"))
	{
		return LoadObject<USkeletalMesh>(nullptr, *ToObjectPath(FString(Folder) / TEXT("Hero")));
	}

	TEST(Reimport, OntoTheSharedSkeletonAfterItsOwnAndAgain)
	{
		FImportProject Import;
		FString Note;
		ASSERT_EQ(EnsureThirdPersonContent(Mannequin, Note), FString());

		EXPECT_TRUE(ImportHero(FString()).StartsWith(TEXT("Imported Hero with its own skeleton Hero_Skeleton")));
		ASSERT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Quivara/Hero_Skeleton")));

		EXPECT_TRUE(ImportHero(Mannequin).StartsWith(TEXT("Imported Hero on SK_Mannequin")));
		EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Quivara/Hero_Skeleton"))) << "its own skeleton went with the old mesh";
		USkeletalMesh* OnMannequin = LoadHero();
		ASSERT_NE(OnMannequin, nullptr);
		USkeleton* Shared = LoadObject<USkeleton>(nullptr, *ToObjectPath(Mannequin));
		EXPECT_EQ(OnMannequin->GetSkeleton(), Shared);

		// The same shared skeleton again: nothing is deleted, the mesh is updated where it is.
		EXPECT_TRUE(ImportHero(Mannequin).StartsWith(TEXT("Imported Hero on SK_Mannequin")));
		EXPECT_EQ(LoadHero(), OnMannequin);
		EXPECT_EQ(LoadObject<USkeleton>(nullptr, *ToObjectPath(Mannequin)), Shared);
		EXPECT_TRUE(FPackageName::DoesPackageExist(Mannequin));
	}

	TEST(Reimport, ASharedSkeletonIsNeverDeleted)
	{
		FImportProject Import;
		FString Note;
		ASSERT_EQ(EnsureThirdPersonContent(Mannequin, Note), FString());
		// Another character's own skeleton, outside the import folder, that the Hero fits.
		ImportHero(FString(), TEXT("/Game/Other"));
		const FString Other = TEXT("/Game/Other/Hero_Skeleton");
		ASSERT_TRUE(FPackageName::DoesPackageExist(Other));

		ImportHero(Mannequin);
		EXPECT_TRUE(ImportHero(Other).StartsWith(TEXT("Imported Hero on Hero_Skeleton")));
		EXPECT_TRUE(FPackageName::DoesPackageExist(Mannequin)) << "the Mannequin skeleton the old mesh used stays";
		ASSERT_NE(LoadObject<USkeleton>(nullptr, *ToObjectPath(Mannequin)), nullptr);

		// Back onto the Mannequin: the skeleton the mesh used lives in another folder and stays too.
		ImportHero(Mannequin);
		EXPECT_TRUE(FPackageName::DoesPackageExist(Other));
		EXPECT_NE(LoadHero(TEXT("/Game/Other")), nullptr);
	}
}
