// The gait node's and the ride component's reflected settings are their user interface: names in order, types,
// defaults, categories, tooltips, limits and flags, read back through the generated property lists.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "QuivaraRideComponent.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace
{
	struct FSettingCase
	{
		const char* Name;
		const char* Type;
		double Default;
		const char* Category;
		const char* ClampMin;
		const char* ClampMax;
		const char* ToolTip;
	};

	// Declaration order is part of the saved layout; defaults are read from a struct made by the reflected struct operations.
	const FSettingCase GaitSettings[] = {
		{ "SpeedOverride", "float", -1.0, "Gait", nullptr, nullptr,
			"Speed to animate at, cm/s. Below 0 (the default): the owning actor's own velocity (a Character's movement)." },
		{ "MaxStepRateBoost", "float", 2.0, "Gait", "1.0", "3.0",
			"Step faster than the natural rate (1 = natural). If the legs cannot keep up with the character's speed, they step up to this much faster." },
		{ "StepHeightScale", "float", 1.0, "Gait", "0.0", "3.0", "How high the hooves lift in the air, 1 = natural." },
		{ "BodyMotionScale", "float", 1.0, "Gait", "0.0", "3.0", "Bob, pitch, back flex, head nod and tail motion, 1 = natural, 0 = a still body." },
		{ "TurnStepping", "float", 1.0, "Gait", "0.0", nullptr,
			"Turning in place makes the legs step too (degrees per second of turning that count as a walk)." },
		{ "bFollowGround", "bool", 1.0, "Ground", nullptr, nullptr,
			"Hooves land on the real ground (stairs, ramps, rocks) and the body rises, lowers and tilts with it. Traced each frame." },
		{ "GroundChannel", "TEnumAsByte<ECollisionChannel>", 3.0, "Ground", nullptr, nullptr, "The collision channel the hooves trace against." },
		{ "MaxStepHeight", "float", 0.45f, "Ground", "0.0", "1.0", "Most a hoof may step up or down from the character's floor, as a share of the hip height." },
		{ "TurnLead", "float", 1.0, "Gait", "0.0", "2.0",
			"Turning: the head and neck look into the turn first, then the back bends after them, then the hips follow (0 = off)." },
		{ "IdleLife", "float", 1.0, "Idle", "0.0", "3.0",
			"Standing still: breathing, looking around, ear turns and twitches, tail swishes (0 = a still statue)." },
		{ "TailFlow", "float", 1.0, "Tail", "0.0", "3.0",
			"Tail: how much it trails, swings and flows (0 = still). Hair chains on the tail are also simulated by Quivara Physics." },
		{ "CurrentGait", "FName", 0.0, "Gait", nullptr, nullptr, "The gait in use now (walk / trot / canter / gallop / stand), for debugging." },
	};

	double ReadNumber(const FProperty* Property, const void* Container)
	{
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			return Bool->GetPropertyValue_InContainer(Container) ? 1.0 : 0.0;
		}
		if (Property->GetCPPType() == TEXT("float"))
		{
			return *Property->ContainerPtrToValuePtr<float>(Container);
		}
		return *Property->ContainerPtrToValuePtr<uint8>(Container);
	}

	void ExpectMeta(const FProperty* Property, const TCHAR* Key, const char* Expected)
	{
		if (Expected == nullptr)
		{
			EXPECT_FALSE(Property->HasMetaData(Key)) << TCHAR_TO_UTF8(Key);
		}
		else
		{
			EXPECT_EQ(Property->GetMetaData(Key), FString(UTF8_TO_TCHAR(Expected))) << TCHAR_TO_UTF8(Key);
		}
	}
}

TEST(GaitReflection, NodeSettingsInOrderWithDefaultsLimitsAndTooltips)
{
	UScriptStruct* Struct = FAnimNode_QuivaraGait::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	EXPECT_EQ(Struct->GetPathName(), FString(TEXT("/Script/QuivaraPhysics.AnimNode_QuivaraGait")));
	EXPECT_EQ(Z_Construct_UScriptStruct_FAnimNode_QuivaraGait(), Struct);
	EXPECT_TRUE(Struct->HasMetaData(TEXT("BlueprintType")));
	EXPECT_TRUE(Struct->HasMetaData(TEXT("BlueprintInternalUseOnly")));
	EXPECT_FALSE(Struct->HasMetaData(TEXT("ToolTip")));

	alignas(64) uint8 Storage[sizeof(FAnimNode_QuivaraGait)];
	ASSERT_EQ(Struct->GetStructureSize(), static_cast<int32>(sizeof(FAnimNode_QuivaraGait)));
	Struct->InitializeStruct(Storage);

	int32 Index = 0;
	for (TFieldIterator<FProperty> It(Struct, EFieldIteratorFlags::ExcludeSuper); It; ++It, ++Index)
	{
		ASSERT_LT(Index, static_cast<int32>(UE_ARRAY_COUNT(GaitSettings)));
		const FSettingCase& Case = GaitSettings[Index];
		const FProperty* Property = *It;
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Property->GetName(), FString(UTF8_TO_TCHAR(Case.Name)));
		EXPECT_EQ(Property->GetCPPType(), FString(UTF8_TO_TCHAR(Case.Type)));
		ExpectMeta(Property, TEXT("Category"), Case.Category);
		ExpectMeta(Property, TEXT("ClampMin"), Case.ClampMin);
		ExpectMeta(Property, TEXT("ClampMax"), Case.ClampMax);
		ExpectMeta(Property, TEXT("ToolTip"), Case.ToolTip);

		const bool bSpeed = Index == 0;
		const bool bGait = Property->GetFName() == FName(TEXT("CurrentGait"));
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_BlueprintVisible), bSpeed);
		EXPECT_EQ(Property->HasMetaData(TEXT("PinShownByDefault")), bSpeed);
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Edit));
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_EditConst), bGait);
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Transient), bGait);
		if (bGait)
		{
			EXPECT_TRUE(Property->ContainerPtrToValuePtr<FName>(Storage)->IsNone());
		}
		else
		{
			EXPECT_NEAR(ReadNumber(Property, Storage), Case.Default, 1e-7);
		}
	}
	EXPECT_EQ(Index, static_cast<int32>(UE_ARRAY_COUNT(GaitSettings)));
	Struct->DestroyStruct(Storage);
}

TEST(GaitReflection, RideComponentClassAndSettings)
{
	UClass* Class = UQuivaraRideComponent::StaticClass();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Script/QuivaraPhysics.QuivaraRideComponent")));
	EXPECT_TRUE(Class->HasMetaData(TEXT("BlueprintSpawnableComponent")));
	EXPECT_EQ(Class->GetMetaData(TEXT("DisplayName")), FString(TEXT("Quivara Ride")));
	EXPECT_EQ(Class->GetMetaData(TEXT("ToolTip")),
		FString(TEXT("Quivara Ride: run faster while a key is held (Left Shift by default, or clicking the gamepad's left stick).\n"
					 "Add it to a Character: it raises the Character Movement's top speed and acceleration while the key is down, and\n"
					 "Quivara Gait turns the extra speed into a faster gallop.")));

	const UQuivaraRideComponent* Defaults = GetDefault<UQuivaraRideComponent>();
	EXPECT_EQ(Defaults->NormalSpeed, 0.0f);
	EXPECT_EQ(Defaults->SprintSpeed, 900.0f);
	EXPECT_EQ(Defaults->SprintAcceleration, 400.0f);
	EXPECT_EQ(Defaults->SprintKey, EKeys::LeftShift);
	EXPECT_FALSE(Defaults->bSprinting);
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);

	struct FRideCase
	{
		const char* Name;
		const char* ToolTip;
		bool bEditable;
	};
	const FRideCase Cases[] = {
		{ "NormalSpeed", "Top speed without the key, cm/s (0: keep the Character Movement's own Max Walk Speed).", true },
		{ "SprintSpeed", "Top speed while the sprint key is held, cm/s.", true },
		{ "SprintAcceleration", "Acceleration while sprinting, cm/s^2 (how quickly it reaches the sprint speed).", true },
		{ "SprintKey", nullptr, true },
		{ "bSprinting", "True while sprinting (read it in Blueprints if you like).", false },
	};
	int32 Index = 0;
	for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It, ++Index)
	{
		ASSERT_LT(Index, 5);
		const FRideCase& Case = Cases[Index];
		const FProperty* Property = *It;
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Property->GetName(), FString(UTF8_TO_TCHAR(Case.Name)));
		ExpectMeta(Property, TEXT("Category"), "Ride");
		ExpectMeta(Property, TEXT("ToolTip"), Case.ToolTip);
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Edit), Case.bEditable);
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_BlueprintVisible));
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly), !Case.bEditable);
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Transient), !Case.bEditable);
	}
	EXPECT_EQ(Index, 5);
}
