// Property values as text, in the engine's format: what config files and copied properties hold.
// Export, import of the same text, and bad text (rejected, value unchanged).
#include "ReflectionFixtureObjects.h"
#include "ReflectionFixtureTypes.h"

#include "HostOnly/StringConversion.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	FString Export(const UStruct* Struct, const TCHAR* PropertyName, const void* Container, int32 PortFlags = PPF_None)
	{
		const FProperty* Property = Struct->FindPropertyByName(PropertyName);
		FString Text;
		Property->ExportTextItem_InContainer(Text, Container, nullptr, nullptr, PortFlags);
		return Text;
	}

	bool Import(const UStruct* Struct, const TCHAR* PropertyName, void* Container, const TCHAR* Text, int32 PortFlags = PPF_None)
	{
		const FProperty* Property = Struct->FindPropertyByName(PropertyName);
		return Property->ImportText_InContainer(Text, Container, nullptr, PortFlags) != nullptr;
	}
}

TEST(PropertyText, EachKindExportsInTheEngineFormatAndImportsItBack)
{
	const UScriptStruct* Struct = FFixtureKind::StaticStruct();
	FFixtureKind Value;
	Value.Kind = TEXT("skirt");
	Value.Big = -9000000000ll;
	Value.Precise = 0.125;
	Value.Comment = TEXT("it's \"quoted\"");
	Value.Label = FText::AsCultureInvariant(TEXT("Label, text"));
	Value.Capsules.Add(FFixtureCapsule(TEXT("pelvis"), 11.6f));
	Value.Capsules[0].ClothProfileCm = {1.5f, 2.f};

	struct FRow
	{
		const TCHAR* Property;
		const TCHAR* Text;
	};
	const FRow Rows[] = {
		{TEXT("Kind"), TEXT("skirt")},
		{TEXT("Offset"), TEXT("(X=1.000000,Y=2.000000,Z=3.000000)")},
		{TEXT("Plain"), TEXT("FP_Second")},
		{TEXT("Big"), TEXT("-9000000000")},
		{TEXT("Precise"), TEXT("0.125000")},
		{TEXT("Label"), TEXT("INVTEXT(\"Label, text\")")},
		{TEXT("Turn"), TEXT("(Pitch=10.000000,Yaw=20.000000,Roll=30.000000)")},
		{TEXT("Tint"), TEXT("(R=1.000000,G=0.500000,B=0.250000,A=1.000000)")},
		{TEXT("Paint"), TEXT("(B=0,G=128,R=255,A=255)")},
		{TEXT("Comment"), TEXT("it's \"quoted\"")},
		{TEXT("Capsules"),
			TEXT("((BoneA=\"pelvis\",RadiusCm=11.600000,ClothProfileCm=(1.500000,2.000000),bEnabled=True,Group=Cloth))")},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(FString(Row.Property));
		EXPECT_EQ(Export(Struct, Row.Property, &Value), FString(Row.Text));
		FFixtureKind Other;
		ASSERT_TRUE(Import(Struct, Row.Property, &Other, Row.Text));
		EXPECT_TRUE(Struct->FindPropertyByName(Row.Property)->Identical_InContainer(&Value, &Other));
	}
	// Inside structs and arrays names and strings are quoted, with escapes.
	EXPECT_EQ(Export(Struct, TEXT("Comment"), &Value, PPF_Delimited), FString(TEXT("\"it\\'s \\\"quoted\\\"\"")));
	EXPECT_EQ(Export(Struct, TEXT("Kind"), &Value, PPF_Delimited), FString(TEXT("\"skirt\"")));
}

TEST(PropertyText, WholeStructsRoundTripAndLeaveOutDefaultsWhenAsked)
{
	const UScriptStruct* Struct = FFixtureKind::StaticStruct();
	FFixtureKind Value;
	Value.Kind = TEXT("cape");
	Value.Offset = FVector(0.0, -1.0, 0.5);
	Value.Scratch = 42;

	FString Full;
	Struct->ExportText(Full, &Value, nullptr, nullptr, PPF_None, nullptr);
	// Transient members are not written.
	EXPECT_FALSE(Full.Contains(TEXT("Scratch=")));
	EXPECT_TRUE(Full.StartsWith(TEXT("(Kind=\"cape\",Capsules=(),Offset=(X=0.000000,Y=-1.000000,Z=0.500000),Plain=FP_Second,")));

	FFixtureKind Defaults;
	FString Delta;
	Struct->ExportText(Delta, &Value, &Defaults, nullptr, PPF_None, nullptr);
	EXPECT_EQ(Delta, FString(TEXT("(Kind=\"cape\",Offset=(X=0.000000,Y=-1.000000,Z=0.500000))")));

	FFixtureKind Read;
	ASSERT_NE(Struct->ImportText(*Full, &Read, nullptr, PPF_None, nullptr, TEXT("Test")), nullptr);
	EXPECT_EQ(Read.Kind, FName(TEXT("cape")));
	EXPECT_EQ(Read.Offset, Value.Offset);
	EXPECT_EQ(Read.Scratch, 0);

	// Fields in any order, spaces, unquoted names, and fields this version lacks are skipped.
	FFixtureKind Loose;
	ASSERT_NE(Struct->ImportText(TEXT(" ( Offset = (Z=3,X=1) , Unknown=(A=\"x,)\",B=2), Kind = hair_2 ) "), &Loose, nullptr, PPF_None, nullptr, TEXT("Test")), nullptr);
	EXPECT_EQ(Loose.Kind, FName(TEXT("hair_2")));
	EXPECT_EQ(Loose.Offset, FVector(1.0, 2.0, 3.0));
}

TEST(PropertyText, BadTextFailsAndLeavesTheValueAsItWas)
{
	const UScriptStruct* Struct = FFixtureKind::StaticStruct();
	const UScriptStruct* Capsule = FFixtureCapsule::StaticStruct();
	struct FRow
	{
		const UScriptStruct* Struct;
		const TCHAR* Property;
		const TCHAR* Text;
	};
	const FRow Rows[] = {
		{Struct, TEXT("Big"), TEXT("lots")},
		{Struct, TEXT("Big"), TEXT("99999999999999999999999")},
		{Struct, TEXT("Precise"), TEXT("")},
		{Struct, TEXT("Precise"), TEXT("-inf")},
		{Struct, TEXT("Plain"), TEXT("FP_Nothing")},
		{Struct, TEXT("Offset"), TEXT("(X=1,Y=2")},
		{Struct, TEXT("Offset"), TEXT("X=1,Y=2,Z=3")},
		{Struct, TEXT("Offset"), TEXT("(X=1,Y=two,Z=3)")},
		{Struct, TEXT("Capsules"), TEXT("((BoneA=\"open)")},
		{Struct, TEXT("Capsules"), TEXT("((RadiusCm=1),(RadiusCm=x))")},
		{Struct, TEXT("Label"), TEXT("NSLOCTEXT(\"Ns\", \"Key\")")},
		{Capsule, TEXT("bEnabled"), TEXT("maybe")},
		{Capsule, TEXT("Group"), TEXT("Feathers")},
		{Capsule, TEXT("ClothProfileCm"), TEXT("(1.0, , 2.0)")},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(FString(Row.Property) + TEXT(" <- ") + Row.Text);
		TArray<uint8> Before;
		if (Row.Struct == Struct)
		{
			FFixtureKind Value;
			Value.Capsules.Add(FFixtureCapsule(TEXT("keep"), 3.f));
			const FFixtureKind Original = Value;
			EXPECT_FALSE(Import(Struct, Row.Property, &Value, Row.Text));
			EXPECT_TRUE(Struct->CompareScriptStruct(&Value, &Original, 0));
		}
		else
		{
			FFixtureCapsule Value(TEXT("keep"), 3.f);
			Value.ClothProfileCm = {4.f};
			const FFixtureCapsule Original = Value;
			EXPECT_FALSE(Import(Capsule, Row.Property, &Value, Row.Text));
			EXPECT_TRUE(Capsule->CompareScriptStruct(&Value, &Original, 0));
		}
	}
}

TEST(PropertyText, BoolsEnumsAndTextAcceptTheirOtherSpellings)
{
	const UScriptStruct* Capsule = FFixtureCapsule::StaticStruct();
	FFixtureCapsule Value;
	struct FRow
	{
		const TCHAR* Text;
		bool bExpected;
	};
	for (const FRow& Row : {FRow{TEXT("False"), false}, FRow{TEXT("true"), true}, FRow{TEXT("0"), false}, FRow{TEXT("Yes"), true}, FRow{TEXT("no"), false}})
	{
		ASSERT_TRUE(Import(Capsule, TEXT("bEnabled"), &Value, Row.Text));
		EXPECT_EQ(Value.bEnabled, Row.bExpected);
	}
	// An enumerator by short or qualified name or by value; a value no enumerator has is
	// written as its number, so it survives a round trip.
	ASSERT_TRUE(Import(Capsule, TEXT("Group"), &Value, TEXT("EFixtureGroup::Body")));
	EXPECT_EQ(Value.Group, EFixtureGroup::Body);
	ASSERT_TRUE(Import(Capsule, TEXT("Group"), &Value, TEXT("1")));
	EXPECT_EQ(Value.Group, EFixtureGroup::Cloth);
	Value.Group = static_cast<EFixtureGroup>(3);
	EXPECT_EQ(Export(Capsule, TEXT("Group"), &Value), FString(TEXT("3")));

	const UScriptStruct* Kind = FFixtureKind::StaticStruct();
	FFixtureKind Texts;
	ASSERT_TRUE(Import(Kind, TEXT("Label"), &Texts, TEXT("NSLOCTEXT(\"Panel\", \"Title\", \"Quivara \\\"Characters\\\"\")")));
	EXPECT_EQ(Texts.Label.ToString(), FString(TEXT("Quivara \"Characters\"")));
	EXPECT_EQ(Export(Kind, TEXT("Label"), &Texts), FString(TEXT("NSLOCTEXT(\"Panel\", \"Title\", \"Quivara \\\"Characters\\\"\")")));
	ASSERT_TRUE(Import(Kind, TEXT("Label"), &Texts, TEXT("plain words")));
	EXPECT_EQ(Texts.Label.ToString(), FString(TEXT("plain words")));
}

TEST(PropertyText, ObjectReferencesAreWrittenAsClassAndPath)
{
	UPackage* Package = CreatePackage(TEXT("/Game/PropertyText/Refs"));
	UFixtureBase* Target = NewObject<UFixtureBase>(Package, TEXT("Refs"));
	UFixtureChild* Holder = NewObject<UFixtureChild>(Package, TEXT("Holder"));
	const UClass* Class = UFixtureChild::StaticClass();

	Holder->Other = Target;
	EXPECT_EQ(Export(Class, TEXT("Other"), Holder), FString(TEXT("/Script/QVReflectionFixtures.FixtureBase'/Game/PropertyText/Refs.Refs'")));
	Holder->Other = nullptr;
	EXPECT_EQ(Export(Class, TEXT("Other"), Holder), FString(TEXT("None")));
	for (const TCHAR* Text : {TEXT("/Script/QVReflectionFixtures.FixtureBase'/Game/PropertyText/Refs.Refs'"), TEXT("/Game/PropertyText/Refs.Refs"),
			 TEXT("\"/Game/PropertyText/Refs.Refs\"")})
	{
		Holder->Other = nullptr;
		ASSERT_TRUE(Import(Class, TEXT("Other"), Holder, Text));
		EXPECT_EQ(Holder->Other, Target);
	}
	// Missing objects and objects of the wrong class are refused.
	EXPECT_FALSE(Import(Class, TEXT("Other"), Holder, TEXT("/Game/PropertyText/Missing.Missing")));
	EXPECT_FALSE(Import(Class, TEXT("Other"), Holder, TEXT("/Script/QVReflectionFixtures.FixtureChild")));
	EXPECT_EQ(Holder->Other, Target);
	ASSERT_TRUE(Import(Class, TEXT("Other"), Holder, TEXT("None")));
	EXPECT_EQ(Holder->Other, nullptr);

	// Class references must be the meta class or a child of it.
	ASSERT_TRUE(Import(Class, TEXT("BaseClass"), Holder, TEXT("/Script/CoreUObject.Class'/Script/QVReflectionFixtures.FixtureChild'")));
	EXPECT_EQ(Holder->BaseClass.Get(), UFixtureChild::StaticClass());
	EXPECT_EQ(Export(Class, TEXT("BaseClass"), Holder), FString(TEXT("/Script/CoreUObject.Class'/Script/QVReflectionFixtures.FixtureChild'")));
	EXPECT_FALSE(Import(Class, TEXT("BaseClass"), Holder, TEXT("/Script/CoreUObject.Object")));

	// Soft references keep the path whether or not the object is there.
	ASSERT_TRUE(Import(Class, TEXT("SoftRef"), Holder, TEXT("/Game/Elsewhere/Asset.Asset")));
	EXPECT_TRUE(Holder->SoftRef.IsPending());
	EXPECT_EQ(Export(Class, TEXT("SoftRef"), Holder), FString(TEXT("/Game/Elsewhere/Asset.Asset")));
	EXPECT_EQ(Export(Class, TEXT("SoftRef"), Holder, PPF_Delimited), FString(TEXT("\"/Game/Elsewhere/Asset.Asset\"")));
	Holder->SoftRef = Target;
	EXPECT_EQ(Holder->SoftRef.Get(), Target);
	EXPECT_EQ(Export(Class, TEXT("SoftRef"), Holder), FString(TEXT("/Game/PropertyText/Refs.Refs")));
	ASSERT_TRUE(Import(Class, TEXT("SoftRef"), Holder, TEXT("None")));
	EXPECT_TRUE(Holder->SoftRef.IsNull());
	UE::CoreUObject::Host::DestroyObject(Package);
}
