// Material presets and the authored capsule type.
#include <gtest/gtest.h>

#include "QuivaraPhysicsTypes.h"

namespace
{
	struct FMaterialRow
	{
		EQVPreset Preset;
		float Values[7]; // Stiffness, Damping, GravityScale, TipLoose, SwingSpeed, Coherence, WorldInertia
	};

	const FMaterialRow ExpectedRows[] = {
		{EQVPreset::Silk, {0.04f, 0.12f, 0.7f, 0.8f, 1.0f, 0.0f, 0.9f}},
		{EQVPreset::LightCloth, {0.08f, 0.2f, 1.0f, 0.6f, 1.0f, 0.0f, 0.8f}},
		{EQVPreset::HeavyCloth, {0.2f, 0.35f, 1.4f, 0.4f, 0.6f, 0.0f, 0.6f}},
		{EQVPreset::Leather, {0.35f, 0.4f, 1.2f, 0.3f, 0.5f, 0.0f, 0.5f}},
		{EQVPreset::Cape, {0.02f, 0.12f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f}},
		{EQVPreset::ShortHair, {0.2f, 0.3f, 0.6f, 0.7f, 0.8f, 0.2f, 0.7f}},
		{EQVPreset::LongHair, {0.1f, 0.25f, 0.7f, 0.8f, 0.6f, 0.4f, 0.8f}},
		{EQVPreset::StiffHair, {0.4f, 0.4f, 0.4f, 0.5f, 0.8f, 0.3f, 0.5f}},
		{EQVPreset::SoftJiggle, {0.22f, 0.12f, 0.25f, 0.0f, 1.0f, 0.0f, 0.0f}},
		{EQVPreset::FirmJiggle, {0.38f, 0.18f, 0.2f, 0.0f, 1.0f, 0.0f, 0.0f}},
		{EQVPreset::BustBounce, {0.13f, 0.05f, 0.3f, 0.0f, 1.0f, 0.0f, 0.0f}},
	};

	void ExpectMaterial(const FQVKindSettings& K, const float (&V)[7])
	{
		EXPECT_EQ(K.Stiffness, V[0]);
		EXPECT_EQ(K.Damping, V[1]);
		EXPECT_EQ(K.GravityScale, V[2]);
		EXPECT_EQ(K.TipLoose, V[3]);
		EXPECT_EQ(K.SwingSpeed, V[4]);
		EXPECT_EQ(K.Coherence, V[5]);
		EXPECT_EQ(K.WorldInertia, V[6]);
	}

	FQVKindSettings MakeOddKind()
	{
		FQVKindSettings K;
		K.Kind = FName(TEXT("Tassel"));
		K.Group = EQVGroup::Body;
		K.PinnedSegments = 3;
		K.Stiffness = 0.91f;
		K.Damping = 0.17f;
		K.GravityScale = 2.5f;
		K.TipLoose = 0.33f;
		K.SwingSpeed = 0.45f;
		K.Coherence = 0.77f;
		K.WorldInertia = 0.21f;
		return K;
	}
}

TEST(QVKindSettings, DefaultsAreTheHairKind)
{
	const FQVKindSettings K;
	EXPECT_TRUE(K.Kind == FName(TEXT("hair")));
	EXPECT_EQ(K.Group, EQVGroup::Hair);
	EXPECT_EQ(K.Preset, EQVPreset::Custom);
	EXPECT_EQ(K.PinnedSegments, 1);
	ExpectMaterial(K, {0.3f, 0.12f, 1.0f, 0.6f, 1.0f, 0.0f, 1.0f});
}

TEST(QVKindSettings, EveryPresetOverwritesOnlyTheSevenMaterialValues)
{
	for (const FMaterialRow& Row : ExpectedRows)
	{
		SCOPED_TRACE(static_cast<int>(Row.Preset));
		FQVKindSettings K = MakeOddKind();
		K.Preset = Row.Preset;
		const FQVKindSettings R = K.Resolved();
		ExpectMaterial(R, Row.Values);
		EXPECT_TRUE(R.Kind == K.Kind);
		EXPECT_EQ(R.Group, EQVGroup::Body);
		EXPECT_EQ(R.Preset, Row.Preset);
		EXPECT_EQ(R.PinnedSegments, 3);
	}
}

TEST(QVKindSettings, CustomAndDamagedPresetBytesKeepTheKindsOwnValues)
{
	const FQVKindSettings Own = MakeOddKind();
	for (const uint8 Byte : {uint8(0), uint8(12), uint8(13), uint8(200), uint8(255)})
	{
		SCOPED_TRACE(int(Byte));
		FQVKindSettings K = Own;
		K.Preset = static_cast<EQVPreset>(Byte);
		const FQVKindSettings R = K.Resolved();
		ExpectMaterial(R, {Own.Stiffness, Own.Damping, Own.GravityScale, Own.TipLoose, Own.SwingSpeed, Own.Coherence, Own.WorldInertia});
		EXPECT_EQ(static_cast<uint8>(R.Preset), Byte);
	}
}

TEST(QVCapsule, ConstructorsTakeRadiusThirdAndEndOffsetLast)
{
	const FQVCapsule Default;
	EXPECT_TRUE(Default.BoneA.IsNone());
	EXPECT_TRUE(Default.BoneB.IsNone());
	EXPECT_EQ(Default.RadiusCm, 8.0f);
	EXPECT_EQ(Default.EndUpCm, 0.0f);
	EXPECT_TRUE(Default.bEnabled);
	EXPECT_FALSE(Default.bCollidesHair || Default.bCollidesCloth || Default.bFixedRadius);
	EXPECT_EQ(Default.ClothProfileCm.Num(), 0);

	const FQVCapsule Raised(FName(TEXT("pelvis")), FName(TEXT("spine_01")), 11.6f, true, false, 17.0f);
	EXPECT_TRUE(Raised.BoneA == FName(TEXT("pelvis")));
	EXPECT_TRUE(Raised.BoneB == FName(TEXT("spine_01")));
	EXPECT_EQ(Raised.RadiusCm, 11.6f);
	EXPECT_EQ(Raised.EndUpCm, 17.0f);
	EXPECT_TRUE(Raised.bCollidesHair);
	EXPECT_FALSE(Raised.bCollidesCloth);
	EXPECT_TRUE(Raised.bEnabled);
	EXPECT_FALSE(Raised.bFixedRadius);
	EXPECT_EQ(Raised.ClothProfileCm.Num(), 0);
}

TEST(QVCapsule, CopyDuplicatesTheProfileAndMoveTakesItOver)
{
	FQVCapsule Source(FName(TEXT("thigh_l")), FName(TEXT("calf_l")), 9.8f, false, true, 0.0f);
	Source.ClothProfileCm = {10.0f, 14.0f, 12.0f};

	FQVCapsule Copy(Source);
	Copy.ClothProfileCm[0] = 99.0f;
	EXPECT_EQ(Source.ClothProfileCm[0], 10.0f);

	FQVCapsule Moved(MoveTemp(Source));
	EXPECT_EQ(Source.ClothProfileCm.Num(), 0);
	ASSERT_EQ(Moved.ClothProfileCm.Num(), 3);
	EXPECT_EQ(Moved.ClothProfileCm[1], 14.0f);

	FQVCapsule Assigned;
	Assigned = MoveTemp(Moved);
	EXPECT_EQ(Moved.ClothProfileCm.Num(), 0);
	EXPECT_EQ(Assigned.ClothProfileCm.Num(), 3);
	EXPECT_TRUE(Assigned.BoneB == FName(TEXT("calf_l")));

	Assigned = Copy;
	EXPECT_EQ(Assigned.ClothProfileCm[0], 99.0f);
	// Moved-from capsules are destroyed at scope end: the sanitizer build catches a double free.
}
