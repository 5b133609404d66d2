// Objects: construction from the class default object, names and paths, finding, replacing,
// subobjects, reflected function calls, weak references and destruction.
#include "ReflectionFixtureObjects.h"
#include "ReflectionFixtureSettings.h"

#include "HostOnly/StringConversion.h"
#include "Testing/ScopedTestProject.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// A package of its own for each test, destroyed with everything in it.
	struct FScopedPackage
	{
		explicit FScopedPackage(const TCHAR* Name)
			: Package(CreatePackage(Name))
		{
		}
		~FScopedPackage()
		{
			UE::CoreUObject::Host::DestroyObject(Package);
		}
		UPackage* Package;
	};
}

TEST(Objects, NewObjectsStartFromTheClassDefaultObject)
{
	FScopedPackage Scope(TEXT("/Game/Objects/Defaults"));
	UFixtureBase* Default = GetMutableDefault<UFixtureBase>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default->GetFName(), FName(TEXT("Default__FixtureBase")));
	EXPECT_EQ(Default->GetPathName(), FString(TEXT("/Script/QVReflectionFixtures.Default__FixtureBase")));
	EXPECT_EQ(GetDefault<UFixtureBase>(), Default);

	const int32 Saved = Default->BaseValue;
	Default->BaseValue = 77;
	Default->Kind.Capsules.Add(FFixtureCapsule(TEXT("spine_01"), 13.3f));
	UFixtureBase* Object = NewObject<UFixtureBase>(Scope.Package);
	Default->BaseValue = Saved;
	Default->Kind.Capsules.Empty();

	EXPECT_EQ(Object->BaseValue, 77);
	ASSERT_EQ(Object->Kind.Capsules.Num(), 1);
	EXPECT_FLOAT_EQ(Object->Kind.Capsules[0].RadiusCm, 13.3f);
	EXPECT_EQ(Object->GetArchetype(), Default);
	EXPECT_FALSE(Object->IsTemplate());
	EXPECT_TRUE(Object->IsA<UObject>());
	EXPECT_FALSE(Object->IsA<UFixtureChild>());
	EXPECT_EQ(Object->GetClass(), UFixtureBase::StaticClass());
	EXPECT_EQ(Object->GetOuter(), Scope.Package);
	EXPECT_EQ(Object->GetPackage(), Scope.Package);
}

TEST(Objects, NamesArePathsInsideTheirOuters)
{
	FScopedPackage Scope(TEXT("/Game/Objects/Names"));
	UFixtureBase* First = NewObject<UFixtureBase>(Scope.Package);
	UFixtureBase* Second = NewObject<UFixtureBase>(Scope.Package);
	EXPECT_EQ(First->GetName(), FString(TEXT("FixtureBase_0")));
	EXPECT_EQ(Second->GetName(), FString(TEXT("FixtureBase_1")));

	UFixtureBase* Asset = NewObject<UFixtureBase>(Scope.Package, TEXT("Names"));
	UFixtureBase* Inner = NewObject<UFixtureBase>(Asset, TEXT("Inner"));
	UFixtureBase* Deeper = NewObject<UFixtureBase>(Inner, TEXT("Deeper"));
	EXPECT_EQ(Asset->GetPathName(), FString(TEXT("/Game/Objects/Names.Names")));
	EXPECT_EQ(Inner->GetPathName(), FString(TEXT("/Game/Objects/Names.Names:Inner")));
	EXPECT_EQ(Deeper->GetPathName(), FString(TEXT("/Game/Objects/Names.Names:Inner.Deeper")));
	EXPECT_EQ(Inner->GetFullName(), FString(TEXT("FixtureBase /Game/Objects/Names.Names:Inner")));
	EXPECT_TRUE(Asset->IsAsset());
	EXPECT_FALSE(Inner->IsAsset());
	EXPECT_EQ(Scope.Package->FindAssetInPackage(), Asset);

	EXPECT_EQ(FindObject<UFixtureBase>(nullptr, TEXT("/Game/Objects/Names.Names:Inner.Deeper")), Deeper);
	EXPECT_EQ(FindObject<UFixtureBase>(Asset, TEXT("Inner")), Inner);
	EXPECT_EQ(FindObject<UFixtureBase>(nullptr, TEXT("/Game/Objects/names.NAMES")), Asset);
	EXPECT_EQ(FindObject<UFixtureChild>(nullptr, TEXT("/Game/Objects/Names.Names")), nullptr);
	EXPECT_EQ(LoadObject<UFixtureBase>(nullptr, TEXT("/Game/Objects/Names")), Asset);
	EXPECT_EQ(LoadObject<UFixtureBase>(nullptr, TEXT("FixtureBase'/Game/Objects/Names.Names'")), Asset);
	EXPECT_EQ(LoadObject<UFixtureBase>(nullptr, TEXT("/Game/Objects/Nothing.Nothing"), nullptr, LOAD_NoWarn), nullptr);

	TArray<UObject*> Inners;
	GetObjectsWithOuter(Asset, Inners);
	EXPECT_EQ(Inners.Num(), 2);

	ASSERT_TRUE(Deeper->Rename(TEXT("Moved"), Asset));
	EXPECT_EQ(Deeper->GetPathName(), FString(TEXT("/Game/Objects/Names.Names:Moved")));
	EXPECT_FALSE(First->Rename(TEXT("FixtureBase_1")));
	EXPECT_EQ(FindObject<UFixtureBase>(nullptr, TEXT("/Game/Objects/Names.Names:Inner.Deeper")), nullptr);
}

TEST(Objects, ASecondObjectOfTheSameNameReplacesTheFirstInPlace)
{
	FScopedPackage Scope(TEXT("/Game/Objects/Replace"));
	UFixtureBase* First = NewObject<UFixtureBase>(Scope.Package, TEXT("Thing"));
	First->BaseValue = 5;
	UFixtureBase* Second = NewObject<UFixtureBase>(Scope.Package, TEXT("Thing"));
	EXPECT_EQ(Second, First);
	EXPECT_EQ(Second->BaseValue, 1);
	// Another class under the same name is refused.
	EXPECT_EQ(NewObject<UFixtureChild>(Scope.Package, TEXT("Thing")), nullptr);
	// Abstract classes cannot be instantiated.
	EXPECT_EQ(NewObject<UFixtureAbstract>(Scope.Package), nullptr);
	EXPECT_NE(GetDefault<UFixtureAbstract>(), nullptr);
}

TEST(Objects, DefaultSubobjectsAreTheInstancesOwn)
{
	FScopedPackage Scope(TEXT("/Game/Objects/Subobjects"));
	const UFixtureChild* Default = GetDefault<UFixtureChild>();
	ASSERT_NE(Default->Component, nullptr);
	EXPECT_EQ(Default->Component->GetOuter(), Default);
	EXPECT_TRUE(Default->Component->HasAnyFlags(RF_DefaultSubObject | RF_ArchetypeObject));

	UFixtureChild* Child = NewObject<UFixtureChild>(Scope.Package, TEXT("Child"));
	ASSERT_NE(Child->Component, nullptr);
	EXPECT_NE(Child->Component, Default->Component);
	EXPECT_EQ(Child->Component->GetOuter(), Child);
	EXPECT_EQ(Child->Component->GetArchetype(), Default->Component);
	EXPECT_EQ(Child->Component->GetPathName(), FString(TEXT("/Game/Objects/Subobjects.Child:Component")));
	// Transient members keep the constructor's value rather than the default object's.
	GetMutableDefault<UFixtureChild>()->TransientValue = 1;
	UFixtureChild* Another = NewObject<UFixtureChild>(Scope.Package);
	GetMutableDefault<UFixtureChild>()->TransientValue = 9;
	EXPECT_EQ(Another->TransientValue, 9);
}

TEST(Objects, ReflectedFunctionsRunThroughProcessEvent)
{
	const FScopedTestProject Project(TEXT("ReflectionFunctions"));
	FScopedPackage Scope(TEXT("/Game/Objects/Functions"));
	UFixtureWindSettings* Settings = NewObject<UFixtureWindSettings>(Scope.Package);
	Settings->Strength = 10.f;

	UFunction* Scaled = Settings->FindFunctionChecked(TEXT("Scaled"));
	ASSERT_GT(Scaled->ParmsSize, 0);
	// The parameter block, laid out as the function's parameter properties say.
	TArray<uint8> Block;
	Block.SetNumZeroed(Scaled->ParmsSize + 16);
	uint8* Parms = reinterpret_cast<uint8*>((reinterpret_cast<UPTRINT>(Block.GetData()) + 15) & ~UPTRINT(15));
	for (TFieldIterator<FProperty> It(Scaled); It; ++It)
	{
		It->InitializeValue_InContainer(Parms);
	}
	CastField<FFloatProperty>(Scaled->FindPropertyByName(TEXT("Factor")))->SetPropertyValue_InContainer(Parms, 2.5f);
	CastField<FStrProperty>(Scaled->FindPropertyByName(TEXT("Label")))->SetPropertyValue_InContainer(Parms, TEXT("gust"));
	CastField<FIntProperty>(Scaled->FindPropertyByName(TEXT("OutCalls")))->SetPropertyValue_InContainer(Parms, 3);
	Settings->ProcessEvent(Scaled, Parms);
	EXPECT_FLOAT_EQ(CastField<FFloatProperty>(Scaled->GetReturnProperty())->GetPropertyValue_InContainer(Parms), 25.f);
	EXPECT_EQ(CastField<FIntProperty>(Scaled->FindPropertyByName(TEXT("OutCalls")))->GetPropertyValue_InContainer(Parms), 4);
	EXPECT_EQ(Settings->LastLabel, FString(TEXT("gust")));
	for (TFieldIterator<FProperty> It(Scaled); It; ++It)
	{
		It->DestroyValue_InContainer(Parms);
	}

	// A CallInEditor button: no parameters, called with no block.
	Settings->Strength = 0.f;
	Settings->bEnabled = false;
	Settings->ProcessEvent(Settings->FindFunctionChecked(TEXT("ResetToDefaults")), nullptr);
	EXPECT_TRUE(Settings->bEnabled);
	EXPECT_FLOAT_EQ(Settings->Strength, 40.f);
}

TEST(Objects, DestroyedObjectsLeaveWeakReferencesNull)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Objects/Destroy"));
	UFixtureChild* Child = NewObject<UFixtureChild>(Package, TEXT("Child"));
	UFixtureBase* Component = Child->Component;
	TWeakObjectPtr<UFixtureChild> WeakChild(Child);
	TWeakObjectPtr<UFixtureBase> WeakComponent(Component);
	FWeakObjectPtr Never;
	EXPECT_EQ(WeakChild.Get(), Child);
	EXPECT_TRUE(Never.IsExplicitlyNull());

	// Marked as garbage: not valid and not found, destroyed by the next collection.
	Child->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Child));
	EXPECT_EQ(WeakChild.Get(), nullptr);
	EXPECT_EQ(WeakChild.Get(true), Child);
	EXPECT_EQ(FindObject<UFixtureChild>(Package, TEXT("Child")), nullptr);
	const int32 DestroyedBefore = UFixtureChild::DestroyedCount;
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(UFixtureChild::DestroyedCount, DestroyedBefore + 1);
	EXPECT_TRUE(WeakChild.IsStale());
	EXPECT_EQ(WeakChild.Get(true), nullptr);
	// Objects inside a destroyed object go with it.
	EXPECT_EQ(WeakComponent.Get(), nullptr);

	// A new object in the freed slot is not mistaken for the old one.
	UFixtureChild* Reborn = NewObject<UFixtureChild>(Package, TEXT("Child"));
	EXPECT_EQ(WeakChild.Get(), nullptr);
	int32 Count = 0;
	for (TObjectIterator<UFixtureChild> It; It; ++It)
	{
		Count += *It == Reborn ? 1 : 0;
	}
	EXPECT_EQ(Count, 1);
	UE::CoreUObject::Host::DestroyObject(Package);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Objects/Destroy")), nullptr);
}
