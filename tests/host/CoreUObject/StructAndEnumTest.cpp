// Struct operations through reflection (what the editor and asset loading use to make, copy
// and free values they only know by their script struct) and enum names and display names.
#include "ReflectionFixtureTypes.h"

#include "HostOnly/StringConversion.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// Raw memory for one struct value, as the editor's property handles hold them.
	struct FRawStruct
	{
		explicit FRawStruct(const UScriptStruct* Struct)
			: Bytes(size_t(Struct->GetStructureSize()) + 64)
		{
			Data = reinterpret_cast<uint8*>((reinterpret_cast<UPTRINT>(Bytes.data()) + 63) & ~UPTRINT(63));
		}
		std::vector<uint8> Bytes;
		uint8* Data;
	};
}

TEST(ReflectedStructOps, ConstructCopyAndDestroyRunTheCppOperations)
{
	const UScriptStruct* Struct = FFixtureCapsule::StaticStruct();
	ASSERT_NE(Struct->GetCppStructOps(), nullptr);
	FRawStruct First(Struct);
	FRawStruct Second(Struct);
	Struct->InitializeStruct(First.Data);
	Struct->InitializeStruct(Second.Data);
	FFixtureCapsule& A = *reinterpret_cast<FFixtureCapsule*>(First.Data);
	FFixtureCapsule& B = *reinterpret_cast<FFixtureCapsule*>(Second.Data);

	// The default constructor's values, the nested plain struct included.
	EXPECT_FLOAT_EQ(A.RadiusCm, 8.f);
	EXPECT_TRUE(A.bEnabled);
	EXPECT_EQ(A.Group, EFixtureGroup::Cloth);
	EXPECT_EQ(A.ClothProfileCm.Num(), 0);
	EXPECT_EQ(A.Scratch.A, 0);

	A.BoneA = TEXT("pelvis");
	A.ClothProfileCm = {1.f, 2.f, 3.f};
	A.Scratch.B.Add(5);
	Struct->CopyScriptStruct(Second.Data, First.Data);
	// A deep copy: the arrays are the destination's own.
	EXPECT_EQ(B.BoneA, FName(TEXT("pelvis")));
	ASSERT_EQ(B.ClothProfileCm.Num(), 3);
	EXPECT_NE(B.ClothProfileCm.GetData(), A.ClothProfileCm.GetData());
	EXPECT_EQ(B.Scratch.B.Num(), 1);
	EXPECT_TRUE(Struct->CompareScriptStruct(First.Data, Second.Data, 0));
	B.ClothProfileCm[1] = 9.f;
	EXPECT_FLOAT_EQ(A.ClothProfileCm[1], 2.f);
	EXPECT_FALSE(Struct->CompareScriptStruct(First.Data, Second.Data, 0));
	// Without a second value the comparison is with a default-constructed one.
	FRawStruct Fresh(Struct);
	Struct->InitializeStruct(Fresh.Data);
	EXPECT_TRUE(Struct->CompareScriptStruct(Fresh.Data, nullptr, 0));
	EXPECT_FALSE(Struct->CompareScriptStruct(First.Data, nullptr, 0));

	Struct->ClearScriptStruct(Second.Data);
	EXPECT_EQ(B.ClothProfileCm.Num(), 0);
	EXPECT_TRUE(B.BoneA.IsNone());

	// Destroying frees the arrays (the sanitizer build checks nothing leaks or is freed twice).
	Struct->DestroyStruct(First.Data);
	Struct->DestroyStruct(Second.Data);
	Struct->DestroyStruct(Fresh.Data);
}

TEST(ReflectedStructOps, PropertiesReachMembersOfAValue)
{
	const UScriptStruct* Struct = FFixtureKind::StaticStruct();
	FFixtureKind Value;
	Value.Capsules.Add(FFixtureCapsule(TEXT("head"), 11.5f));

	const FNameProperty* Kind = CastField<FNameProperty>(Struct->FindPropertyByName(TEXT("Kind")));
	ASSERT_NE(Kind, nullptr);
	EXPECT_EQ(Kind->GetPropertyValue_InContainer(&Value), FName(TEXT("hair")));
	Kind->SetPropertyValue_InContainer(&Value, FName(TEXT("skirt")));
	EXPECT_EQ(Value.Kind, FName(TEXT("skirt")));

	const FArrayProperty* Capsules = CastField<FArrayProperty>(Struct->FindPropertyByName(TEXT("Capsules")));
	ASSERT_NE(Capsules, nullptr);
	FScriptArrayHelper Helper(Capsules, Capsules->ContainerPtrToValuePtr<void>(&Value));
	ASSERT_EQ(Helper.Num(), 1);
	const FStructProperty* Inner = CastField<FStructProperty>(Capsules->Inner);
	ASSERT_NE(Inner, nullptr);
	EXPECT_EQ(Inner->Struct, FFixtureCapsule::StaticStruct());
	EXPECT_FLOAT_EQ(reinterpret_cast<FFixtureCapsule*>(Helper.GetRawPtr(0))->RadiusCm, 11.5f);

	// Added elements are default-constructed values of the element type.
	const int32 Added = Helper.AddValue();
	EXPECT_EQ(Added, 1);
	EXPECT_FLOAT_EQ(Value.Capsules[1].RadiusCm, 8.f);
	EXPECT_TRUE(Value.Capsules[1].bEnabled);
	Helper.InsertValues(0, 1);
	EXPECT_EQ(Value.Capsules.Num(), 3);
	EXPECT_FLOAT_EQ(Value.Capsules[1].RadiusCm, 11.5f);
	Helper.RemoveValues(0, 2);
	EXPECT_EQ(Value.Capsules.Num(), 1);
	Helper.EmptyValues();
	EXPECT_EQ(Value.Capsules.Num(), 0);

	const FEnumProperty* Plain = CastField<FEnumProperty>(Struct->FindPropertyByName(TEXT("Plain")));
	ASSERT_NE(Plain, nullptr);
	EXPECT_EQ(Plain->GetEnum(), StaticEnum<EFixturePlain>());
	EXPECT_EQ(Plain->GetUnderlyingProperty()->GetSignedIntPropertyValue(&Value.Plain), int64(FP_Second));
}

TEST(ReflectedEnums, NamesValuesAndTheAddedMax)
{
	const UEnum* Enum = StaticEnum<EFixtureGroup>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
	EXPECT_EQ(Enum->CppType, FString(TEXT("EFixtureGroup")));
	struct FRow
	{
		const TCHAR* Full;
		const TCHAR* Short;
		int64 Value;
		const TCHAR* DisplayName;
	};
	const FRow Rows[] = {
		{TEXT("EFixtureGroup::Hair"), TEXT("Hair"), 0, TEXT("Hair (head, neck, arms)")},
		{TEXT("EFixtureGroup::Cloth"), TEXT("Cloth"), 1, TEXT("Cloth \"quoted\", with commas")},
		{TEXT("EFixtureGroup::Body"), TEXT("Body"), 4, TEXT("Body")},
		{TEXT("EFixtureGroup::FullyBlended"), TEXT("FullyBlended"), 5, TEXT("Fully Blended")},
		{TEXT("EFixtureGroup::EFixtureGroup_MAX"), TEXT("EFixtureGroup_MAX"), 6, TEXT("EFixture Group MAX")},
	};
	ASSERT_EQ(Enum->NumEnums(), int32(UE_ARRAY_COUNT(Rows)));
	for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
	{
		const FRow& Row = Rows[Index];
		SCOPED_TRACE(FString(Row.Full));
		EXPECT_EQ(Enum->GetNameByIndex(Index), FName(Row.Full));
		EXPECT_EQ(Enum->GetNameStringByIndex(Index), FString(Row.Short));
		EXPECT_EQ(Enum->GetValueByIndex(Index), Row.Value);
		EXPECT_EQ(Enum->GetIndexByValue(Row.Value), Index);
		EXPECT_EQ(Enum->GetIndexByName(FName(Row.Full)), Index);
		EXPECT_EQ(Enum->GetIndexByNameString(FString(Row.Short)), Index);
		EXPECT_EQ(Enum->GetDisplayNameTextByIndex(Index).ToString(), FString(Row.DisplayName));
	}
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(1).ToString(), FString(TEXT("Cloth \"quoted\", with commas")));
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("cloth")), 1);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Nope")), INDEX_NONE);
	EXPECT_FALSE(Enum->IsValidEnumValue(2));
	EXPECT_TRUE(Enum->IsValidEnumValue(4));

	// Entry metadata: an explicit ToolTip wins over the doc comment; the enum's own comment is its tooltip.
	EXPECT_EQ(Enum->GetMetaData(TEXT("ToolTip"), 1), FString(TEXT("Explicit tooltip")));
	EXPECT_TRUE(Enum->HasMetaData(TEXT("DisplayName"), 0));
	EXPECT_FALSE(Enum->HasMetaData(TEXT("DisplayName"), 2));
	EXPECT_EQ(Enum->GetMetaData(TEXT("ToolTip")), FString(TEXT("Which capsule set a chain collides with. Hair rides on the head,\ncloth hangs over the legs.")));
	EXPECT_EQ(Enum->GetMetaData(TEXT("BlueprintType")), FString(TEXT("true")));
}

TEST(ReflectedEnums, PlainEnumsUseTheirNamesAndACommonPrefixForMax)
{
	const UEnum* Enum = StaticEnum<EFixturePlain>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::Regular);
	ASSERT_EQ(Enum->NumEnums(), 4);
	EXPECT_EQ(Enum->GetNameByIndex(0), FName(TEXT("FP_First")));
	EXPECT_EQ(Enum->GetNameStringByIndex(1), FString(TEXT("FP_Second")));
	EXPECT_EQ(Enum->GetValueByIndex(2), 7);
	EXPECT_EQ(Enum->GetNameByIndex(3), FName(TEXT("FP_MAX")));
	EXPECT_EQ(Enum->GetValueByIndex(3), 8);
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(FP_Second).ToString(), FString(TEXT("Second one")));
	EXPECT_EQ(Enum->GetIndexByName(FName(TEXT("EFixturePlain::FP_Third"))), 2);
}
