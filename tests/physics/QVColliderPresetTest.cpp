// The collider preset reader: one fixture file per interesting case under fixtures/presets.
#include <gtest/gtest.h>

#include "Misc/FileHelper.h"
#include "QVColliderPreset.h"

using namespace QVColliderPreset;

namespace
{
	FString PresetPath(const TCHAR* Name)
	{
		return FString(QV_TEST_FIXTURES_DIR) + TEXT("/presets/") + Name;
	}

	EReadResult ReadFixture(const TCHAR* Name, TArray<FQVCapsule>& OutCapsules)
	{
		FString Text;
		EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *PresetPath(Name))) << TCHAR_TO_UTF8(Name);
		return ReadCapsules(Text, OutCapsules);
	}
}

TEST(QVColliderPreset, ReadsEveryKeyAndAppliesTheFixUps)
{
	TArray<FQVCapsule> Capsules;
	ASSERT_EQ(ReadFixture(TEXT("cases.json"), Capsules), EReadResult::Read);
	// Two elements are not objects and are skipped.
	ASSERT_EQ(Capsules.Num(), 12);

	struct FExpected
	{
		const TCHAR* BoneA;
		const TCHAR* BoneB;
		float EndUpCm;
		float RadiusCm;
		bool bHair;
		bool bCloth;
		bool bFixed;
		int32 ProfileNum;
	};
	const FExpected Expected[] = {
		// A head capsule without an offset reaches 17 cm above the head; "^" offsets are metres.
		{TEXT("neck_01"), TEXT("head"), 17.0f, 11.5f, true, false, false, 0},
		{TEXT("neck_01"), TEXT("head"), 25.0f, 11.5f, false, false, false, 0},
		{TEXT("neck_01"), TEXT("head"), 17.0f, 11.5f, false, false, false, 0},
		// Split at the first "^"; the number stops at the first other character.
		{TEXT("spine_03"), TEXT("spine_05"), 10.0f, 13.0f, false, false, false, 0},
		{TEXT("spine_05"), TEXT("neck_01"), 0.0f, 7.0f, false, false, false, 0},
		// Forearms always collide with cloth.
		{TEXT("LowerArm_L"), TEXT("hand_l"), 0.0f, 5.4f, true, true, false, 0},
		// A one-value profile is ignored.
		{TEXT("pelvis"), TEXT("spine_01"), 0.0f, 11.6f, false, false, false, 0},
		{TEXT("thigh_l"), TEXT("calf_l"), 0.0f, 9.8f, true, true, true, 2},
		{TEXT("upperarm_r"), TEXT("head"), 17.0f, 7.5f, false, true, false, 0},
		{TEXT("Forearm_twist_r"), TEXT("hand_r"), 0.0f, 4.9f, false, true, false, 0},
		// A missing driving bone never resolves; a missing radius is 0.
		{TEXT(""), TEXT("foot_l"), 0.0f, 0.0f, false, false, false, 0},
		// Keys match regardless of letter case.
		{TEXT("calf_r"), TEXT("foot_r"), 0.0f, 7.0f, false, true, false, 0},
	};
	for (int32 Index = 0; Index < Capsules.Num(); ++Index)
	{
		const FQVCapsule& Capsule = Capsules[Index];
		const FExpected& Want = Expected[Index];
		EXPECT_EQ(Capsule.BoneA, FName(Want.BoneA)) << Index;
		EXPECT_EQ(Capsule.BoneB, FName(Want.BoneB)) << Index;
		EXPECT_FLOAT_EQ(Capsule.EndUpCm, Want.EndUpCm) << Index;
		EXPECT_FLOAT_EQ(Capsule.RadiusCm, Want.RadiusCm) << Index;
		EXPECT_EQ(Capsule.bCollidesHair, Want.bHair) << Index;
		EXPECT_EQ(Capsule.bCollidesCloth, Want.bCloth) << Index;
		EXPECT_EQ(Capsule.bFixedRadius, Want.bFixed) << Index;
		EXPECT_EQ(Capsule.ClothProfileCm.Num(), Want.ProfileNum) << Index;
		EXPECT_TRUE(Capsule.bEnabled) << Index;
	}
	EXPECT_EQ(Capsules[7].ClothProfileCm[0], 12.5f);
	EXPECT_EQ(Capsules[7].ClothProfileCm[1], 13.0f);
}

TEST(QVColliderPreset, ValuesOfTheWrongTypeCountAsAbsent)
{
	TArray<FQVCapsule> Capsules;
	ASSERT_EQ(ReadFixture(TEXT("wrong_types.json"), Capsules), EReadResult::Read);
	ASSERT_EQ(Capsules.Num(), 2);
	EXPECT_TRUE(Capsules[0].BoneA.IsNone());
	EXPECT_TRUE(Capsules[0].BoneB.IsNone());
	EXPECT_EQ(Capsules[0].EndUpCm, 0.0f);
	EXPECT_EQ(Capsules[0].RadiusCm, 0.0f);
	EXPECT_FALSE(Capsules[0].bFixedRadius);
	EXPECT_FALSE(Capsules[0].bCollidesHair);
	// Non-numbers in a profile are dropped; two numbers remain.
	ASSERT_EQ(Capsules[0].ClothProfileCm.Num(), 2);
	EXPECT_EQ(Capsules[0].ClothProfileCm[1], 3.0f);

	EXPECT_EQ(Capsules[1].BoneA, FName(TEXT("pelvis")));
	EXPECT_EQ(Capsules[1].RadiusCm, 0.0f);
	EXPECT_FALSE(Capsules[1].bFixedRadius);
	EXPECT_EQ(Capsules[1].ClothProfileCm.Num(), 0);
	EXPECT_TRUE(Capsules[1].bCollidesHair);
	EXPECT_FALSE(Capsules[1].bCollidesCloth);
}

TEST(QVColliderPreset, NumbersThatDoNotFitAFloatCountAsAbsent)
{
	TArray<FQVCapsule> Capsules;
	ASSERT_EQ(ReadFixture(TEXT("huge_numbers.json"), Capsules), EReadResult::Read);
	ASSERT_EQ(Capsules.Num(), 4);
	// head^inf and head^nan read as no offset, so the head fix-up applies.
	EXPECT_EQ(Capsules[0].EndUpCm, 17.0f);
	EXPECT_EQ(Capsules[0].RadiusCm, 0.0f);
	ASSERT_EQ(Capsules[0].ClothProfileCm.Num(), 2);
	EXPECT_EQ(Capsules[0].ClothProfileCm[0], 12.0f);
	EXPECT_EQ(Capsules[1].EndUpCm, 17.0f);
	// 1e37 m is 1e39 cm, beyond a float.
	EXPECT_EQ(Capsules[2].EndUpCm, 0.0f);
	EXPECT_EQ(Capsules[2].RadiusCm, 0.0f);
	EXPECT_EQ(Capsules[2].ClothProfileCm.Num(), 0);
	EXPECT_FLOAT_EQ(Capsules[3].EndUpCm, -25.0f);
	for (const FQVCapsule& Capsule : Capsules)
	{
		EXPECT_TRUE(FMath::IsFinite(Capsule.EndUpCm));
		EXPECT_TRUE(FMath::IsFinite(Capsule.RadiusCm));
	}

	// A number beyond a double either fails the parse or reads as absent; never as infinity.
	Capsules.Reset();
	const EReadResult Overflow = ReadFixture(TEXT("overflow.json"), Capsules);
	if (Overflow == EReadResult::Read)
	{
		ASSERT_EQ(Capsules.Num(), 1);
		EXPECT_EQ(Capsules[0].RadiusCm, 0.0f);
	}
	else
	{
		EXPECT_EQ(Overflow, EReadResult::NotJson);
	}
}

TEST(QVColliderPreset, FilesWithoutCapsulesOrNotJson)
{
	struct FCase
	{
		const TCHAR* File;
		EReadResult Result;
	};
	const FCase Cases[] = {
		{TEXT("empty_capsules.json"), EReadResult::Read},
		{TEXT("numbers_only.json"), EReadResult::Read},
		{TEXT("no_capsules.json"), EReadResult::NoCapsules},
		{TEXT("capsules_not_array.json"), EReadResult::NoCapsules},
		{TEXT("top_level_array.json"), EReadResult::NotJson},
		{TEXT("malformed.json"), EReadResult::NotJson},
		{TEXT("empty.json"), EReadResult::NotJson},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FQVCapsule> Capsules;
		EXPECT_EQ(ReadFixture(Case.File, Capsules), Case.Result) << TCHAR_TO_UTF8(Case.File);
		EXPECT_EQ(Capsules.Num(), 0) << TCHAR_TO_UTF8(Case.File);
	}
}

TEST(QVColliderPreset, TextEncodings)
{
	// UTF-16 with a byte-order mark reads like UTF-8.
	TArray<FQVCapsule> Capsules;
	ASSERT_EQ(ReadFixture(TEXT("utf16_bom.json"), Capsules), EReadResult::Read);
	ASSERT_EQ(Capsules.Num(), 1);
	EXPECT_EQ(Capsules[0].BoneA, FName(TEXT("pelvis")));
	EXPECT_FLOAT_EQ(Capsules[0].RadiusCm, 11.6f);

	// A byte that is not UTF-8 inside a name: the capsule is kept under a name no bone has.
	Capsules.Reset();
	ASSERT_EQ(ReadFixture(TEXT("non_utf8.json"), Capsules), EReadResult::Read);
	ASSERT_EQ(Capsules.Num(), 1);
	EXPECT_NE(Capsules[0].BoneA, FName(TEXT("pelvis")));
	EXPECT_EQ(Capsules[0].BoneB, FName(TEXT("spine_01")));
	EXPECT_FLOAT_EQ(Capsules[0].RadiusCm, 11.0f);
}

TEST(QVColliderPreset, EndBoneOffsets)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Bone;
		float EndUpCm;
	};
	const FCase Cases[] = {
		{TEXT("head"), TEXT("head"), 0.0f},
		{TEXT("head^0.25"), TEXT("head"), 25.0f},
		{TEXT("spine_05^0.1^2"), TEXT("spine_05"), 10.0f},
		{TEXT("neck_01^abc"), TEXT("neck_01"), 0.0f},
		{TEXT("neck_01^ 1.5e-1x"), TEXT("neck_01"), 15.0f},
		{TEXT("neck_01^"), TEXT("neck_01"), 0.0f},
		{TEXT("^0.5"), TEXT(""), 50.0f},
		{TEXT("neck_01^1e40"), TEXT("neck_01"), 0.0f},
	};
	for (const FCase& Case : Cases)
	{
		FName Bone;
		float EndUpCm = -1.0f;
		ParseEndBone(Case.Text, Bone, EndUpCm);
		EXPECT_EQ(Bone, FName(Case.Bone)) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_FLOAT_EQ(EndUpCm, Case.EndUpCm) << TCHAR_TO_UTF8(Case.Text);
	}
}
