// The reflected settings are the user interface: names, categories, tooltips and limits read back as the editor
// would read them, through the generated property lists.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraPhysics.h"
#include "QuivaraJiggleSettings.h"
#include "QuivaraPhysicsTypes.h"
#include "QuivaraWindSettings.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace
{
	const UStruct* TypeNamed(const char* Name)
	{
		const FString N(Name);
		if (N == TEXT("FQVCapsule")) return FQVCapsule::StaticStruct();
		if (N == TEXT("FQVKindSettings")) return FQVKindSettings::StaticStruct();
		if (N == TEXT("FAnimNode_QuivaraPhysics")) return FAnimNode_QuivaraPhysics::StaticStruct();
		if (N == TEXT("UQuivaraWindSettings")) return UQuivaraWindSettings::StaticClass();
		if (N == TEXT("UQuivaraJiggleSettings")) return UQuivaraJiggleSettings::StaticClass();
		return nullptr;
	}

	struct FMetaCase
	{
		const char* Type;
		const char* Property;
		const char* Key;
		const char* Expected;
	};

	const FMetaCase MetaCases[] = {
		{"UQuivaraWindSettings", "Strength", "ToolTip", "How strong the wind is. 0 = none. Try 30-150."},
		{"UQuivaraWindSettings", "Strength", "Category", "Wind"},
		{"UQuivaraWindSettings", "Strength", "ClampMin", "0"},
		{"UQuivaraWindSettings", "Strength", "UIMax", "300"},
		{"UQuivaraWindSettings", "GustSpeed", "ClampMin", "0.05"},
		{"UQuivaraWindSettings", "GustSpeed", "ClampMax", "5"},
		{"UQuivaraWindSettings", "Direction", "ToolTip",
			"Direction the wind blows, in WORLD space (X forward, Y right, Z up). Every character feels the same direction whichever way it faces."},
		{"UQuivaraJiggleSettings", "Amount", "Category", "Jiggle"},
		{"UQuivaraJiggleSettings", "Amount", "ClampMax", "2"},
		{"FQVCapsule", "EndUpCm", "ToolTip", "Added straight up (world Z) to BoneB's position, in cm. Use for \"head + 17 cm\"."},
		{"FQVCapsule", "RadiusCm", "ClampMin", "0"},
		{"FQVCapsule", "bFixedRadius", "Category", "Quivara Physics"},
		{"FQVKindSettings", "SwingSpeed", "ToolTip",
			"How fast this kind responds. 1 = normal, 0.5 = half speed. Lower values give a slower, lazier swing: gravity and the pull back to the\n"
			"animated pose are scaled by this squared, so the natural swing gets slower while the cloth or hair still follows the body."},
		{"FQVKindSettings", "SwingSpeed", "ClampMin", "0.1"},
		{"FQVKindSettings", "Kind", "ToolTip", "Bone-name prefix, matched case-insensitively."},
		{"FAnimNode_QuivaraPhysics", "CapsuleRadiusScale", "Category", "Quivara Physics|Collision"},
		{"FAnimNode_QuivaraPhysics", "CapsuleRadiusScale", "ClampMin", "0.2"},
		{"FAnimNode_QuivaraPhysics", "RingStiffness", "Category", "Quivara Physics|Cloth"},
		{"FAnimNode_QuivaraPhysics", "GroundHeightCm", "EditCondition", "bGroundPlane"},
		{"FAnimNode_QuivaraPhysics", "SimulationFrequency", "ToolTip",
			"The physics always runs at this fixed rate (and is blended between steps), so motion is smooth at any frame rate."},
		{"FAnimNode_QuivaraPhysics", "WarmUpFrames", "ClampMax", "300"},
		{"FAnimNode_QuivaraPhysics", "WarmUpFrames", "Category", "Quivara Physics"},
		{"FAnimNode_QuivaraPhysics", "JiggleMaxAngleDeg", "Category", "Quivara Physics|Body Jiggle"},
	};
}

TEST(QVReflection, SettingsShowTheirTooltipsCategoriesAndLimits)
{
	for (const FMetaCase& Case : MetaCases)
	{
		SCOPED_TRACE(std::string(Case.Type) + "." + Case.Property + " " + Case.Key);
		const UStruct* Type = TypeNamed(Case.Type);
		ASSERT_NE(Type, nullptr);
		const FProperty* Property = Type->FindPropertyByName(FName(Case.Property));
		ASSERT_NE(Property, nullptr);
		EXPECT_TRUE(Property->GetMetaData(FName(Case.Key)) == FString(UTF8_TO_TCHAR(Case.Expected)))
			<< TCHAR_TO_UTF8(*Property->GetMetaData(FName(Case.Key)));
	}
}

TEST(QVReflection, PropertiesWithoutTooltipShowNone)
{
	// A tooltip-less property must not pick up a neighbouring comment.
	for (const char* Name : {"Group", "GravityScale"})
	{
		const FProperty* P = FQVKindSettings::StaticStruct()->FindPropertyByName(FName(Name));
		ASSERT_NE(P, nullptr);
		EXPECT_FALSE(P->HasMetaData(TEXT("ToolTip"))) << Name;
	}
	const FProperty* SubSteps = FAnimNode_QuivaraPhysics::StaticStruct()->FindPropertyByName(FName(TEXT("SubSteps")));
	ASSERT_NE(SubSteps, nullptr);
	EXPECT_FALSE(SubSteps->HasMetaData(TEXT("ToolTip")));
}

TEST(QVReflection, OnlyCollideCanBeAPinAndOnlyPreCollisionIsAdvanced)
{
	const UStruct* Node = FAnimNode_QuivaraPhysics::StaticStruct();
	int32 Settings = 0;
	for (TFieldIterator<FProperty> It(Node, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		const FProperty* P = *It;
		++Settings;
		const bool bIsCollide = P->GetFName() == FName(TEXT("bCollide"));
		EXPECT_EQ(P->HasMetaData(TEXT("NeverAsPin")), !bIsCollide) << TCHAR_TO_UTF8(*P->GetName());
		EXPECT_EQ(P->HasMetaData(TEXT("PinHiddenByDefault")), bIsCollide) << TCHAR_TO_UTF8(*P->GetName());
		EXPECT_EQ(P->HasAnyPropertyFlags(CPF_AdvancedDisplay), P->GetFName() == FName(TEXT("bPreCollision"))) << TCHAR_TO_UTF8(*P->GetName());
		EXPECT_EQ(P->HasAnyPropertyFlags(CPF_BlueprintVisible), P->GetFName() == FName(TEXT("ClothMarginCm"))) << TCHAR_TO_UTF8(*P->GetName());
	}
	// The run-time state (wind clock, chains, capsules, accumulator ...) is not reflected and never reaches an asset.
	EXPECT_EQ(Settings, 36);
	EXPECT_EQ(Node->FindPropertyByName(FName(TEXT("WindTime"))), nullptr);
	EXPECT_EQ(Node->FindPropertyByName(FName(TEXT("StepAccumulator"))), nullptr);
}

TEST(QVReflection, EnumsShowTheirDisplayNames)
{
	const UEnum* Group = StaticEnum<EQVGroup>();
	ASSERT_NE(Group, nullptr);
	EXPECT_EQ(Group->GetDisplayNameTextByValue(2).ToString(), FString(TEXT("Body jiggle (chest, glutes: no collision)")));
	const UEnum* Preset = StaticEnum<EQVPreset>();
	ASSERT_NE(Preset, nullptr);
	EXPECT_EQ(Preset->GetDisplayNameTextByValue(11).ToString(), FString(TEXT("Body - round and bouncy bust")));
	EXPECT_EQ(Preset->GetDisplayNameTextByValue(6).ToString(), FString(TEXT("Hair - short")));
	EXPECT_EQ(Z_Construct_UEnum_QuivaraPhysics_EQVPreset(), Preset);
}

TEST(QVReflection, TypesLiveInTheModulesScriptPackage)
{
	EXPECT_EQ(FQVCapsule::StaticStruct()->GetPathName(), FString(TEXT("/Script/QuivaraPhysics.QVCapsule")));
	EXPECT_EQ(UQuivaraWindSettings::StaticClass()->GetPathName(), FString(TEXT("/Script/QuivaraPhysics.QuivaraWindSettings")));
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/QuivaraPhysics.AnimNode_QuivaraPhysics")), FAnimNode_QuivaraPhysics::StaticStruct());
}

TEST(QVReflection, ResetToDefaultsIsAnEditorButton)
{
	for (UClass* Class : {UQuivaraWindSettings::StaticClass(), UQuivaraJiggleSettings::StaticClass()})
	{
		const UFunction* Reset = Class->FindFunctionByName(FName(TEXT("ResetToDefaults")));
		ASSERT_NE(Reset, nullptr);
		EXPECT_TRUE(Reset->HasMetaData(TEXT("CallInEditor")));
	}
}
