// The reflected types HeaderTool generates from the fixture headers, read back through the
// object system: property names, types, offsets, flags and metadata, as the editor reads them.
#include "ReflectionFixtureElsewhere.h"
#include "ReflectionFixtureObjects.h"
#include "ReflectionFixtureSettings.h"
#include "ReflectionFixtureTypes.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace
{
	struct FPropertyRow
	{
		const TCHAR* Name;
		const TCHAR* CppType;
		int32 Offset;
		int32 Size;
		EPropertyFlags RequiredFlags;
		EPropertyFlags ForbiddenFlags;
	};

	std::vector<FString> PropertyNames(const UStruct* Struct, EFieldIteratorFlags::SuperClassFlags Super = EFieldIteratorFlags::IncludeSuper)
	{
		std::vector<FString> Names;
		for (TFieldIterator<FProperty> It(Struct, Super); It; ++It)
		{
			Names.push_back(It->GetName());
		}
		return Names;
	}

	FString CppTypeOf(const FProperty* Property)
	{
		FString Extended;
		const FString Type = Property->GetCPPType(&Extended);
		return Type + Extended;
	}
}

TEST(ReflectedTypes, StructPropertiesHaveTheirTypesOffsetsAndFlags)
{
	const UScriptStruct* Struct = FFixtureCapsule::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	EXPECT_EQ(Struct->GetPathName(), FString(TEXT("/Script/QVReflectionFixtures.FixtureCapsule")));
	EXPECT_EQ(Struct->GetStructureSize(), int32(sizeof(FFixtureCapsule)));
	EXPECT_EQ(Struct->GetStructCPPName(), FString(TEXT("FFixtureCapsule")));

	const FPropertyRow Rows[] = {
		{TEXT("BoneA"), TEXT("FName"), int32(offsetof(FFixtureCapsule, BoneA)), int32(sizeof(FName)), CPF_Edit | CPF_BlueprintVisible, CPF_AdvancedDisplay},
		{TEXT("RadiusCm"), TEXT("float"), int32(offsetof(FFixtureCapsule, RadiusCm)), 4, CPF_Edit | CPF_BlueprintVisible, CPF_Config},
		{TEXT("ClothProfileCm"), TEXT("TArray<float>"), int32(offsetof(FFixtureCapsule, ClothProfileCm)), int32(sizeof(TArray<float>)),
			CPF_Edit | CPF_AdvancedDisplay, CPF_BlueprintVisible},
		{TEXT("bEnabled"), TEXT("bool"), int32(offsetof(FFixtureCapsule, bEnabled)), 1, CPF_Edit, CPF_BlueprintVisible},
		{TEXT("Group"), TEXT("EFixtureGroup"), int32(offsetof(FFixtureCapsule, Group)), 1, CPF_None, CPF_Edit},
	};
	for (const FPropertyRow& Row : Rows)
	{
		SCOPED_TRACE(FString(Row.Name));
		const FProperty* Property = Struct->FindPropertyByName(FName(Row.Name));
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(CppTypeOf(Property), FString(Row.CppType));
		EXPECT_EQ(Property->GetOffset_ForInternal(), Row.Offset);
		EXPECT_EQ(Property->GetSize(), Row.Size);
		EXPECT_TRUE(Property->HasAllPropertyFlags(Row.RequiredFlags));
		EXPECT_FALSE(Property->HasAnyPropertyFlags(Row.ForbiddenFlags));
	}

	// Declaration order; the plain members and the nested plain struct are not properties.
	std::vector<FString> Expected = {TEXT("BoneA"), TEXT("RadiusCm"), TEXT("ClothProfileCm"), TEXT("bEnabled"), TEXT("Group")};
#if WITH_EDITORONLY_DATA
	Expected.push_back(TEXT("EditorNote"));
#endif
	EXPECT_EQ(PropertyNames(Struct), Expected);
	EXPECT_EQ(Struct->FindPropertyByName(FName(TEXT("radiuscm"))), Struct->FindPropertyByName(FName(TEXT("RadiusCm"))));
}

TEST(ReflectedTypes, MetadataComesFromSpecifiersAndComments)
{
	const UScriptStruct* Struct = FFixtureCapsule::StaticStruct();
	struct FMetaRow
	{
		const TCHAR* Property;
		const TCHAR* Key;
		const TCHAR* Value; // nullptr: the key is absent
	};
	const FMetaRow Rows[] = {
		// A doc comment: markers and leading stars gone, lines trimmed and joined with "\n".
		{TEXT("RadiusCm"), TEXT("ToolTip"), TEXT("Added straight up to BoneB's position, in cm.\nUse for \"head + 17 cm\".")},
		{TEXT("RadiusCm"), TEXT("ClampMin"), TEXT("0")},
		{TEXT("RadiusCm"), TEXT("UIMax"), TEXT("100.5")},
		{TEXT("RadiusCm"), TEXT("Category"), TEXT("Quivara Physics|Collision")},
		{TEXT("RadiusCm"), TEXT("ModuleRelativePath"), TEXT("Public/ReflectionFixtureTypes.h")},
		// An explicit ToolTip wins over the comment; quotes and commas survive.
		{TEXT("ClothProfileCm"), TEXT("ToolTip"), TEXT("Explicit \"tip\", it wins")},
		{TEXT("ClothProfileCm"), TEXT("EditCondition"), TEXT("bEnabled && RadiusCm > 0")},
		// AdvancedDisplay is a flag, not metadata; a bare meta key has an empty value.
		{TEXT("ClothProfileCm"), TEXT("AdvancedDisplay"), nullptr},
		{TEXT("bEnabled"), TEXT("PinHiddenByDefault"), TEXT("")},
		// The comment trailing the line before documents nothing.
		{TEXT("bEnabled"), TEXT("ToolTip"), nullptr},
		{TEXT("BoneA"), TEXT("ToolTip"), nullptr},
	};
	for (const FMetaRow& Row : Rows)
	{
		SCOPED_TRACE(FString(Row.Property) + TEXT(".") + Row.Key);
		const FProperty* Property = Struct->FindPropertyByName(FName(Row.Property));
		ASSERT_NE(Property, nullptr);
		if (Row.Value)
		{
			ASSERT_TRUE(Property->HasMetaData(Row.Key));
			EXPECT_EQ(Property->GetMetaData(Row.Key), FString(Row.Value));
		}
		else
		{
			EXPECT_FALSE(Property->HasMetaData(Row.Key));
		}
	}
	EXPECT_TRUE(Struct->FindPropertyByName(TEXT("bEnabled"))->GetBoolMetaData(TEXT("PinHiddenByDefault")));
	EXPECT_FLOAT_EQ(Struct->FindPropertyByName(TEXT("RadiusCm"))->GetFloatMetaData(TEXT("UIMax")), 100.5f);

	// The type's own comment is its tooltip.
	EXPECT_EQ(Struct->GetMetaData(TEXT("ToolTip")), FString(TEXT("One capsule collider.\nRuns from BoneA toward BoneB.")));
	EXPECT_EQ(Struct->GetMetaData(TEXT("BlueprintType")), FString(TEXT("true")));
	// Line comments join as doc comments do.
	EXPECT_EQ(FFixtureKind::StaticStruct()->GetMetaData(TEXT("ToolTip")),
		FString(TEXT("The second type of the header, with a property of every kind the tests export.")));
}

TEST(ReflectedTypes, DisplayNamesFallBackToTheWrittenName)
{
	const UStruct* Struct = FFixtureCapsule::StaticStruct();
	EXPECT_EQ(Struct->FindPropertyByName(TEXT("bEnabled"))->GetDisplayNameText().ToString(), FString(TEXT("Enabled")));
	EXPECT_EQ(Struct->FindPropertyByName(TEXT("ClothProfileCm"))->GetDisplayNameText().ToString(), FString(TEXT("Cloth Profile Cm")));
	EXPECT_EQ(UFixtureWindSettings::StaticClass()->GetDisplayNameText().ToString(), FString(TEXT("Fixture Wind")));
}

TEST(ReflectedTypes, DerivedStructListsItsOwnPropertiesThenItsParents)
{
	const UScriptStruct* Derived = FFixtureDerived::StaticStruct();
	ASSERT_EQ(Derived->GetSuperStruct(), FFixtureKind::StaticStruct());
	EXPECT_TRUE(Derived->IsChildOf(FFixtureKind::StaticStruct()));
	const std::vector<FString> Names = PropertyNames(Derived);
	ASSERT_FALSE(Names.empty());
	EXPECT_EQ(Names.front(), FString(TEXT("Extra")));
	EXPECT_EQ(Names[1], FString(TEXT("Kind")));
	EXPECT_EQ(PropertyNames(Derived, EFieldIteratorFlags::ExcludeSuper), std::vector<FString>{TEXT("Extra")});
	// The property chain used to copy and compare whole values covers the parent's too.
	int32 Linked = 0;
	for (FProperty* Property = Derived->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		++Linked;
	}
	EXPECT_EQ(Linked, int32(Names.size()));
}

TEST(ReflectedTypes, ClassesCarryFlagsConfigAndHierarchy)
{
	UClass* Class = UFixtureWindSettings::StaticClass();
	EXPECT_EQ(Class->GetSuperClass(), UDeveloperSettings::StaticClass());
	EXPECT_TRUE(Class->IsChildOf(UObject::StaticClass()));
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig | CLASS_Native));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UDeveloperSettings::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
	EXPECT_EQ(UFixtureBase::StaticClass()->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_EQ(Class->GetMetaData(TEXT("ToolTip")), FString(TEXT("Settings the reflection tests load and save.\nThey live in the Game config.")));
	EXPECT_EQ(Class->GetMetaData(TEXT("IncludePath")), FString(TEXT("ReflectionFixtureSettings.h")));
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("Strength"))->HasAnyPropertyFlags(CPF_Config));
	EXPECT_FALSE(Class->FindPropertyByName(TEXT("NotConfig"))->HasAnyPropertyFlags(CPF_Config));

	// Object references and their classes.
	UClass* Child = UFixtureChild::StaticClass();
	const FObjectProperty* Other = CastField<FObjectProperty>(Child->FindPropertyByName(TEXT("Other")));
	ASSERT_NE(Other, nullptr);
	EXPECT_EQ(Other->PropertyClass, UFixtureBase::StaticClass());
	EXPECT_TRUE(Other->HasAnyPropertyFlags(CPF_TObjectPtr));
	const FClassProperty* BaseClass = CastField<FClassProperty>(Child->FindPropertyByName(TEXT("BaseClass")));
	ASSERT_NE(BaseClass, nullptr);
	EXPECT_EQ(BaseClass->MetaClass, UFixtureBase::StaticClass());
	EXPECT_EQ(BaseClass->GetCPPType(), FString(TEXT("TSubclassOf<UFixtureBase>")));
	EXPECT_NE(CastField<FSoftObjectProperty>(Child->FindPropertyByName(TEXT("SoftRef"))), nullptr);
	const FArrayProperty* Many = CastField<FArrayProperty>(Child->FindPropertyByName(TEXT("Many")));
	ASSERT_NE(Many, nullptr);
	EXPECT_EQ(CastField<FObjectProperty>(Many->Inner)->PropertyClass, UFixtureBase::StaticClass());
	EXPECT_TRUE(Child->FindPropertyByName(TEXT("TransientValue"))->HasAnyPropertyFlags(CPF_Transient));
	// A class the header only declares is found once the types are built.
	EXPECT_EQ(CastField<FObjectProperty>(Child->FindPropertyByName(TEXT("Elsewhere")))->PropertyClass, UFixtureElsewhere::StaticClass());
}

TEST(ReflectedTypes, TypesAreFoundByPathInTheirScriptPackage)
{
	UPackage* Package = FindObject<UPackage>(nullptr, TEXT("/Script/QVReflectionFixtures"));
	ASSERT_NE(Package, nullptr);
	EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/QVReflectionFixtures.FixtureChild")), UFixtureChild::StaticClass());
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/QVReflectionFixtures.FixtureKind")), FFixtureKind::StaticStruct());
	EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/QVReflectionFixtures.EFixtureGroup")), StaticEnum<EFixtureGroup>());
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/CoreUObject.Vector")), TBaseStructure<FVector>::Get());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObject.Object")), UObject::StaticClass());
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	// A class is not a struct of that name, and unknown paths find nothing.
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/QVReflectionFixtures.FixtureChild")), nullptr);
	EXPECT_EQ(FindObject<UObject>(nullptr, TEXT("/Script/QVReflectionFixtures.NoSuchType")), nullptr);
	EXPECT_EQ(FindObject<UObject>(nullptr, TEXT("")), nullptr);
}

TEST(ReflectedTypes, FunctionsAreRegisteredWithTheirThunks)
{
	UClass* Class = UFixtureWindSettings::StaticClass();
	UFunction* Reset = Class->FindFunctionByName(TEXT("ResetToDefaults"));
	ASSERT_NE(Reset, nullptr);
	EXPECT_TRUE(Reset->HasAllFunctionFlags(FUNC_Final | FUNC_Native | FUNC_Public));
	EXPECT_EQ(Reset->GetMetaData(TEXT("CallInEditor")), FString(TEXT("true")));
	EXPECT_EQ(Reset->GetMetaData(TEXT("Category")), FString(TEXT("Wind")));
	EXPECT_EQ(Reset->GetMetaData(TEXT("ToolTip")), FString(TEXT("Puts the wind back to its defaults and saves it.")));
	EXPECT_NE(Reset->GetNativeFunc(), nullptr);
	EXPECT_EQ(Reset->NumParms, 0);

	UFunction* Scaled = Class->FindFunctionByName(TEXT("Scaled"));
	ASSERT_NE(Scaled, nullptr);
	EXPECT_TRUE(Scaled->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Const | FUNC_HasOutParms));
	EXPECT_EQ(Scaled->NumParms, 4);
	const FProperty* Return = Scaled->GetReturnProperty();
	ASSERT_NE(Return, nullptr);
	EXPECT_EQ(Return->GetCPPType(), FString(TEXT("float")));
	EXPECT_TRUE(Scaled->FindPropertyByName(TEXT("OutCalls"))->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReferenceParm));
	EXPECT_TRUE(Scaled->FindPropertyByName(TEXT("Label"))->HasAllPropertyFlags(CPF_Parm | CPF_ConstParm));
	EXPECT_EQ(Class->FindFunctionByName(TEXT("NoSuchFunction")), nullptr);
	// A function inside "#if WITH_EDITOR" exists exactly when the build has editor code.
	EXPECT_EQ(Class->FindFunctionByName(TEXT("EditorOnlyButton")) != nullptr, bool(WITH_EDITOR));
}
