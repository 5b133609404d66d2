// Line traces against the world's static geometry: the hit point and surface normal of each
// kind of shape, misses through holes, channel responses, ignored actors, simple versus complex
// collision, traces that start inside a solid, and the record of what each trace asked.
#include "CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "Testing/ScopedTraceLog.h"

#include <gtest/gtest.h>

namespace
{
	constexpr double Tolerance = 1e-6;

	void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double InTolerance = Tolerance)
	{
		EXPECT_NEAR(Actual.X, Expected.X, InTolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, InTolerance);
		EXPECT_NEAR(Actual.Z, Expected.Z, InTolerance);
	}

	/** A trace straight down through (X, Y) from Z = 500 to Z = -500. */
	bool TraceDown(const UWorld* World, double X, double Y, FHitResult& OutHit, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		ECollisionChannel Channel = ECC_Visibility)
	{
		return World->LineTraceSingleByChannel(OutHit, FVector(X, Y, 500.0), FVector(X, Y, -500.0), Channel, Params);
	}

	/** A height field of 5 x 5 vertices, 100 cm apart from (0, 0): Z = 10 X/100 (a 5.7 degree slope along X), one hole cell. */
	FHostHeightField MakeSlopedField()
	{
		FHostHeightField Field;
		Field.Origin = FVector(0.0, 0.0, 0.0);
		Field.CellSize = 100.0;
		Field.NumX = 5;
		Field.NumY = 5;
		for (int32 Y = 0; Y < 5; ++Y)
		{
			for (int32 X = 0; X < 5; ++X)
			{
				Field.Heights.Add(10.0 * X);
			}
		}
		Field.HoleCells.Init(false, 16);
		// Cell (2, 2): X 200..300, Y 200..300.
		Field.HoleCells[2 * 4 + 2] = true;
		return Field;
	}
}

struct FTraceCase
{
	const char* Name;
	double X;
	double Y;
	bool bHit;
	double ImpactZ;
	FVector Normal;
};

// ctest lists a case by its name, not by its bytes.
static void PrintTo(const FTraceCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WorldTraceShapes : public ::testing::TestWithParam<FTraceCase>
{
protected:
	void SetUp() override
	{
		FHostCollisionScene& Scene = World.GetCollision();
		// A floor of four boxes (top Z = 0) around a 100 cm square hole at the origin, far to the -X side.
		const FVector FloorCenter(-2000.0, 0.0, -50.0);
		Scene.AddBox(FloorCenter + FVector(-300.0, 0.0, 0.0), FVector(250.0, 550.0, 50.0));
		Scene.AddBox(FloorCenter + FVector(300.0, 0.0, 0.0), FVector(250.0, 550.0, 50.0));
		Scene.AddBox(FloorCenter + FVector(0.0, -300.0, 0.0), FVector(50.0, 250.0, 50.0));
		Scene.AddBox(FloorCenter + FVector(0.0, 300.0, 0.0), FVector(50.0, 250.0, 50.0));
		// A 20 degree ramp rising along +Y from (1000, 0, 0).
		Scene.AddRamp(FVector(1000.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0), 20.0, 400.0, 200.0);
		// A step: a box of top Z = 30 around (0, 2000).
		Scene.AddBox(FVector(0.0, 2000.0, 15.0), FVector(100.0, 100.0, 15.0));
		// A height field from (3000, 0).
		FHostHeightField Field = MakeSlopedField();
		Field.Origin = FVector(3000.0, 0.0, 0.0);
		Scene.AddHeightField(Field);
		// Elsewhere: ground at Z = -100.
		Scene.AddGround(-100.0);
	}

	FHostWorld World;
};

TEST_P(WorldTraceShapes, HitsTheSurfaceWithItsNormal)
{
	const FTraceCase& Case = GetParam();
	FHitResult Hit;
	const bool bHit = TraceDown(World.Get(), Case.X, Case.Y, Hit);
	ASSERT_EQ(bHit, Case.bHit);
	EXPECT_EQ(bool(Hit.bBlockingHit), Case.bHit);
	EXPECT_FALSE(Hit.bStartPenetrating);
	EXPECT_NEAR(Hit.ImpactPoint.Z, Case.ImpactZ, 1e-6);
	ExpectVectorNear(Hit.ImpactNormal, Case.Normal.GetSafeNormal(), 1e-6);
	// A line trace reports its location and normal as the impact's.
	ExpectVectorNear(Hit.Location, Hit.ImpactPoint);
	ExpectVectorNear(Hit.Normal, Hit.ImpactNormal);
	EXPECT_NEAR(Hit.Time, (500.0 - Case.ImpactZ) / 1000.0, 1e-6);
	EXPECT_NEAR(Hit.Distance, 500.0 - Case.ImpactZ, 1e-3);
	ExpectVectorNear(Hit.TraceStart, FVector(Case.X, Case.Y, 500.0));
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldTraceShapes,
	::testing::Values(FTraceCase{ "Ground", 500.0, 500.0, true, -100.0, FVector(0.0, 0.0, 1.0) },
		FTraceCase{ "BoxFloor", -2300.0, 0.0, true, 0.0, FVector(0.0, 0.0, 1.0) },
		// Through the hole in the box floor onto the ground below.
		FTraceCase{ "BoxFloorHole", -2000.0, 10.0, true, -100.0, FVector(0.0, 0.0, 1.0) },
		// Halfway up the 400 cm slope (along it): Z = 200 sin 20.
		FTraceCase{ "Ramp", 1000.0, 200.0 * FMath::Cos(FMath::DegreesToRadians(20.0)), true, 200.0 * FMath::Sin(FMath::DegreesToRadians(20.0)),
			FVector(0.0, -FMath::Sin(FMath::DegreesToRadians(20.0)), FMath::Cos(FMath::DegreesToRadians(20.0))) },
		FTraceCase{ "StepTop", 50.0, 2050.0, true, 30.0, FVector(0.0, 0.0, 1.0) },
		// Height field: Z = 10 per 100 cm along X, normal tilted back against the slope.
		FTraceCase{ "HeightField", 3150.0, 50.0, true, 15.0, FVector(-0.1, 0.0, 1.0) },
		FTraceCase{ "HeightFieldHole", 3250.0, 250.0, true, -100.0, FVector(0.0, 0.0, 1.0) }),
	[](const ::testing::TestParamInfo<FTraceCase>& Info) { return std::string(Info.param.Name); });

TEST(WorldTrace, MissesWhenNothingIsBelowAndResetsTheResult)
{
	FHostWorld World;
	// A floor with a hole and nothing under it: a pit.
	World.GetCollision().AddBox(FVector(0.0, 0.0, -50.0), FVector(100.0, 100.0, 50.0));
	FHitResult Hit;
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit));
	EXPECT_TRUE(Hit.bBlockingHit);

	// The same result object, now over the pit: every hit field is cleared.
	EXPECT_FALSE(TraceDown(World.Get(), 500.0, 0.0, Hit));
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_FLOAT_EQ(Hit.Time, 1.f);
	EXPECT_EQ(Hit.GetActor(), nullptr);
	ExpectVectorNear(Hit.TraceEnd, FVector(500.0, 0.0, -500.0));

	// A trace that stops short of the surface misses it.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 0.0, 500.0), FVector(0.0, 0.0, 1.0), ECC_Visibility));
}

TEST(WorldTrace, NearestOfOverlappingShapesWins)
{
	FHostWorld World;
	FHostCollisionScene& Scene = World.GetCollision();
	Scene.AddGround(0.0);
	Scene.AddBox(FVector(0.0, 0.0, 10.0), FVector(50.0, 50.0, 10.0));
	Scene.AddBox(FVector(0.0, 0.0, 5.0), FVector(20.0, 20.0, 5.0));
	FHitResult Hit;
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 20.0, Tolerance);

	// Sideways into the box: its -X face.
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(-200.0, 0.0, 10.0), FVector(200.0, 0.0, 10.0), ECC_Visibility));
	EXPECT_NEAR(Hit.ImpactPoint.X, -50.0, Tolerance);
	ExpectVectorNear(Hit.ImpactNormal, FVector(-1.0, 0.0, 0.0));
}

TEST(WorldTrace, RotatedBoxNormalFollowsTheBox)
{
	FHostWorld World;
	// A box rolled 30 degrees about X: its top face tilts toward -Y.
	World.GetCollision().AddBox(FVector(0.0, 0.0, 0.0), FVector(100.0, 100.0, 10.0), FRotator(0.0, 0.0, 30.0));
	FHitResult Hit;
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit));
	const FVector Expected = FRotator(0.0, 0.0, 30.0).Quaternion().GetAxisZ();
	ExpectVectorNear(Hit.ImpactNormal, Expected);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 10.0 / FMath::Cos(FMath::DegreesToRadians(30.0)), 1e-6);
}

TEST(WorldTrace, StartInsideASolidIsAnInitialOverlap)
{
	FHostWorld World;
	World.GetCollision().AddBox(FVector(0.0, 0.0, 0.0), FVector(100.0, 100.0, 100.0));
	FHitResult Hit;
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, -500.0), ECC_Visibility));
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_FLOAT_EQ(Hit.Time, 0.f);
	EXPECT_FALSE(Hit.IsValidBlockingHit());
	// The way out is through the nearest face (the top, 50 cm away).
	ExpectVectorNear(Hit.ImpactNormal, FVector(0.0, 0.0, 1.0));
	EXPECT_NEAR(Hit.PenetrationDepth, 50.0, 1e-4);
}

TEST(WorldTrace, OnlyBlockingResponsesOnTheTraceChannelStopIt)
{
	FHostWorld World;
	FHostCollisionScene& Scene = World.GetCollision();
	Scene.AddGround(0.0);
	// Blocks the camera only; overlaps visibility.
	Scene.AddBox(FVector(0.0, 0.0, 50.0), FVector(50.0, 50.0, 50.0))
		.SetResponseToAllChannels(ECR_Ignore)
		.SetResponseToChannel(ECC_Camera, ECR_Block)
		.SetResponseToChannel(ECC_Visibility, ECR_Overlap);
	FHitResult Hit;
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit, FCollisionQueryParams::DefaultQueryParam, ECC_Visibility));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, Tolerance);
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit, FCollisionQueryParams::DefaultQueryParam, ECC_Camera));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 100.0, Tolerance);

	// The query's own response to the geometry's object type counts too.
	FCollisionResponseParams IgnoreStatic;
	IgnoreStatic.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Ignore);
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 0.0, 500.0), FVector(0.0, 0.0, -500.0), ECC_Camera,
		FCollisionQueryParams::DefaultQueryParam, IgnoreStatic));
}

TEST(WorldTrace, IgnoredActorsGeometryIsSkippedWhole)
{
	FHostWorld World;
	AActor* Owner = World.Spawn<AActor>();
	AActor* Other = World.Spawn<AActor>();
	FHostCollisionScene& Scene = World.GetCollision();
	Scene.AddGround(0.0);
	Scene.AddBox(FVector(0.0, 0.0, 50.0), FVector(50.0, 50.0, 50.0)).SetOwner(Owner);
	Scene.AddBox(FVector(0.0, 0.0, 150.0), FVector(10.0, 10.0, 50.0)).SetOwner(Owner);
	Scene.AddBox(FVector(300.0, 0.0, 50.0), FVector(50.0, 50.0, 50.0)).SetOwner(Other);

	FHitResult Hit;
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit));
	EXPECT_EQ(Hit.GetActor(), Owner);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 200.0, Tolerance);

	const FCollisionQueryParams IgnoreOwner(SCENE_QUERY_STAT(WorldTraceTest), false, Owner);
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit, IgnoreOwner));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, Tolerance);
	EXPECT_EQ(Hit.GetActor(), nullptr);
	// Other actors' geometry still blocks.
	ASSERT_TRUE(TraceDown(World.Get(), 300.0, 0.0, Hit, IgnoreOwner));
	EXPECT_EQ(Hit.GetActor(), Other);

	// A null ignore actor ignores nothing.
	const FCollisionQueryParams IgnoreNothing(SCENE_QUERY_STAT(WorldTraceTest), false, nullptr);
	EXPECT_TRUE(IgnoreNothing.GetIgnoredActors().IsEmpty());
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit, IgnoreNothing));
	EXPECT_EQ(Hit.GetActor(), Owner);
}

TEST(WorldTrace, SimpleTracesSkipComplexOnlyGeometry)
{
	FHostWorld World;
	FHostCollisionScene& Scene = World.GetCollision();
	Scene.AddGround(0.0);
	Scene.AddBox(FVector(0.0, 0.0, 50.0), FVector(50.0, 50.0, 50.0)).SetComplexity(EHostCollisionComplexity::ComplexOnly);
	Scene.AddBox(FVector(300.0, 0.0, 50.0), FVector(50.0, 50.0, 50.0)).SetComplexity(EHostCollisionComplexity::SimpleOnly);

	FHitResult Hit;
	const FCollisionQueryParams Simple(TEXT("Simple"), false);
	const FCollisionQueryParams Complex(TEXT("Complex"), true);
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit, Simple));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, Tolerance);
	ASSERT_TRUE(TraceDown(World.Get(), 0.0, 0.0, Hit, Complex));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 100.0, Tolerance);
	ASSERT_TRUE(TraceDown(World.Get(), 300.0, 0.0, Hit, Simple));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 100.0, Tolerance);
	ASSERT_TRUE(TraceDown(World.Get(), 300.0, 0.0, Hit, Complex));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, Tolerance);
}

TEST(WorldTrace, InvalidHeightFieldIsNeverHit)
{
	FHostWorld World;
	FHostHeightField Field = MakeSlopedField();
	Field.Heights.RemoveAt(0);
	World.GetCollision().AddHeightField(Field);
	FHitResult Hit;
	EXPECT_FALSE(TraceDown(World.Get(), 150.0, 50.0, Hit));
}

TEST(WorldTrace, TheLogRecordsTagStatChannelAndIgnoredActors)
{
	FHostWorld World;
	AActor* Owner = World.Spawn<AActor>();
	World.GetCollision().AddGround(0.0);
	FScopedTraceLog Log(World.Get());

	FHitResult Hit;
	const FCollisionQueryParams Params(SCENE_QUERY_STAT(QuivaraGait), false, Owner);
	TraceDown(World.Get(), 10.0, 20.0, Hit, Params, ECC_Visibility);
	World->LineTraceTestByChannel(FVector(0.0, 0.0, 10.0), FVector(0.0, 0.0, 20.0), ECC_Camera);

	ASSERT_EQ(Log.Num(), 2);
	const FHostTraceRecord& Tagged = Log.GetRecords()[0];
	EXPECT_EQ(Tagged.TraceTag, FName(TEXT("QuivaraGait")));
	EXPECT_EQ(Tagged.StatName, FString(TEXT("QuivaraGait")));
	EXPECT_EQ(Tagged.TraceChannel, ECC_Visibility);
	EXPECT_FALSE(Tagged.bTraceComplex);
	EXPECT_TRUE(FScopedTraceLog::Ignores(Tagged, Owner));
	EXPECT_TRUE(Tagged.bBlockingHit);
	ExpectVectorNear(Tagged.Start, FVector(10.0, 20.0, 500.0));
	EXPECT_NEAR(Tagged.Hit.ImpactPoint.Z, 0.0, Tolerance);

	// The default parameters trace complex collision and ignore nobody.
	const FHostTraceRecord& Untagged = Log.GetRecords()[1];
	EXPECT_EQ(Untagged.TraceChannel, ECC_Camera);
	EXPECT_TRUE(Untagged.bTraceComplex);
	EXPECT_FALSE(FScopedTraceLog::Ignores(Untagged, Owner));
	EXPECT_FALSE(Untagged.bBlockingHit);
	EXPECT_EQ(Log.GetRecordsWithTag(FName(TEXT("QuivaraGait"))).Num(), 1);
}
