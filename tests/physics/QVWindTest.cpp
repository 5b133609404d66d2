// The wind model: gusts, strength growth, gates.
#include <gtest/gtest.h>

#include "Physics/QVWind.h"

#include <cmath>

using namespace QVPhysics;

TEST(QVWind, GustFactorSuperposesThreeWaves)
{
	EXPECT_EQ(WindGustFactor(0.0f, 1.234f), 1.0f);
	for (const float Phase : {0.0f, 0.7f, 3.0f, 12.5f})
	{
		const double Expected = 1.0 + 0.6 * (0.3 * std::sin(2.3 * Phase + 1.7) + 0.6 * std::sin(Phase) + 0.1 * std::sin(5.1 * Phase + 0.4));
		EXPECT_NEAR(WindGustFactor(0.6f, Phase), Expected, 1e-5) << Phase;
	}
}

TEST(QVWind, ForceGrowsSlightlyFasterThanStrengthAndFollowsTheGusts)
{
	FWindSource Source;
	Source.Strength = 40.0f;
	Source.Direction = FVector(0, -2, 0);
	Source.Gustiness = 0.6f;
	Source.GustSpeed = 0.5f;
	const FWindForce Wind = ComputeWindForce(Source, 0.3f, 2.0f);
	// 40 grows to 46.4, along the normalised direction, times the world scale.
	EXPECT_NEAR(Wind.Base.Y, -46.4 * 2.0, 1e-4);
	EXPECT_EQ(Wind.Base.X, 0.0);
	EXPECT_NEAR(Wind.Phase, 0.5 * 0.3 * 2.0 * 3.14159265358979, 1e-5);
	EXPECT_NEAR((Wind.Force - Wind.Base * 0.1 * WindGustFactor(0.6f, Wind.Phase)).Size(), 0.0, 1e-4);
	EXPECT_EQ(Wind.Gustiness, 0.6f);
}

TEST(QVWind, NoStrengthOrNoDirectionMeansNoWindAndNoGusts)
{
	struct FCase
	{
		const char* Name;
		float Strength;
		FVector Direction;
	};
	const FCase Cases[] = {
		{"no strength", 0.0f, FVector(0, -1, 0)},
		{"negative strength", -10.0f, FVector(0, -1, 0)},
		{"tiny direction", 50.0f, FVector(0, 0, 0.00005)},
		{"zero direction", 50.0f, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		FWindSource Source;
		Source.Strength = Case.Strength;
		Source.Direction = Case.Direction;
		Source.Gustiness = 1.0f;
		Source.GustSpeed = 1.0f;
		const FWindForce Wind = ComputeWindForce(Source, 2.0f, 1.0f);
		EXPECT_EQ(Wind.Base, FVector::ZeroVector) << Case.Name;
		EXPECT_EQ(Wind.Force, FVector::ZeroVector) << Case.Name;
		EXPECT_EQ(Wind.Phase, 0.0f) << Case.Name;
	}
	// One component just above the threshold is enough.
	FWindSource Source;
	Source.Strength = 50.0f;
	Source.Direction = FVector(0, 0, 0.00011);
	EXPECT_GT(ComputeWindForce(Source, 0.0f, 1.0f).Base.Z, 0.0);
}
