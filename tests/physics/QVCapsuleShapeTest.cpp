// A capsule's radius along its axis, the margin a chain keeps from it, and its resolved radius.
#include <gtest/gtest.h>

#include "Physics/QVCapsuleShape.h"

using namespace QVPhysics;

TEST(QVCapsuleShape, RadiusAlongAProfileIsInterpolatedAndClamped)
{
	TArray<float> Profile;
	Profile.Add(10.0f);
	Profile.Add(14.0f);
	Profile.Add(12.0f);
	struct FCase
	{
		float T;
		float Radius;
	};
	const FCase Cases[] = {{0.0f, 10.0f}, {0.25f, 12.0f}, {0.5f, 14.0f}, {0.75f, 13.0f}, {1.0f, 12.0f}, {1.5f, 12.0f}, {-0.5f, 10.0f}};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(CapsuleRadiusAt(5.0f, Profile, Case.T, false), Case.Radius) << "T " << Case.T;
		// Hair always sees the plain radius.
		EXPECT_EQ(CapsuleRadiusAt(5.0f, Profile, Case.T, true), 5.0f);
	}
	TArray<float> OneValue;
	OneValue.Add(20.0f);
	EXPECT_EQ(CapsuleRadiusAt(5.0f, OneValue, 0.5f, false), 5.0f);
	EXPECT_EQ(CapsuleRadiusAt(5.0f, TArray<float>(), 0.5f, false), 5.0f);
}

TEST(QVCapsuleShape, MarginGivesCapesBackTheShrunkRadius)
{
	struct FCase
	{
		const char* Name;
		bool bHair;
		float RadiusScale;
		bool bFixed;
		int32 ProfileNum;
		bool bCape;
		float Margin;
	};
	// Capsule radius 5, MarginCm 2, ClothMarginCm 0.5.
	const FCase Cases[] = {
		{"hair", true, 0.5f, false, 0, true, 2.0f},
		{"cloth", false, 0.5f, false, 0, false, 0.5f},
		{"cape", false, 0.5f, false, 0, true, 5.5f},
		{"cape, unscaled", false, 1.0f, false, 0, true, 0.5f},
		{"cape, fixed radius", false, 0.5f, true, 0, true, 0.5f},
		{"cape, profiled", false, 0.5f, false, 2, true, 0.5f},
		{"cape, profile of one", false, 0.5f, false, 1, true, 5.5f},
		{"cape, scale at the floor", false, 0.01f, false, 0, true, 0.5f},
		{"cape, scale 0.2", false, 0.2f, false, 0, true, 20.5f},
		{"cape, scale above 1", false, 2.0f, false, 0, true, 0.5f},
	};
	for (const FCase& Case : Cases)
	{
		FMarginSettings Settings;
		Settings.MarginCm = 2.0f;
		Settings.ClothMarginCm = 0.5f;
		Settings.CapsuleRadiusScale = Case.RadiusScale;
		EXPECT_FLOAT_EQ(CollisionMargin(Case.bHair, Settings, 5.0f, Case.bFixed, Case.ProfileNum, Case.bCape), Case.Margin) << Case.Name;
	}
}

TEST(QVCapsuleShape, ResolvedRadiusScalesUnlessFixedAndShrinksClothOnlyCapsules)
{
	struct FCase
	{
		const char* Name;
		bool bFixed;
		bool bHair;
		bool bCloth;
		float Radius;
	};
	// RadiusCm 10, CapsuleRadiusScale 0.5, ClothCapsuleScale 0.72.
	const FCase Cases[] = {
		{"cloth only", false, false, true, 3.6f},
		{"cloth only, fixed", true, false, true, 7.2f},
		{"hair and cloth", false, true, true, 5.0f},
		{"hair only", false, true, false, 5.0f},
		{"hair only, fixed", true, true, false, 10.0f},
		{"neither", false, false, false, 5.0f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(ResolvedCapsuleRadius(10.0f, Case.bFixed, Case.bHair, Case.bCloth, 0.5f, 0.72f), Case.Radius) << Case.Name;
	}
}
