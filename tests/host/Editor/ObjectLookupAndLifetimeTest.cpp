// What keeps objects alive (root set, strong pointers) and finding classes and properties
// without loading anything.
#include "EditorTestAssets.h"

#include "Testing/ScopedEditorProject.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

using namespace UE::EditorTests;

TEST(EditorObjects, RootedAndStronglyHeldObjectsSurviveCollection)
{
	const FScopedEditorProject Project(TEXT("ObjectLifetime"));
	UFixtureNodeAsset* Rooted = MakeNodeAsset(TEXT("/Game/Life/Rooted"));
	UFixtureNodeAsset* Held = MakeNodeAsset(TEXT("/Game/Life/Held"));
	UFixtureNodeAsset* Loose = MakeNodeAsset(TEXT("/Game/Life/Loose"));
	const TWeakObjectPtr<UFixtureNodeAsset> WeakRooted(Rooted), WeakHeld(Held), WeakLoose(Loose);
	Rooted->AddToRoot();
	EXPECT_TRUE(Rooted->IsRooted());
	TStrongObjectPtr<UFixtureNodeAsset> Strong(Held);
	TStrongObjectPtr<UFixtureNodeAsset> Second = Strong;
	for (UObject* Object : { (UObject*)Rooted, (UObject*)Held, (UObject*)Loose })
	{
		Object->MarkAsGarbage();
	}
	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(WeakRooted.Get(true));
	EXPECT_TRUE(WeakHeld.Get(true));
	EXPECT_FALSE(WeakLoose.Get(true));

	Rooted->RemoveFromRoot();
	EXPECT_FALSE(Rooted->IsRooted());
	Strong.Reset();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakRooted.Get(true));
	EXPECT_TRUE(WeakHeld.Get(true)) << "the second pointer still holds it";
	Second.Reset();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakHeld.Get(true));
}

TEST(EditorObjects, ClassesAndPropertiesAreFoundWithoutLoading)
{
	const FScopedEditorProject Project(TEXT("ObjectLookup"));
	EXPECT_EQ(FSoftClassPath(TEXT("/Script/QVEditorFixtures.FixtureNodeAsset")).ResolveClass(), UFixtureNodeAsset::StaticClass());
	EXPECT_EQ(FSoftClassPath(TEXT("/Script/QVEditorFixtures.NoSuchClass")).ResolveClass(), nullptr);
	EXPECT_EQ(FSoftClassPath(UFixtureNode::StaticClass()).ToString(), FString(TEXT("/Script/QVEditorFixtures.FixtureNode")));

	// A class path into a package that is only on disk resolves to nothing and loads nothing.
	UFixtureNodeAsset* Saved = MakeNodeAsset(TEXT("/Game/Lookup/BP_Thing"));
	ASSERT_TRUE(SavePackages({ Saved->GetPackage() }));
	FScopedEditorProject::UnloadContentPackages();
	EXPECT_EQ(FSoftClassPath(TEXT("/Game/Lookup/BP_Thing.BP_Thing_C")).ResolveClass(), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Lookup/BP_Thing")), nullptr);

	EXPECT_NE(FindFProperty<FArrayProperty>(UFixtureNodeAsset::StaticClass(), TEXT("Rows")), nullptr);
	EXPECT_EQ(FindFProperty<FObjectProperty>(UFixtureNodeAsset::StaticClass(), TEXT("Rows")), nullptr) << "of another kind";
	EXPECT_EQ(FindFProperty<FProperty>(UFixtureNodeAsset::StaticClass(), TEXT("Missing")), nullptr);

	// The iterator leaves out class default objects.
	MakeNodeAsset(TEXT("/Game/Lookup/Visible"));
	int32 Count = 0;
	for (TObjectIterator<UFixtureNodeAsset> It; It; ++It)
	{
		EXPECT_FALSE(It->HasAnyFlags(RF_ClassDefaultObject));
		++Count;
	}
	EXPECT_EQ(Count, 1);
}
