// One solver step: the integration laws, their gates and the order of the passes.
#include <gtest/gtest.h>

#include "Physics/QVChainStep.h"
#include "Physics/QVSegmentMath.h"
#include "physics/support/QVTestWorld.h"

#include <cmath>

using namespace QVPhysics;
using namespace QVPhysicsTest;

namespace
{
	struct FStepRig
	{
		FTestWorld World;
		TArray<TArray<int32>> Neighbours;
		bool bNeighboursBuilt = false;
		TArray<TArray<FVector>> Offsets;
		TArray<TArray<FVector>> Velocities;
		float WindTime = 0.0f;
		FStepInputs Inputs;

		void Step(float Dt)
		{
			FCoherenceState Coherence{Neighbours, bNeighboursBuilt, Offsets, Velocities};
			FSimContext Context = World.Context();
			StepChains(Context, Dt, Inputs, WindTime, Coherence);
		}
	};

	constexpr float Dt90 = 1.0f / 90.0f;
}

TEST(QVChainStep, IntegrationLaws)
{
	// Damping is the share of velocity lost per 1/60 s whatever the step: 0.88 per 1/60 s, 0.88^(2/3) at 90 Hz.
	EXPECT_FLOAT_EQ(VelocityRetention(0.12f, 1.0f / 60.0f), 0.88f);
	EXPECT_NEAR(VelocityRetention(0.12f, Dt90), std::pow(0.88, 2.0 / 3.0), 1e-6);
	// Out-of-range damping and pull are kept within 0..1 (no negative base, no energy gain).
	EXPECT_EQ(VelocityRetention(1.5f, Dt90), 0.0f);
	EXPECT_EQ(VelocityRetention(-0.5f, Dt90), 1.0f);
	EXPECT_FALSE(std::isnan(PullBlend(1.7f, Dt90)));
	EXPECT_EQ(PullBlend(1.0f, Dt90), 1.0f);
	EXPECT_EQ(PullBlend(-0.3f, Dt90), 0.0f);
	EXPECT_NEAR(PullBlend(0.5f, 1.0f / 60.0f), 0.5f, 1e-6f);

	// Looseness: 1 at the first free joint down to 1 - TipLoose at the last.
	EXPECT_FLOAT_EQ(JointLooseness(0.6f, 1, 5), 1.0f);
	EXPECT_FLOAT_EQ(JointLooseness(0.6f, 5, 5), 0.4f);
	EXPECT_FLOAT_EQ(JointLooseness(0.6f, 1, 1), 1.0f);

	// Jiggle amount 0 makes body joints rigid (stiffness / 0.05, clamped); a bust swings 1.7 times as far.
	EXPECT_EQ(JiggleStiffness(0.22f, 0.0f), 1.0f);
	EXPECT_FLOAT_EQ(JiggleStiffness(0.22f, 2.0f), 0.11f);
	EXPECT_FLOAT_EQ(JiggleSwingLimitDeg(1.0f, false, 20.0f), 20.0f);
	EXPECT_FLOAT_EQ(JiggleSwingLimitDeg(1.0f, true, 20.0f), 34.0f);
	EXPECT_FLOAT_EQ(JiggleSwingLimitDeg(0.0f, false, 20.0f), 10.0f);
	EXPECT_FLOAT_EQ(JiggleSwingLimitDeg(4.0f, true, 60.0f), 80.0f);
	EXPECT_FLOAT_EQ(JiggleSwingLimitDeg(0.0f, false, 2.0f), 2.0f);

	// A root acceleration of 20000 cm/s^2 is treated as 6000 (times the world scale).
	EXPECT_NEAR(ClampRootAcceleration(FVector(0, 20000, 0), 1.0f).Y, 6000.0, 1e-6);
	EXPECT_NEAR(ClampRootAcceleration(FVector(0, 20000, 0), 2.0f).Y, 12000.0, 1e-6);
	EXPECT_EQ(ClampRootAcceleration(FVector(0, 500, 0), 1.0f), FVector(0, 500, 0));
}

TEST(QVChainStep, SwingBoundLeavesOutOnlyAnglesWithinTheLimit)
{
	struct FCase
	{
		const char* Name;
		float LimitDeg;
		bool bBound;
	};
	// The jiggle limits run from 2 to 80 degrees; far smaller or larger limits take the arc cosine every time.
	const FCase Cases[] = {{"2 degrees", 2.0f, true}, {"20 degrees", 20.0f, true}, {"34 degrees", 34.0f, true}, {"80 degrees", 80.0f, true},
		{"a tenth of a degree", 0.1f, false}, {"350 degrees", 350.0f, false}};
	for (const FCase& Case : Cases)
	{
		const float LimitRad = FMath::DegreesToRadians(Case.LimitDeg);
		const double Bound = SwingWithinLimitAbove(LimitRad);
		ASSERT_EQ(Bound <= 1.0, Case.bBound) << Case.Name;
		if (!Case.bBound)
		{
			continue;
		}
		// Every W above the bound swings within the limit, as the arc cosine finds it.
		const double Above[] = {std::nextafter(Bound, 2.0), 0.5 * (Bound + 1.0), std::nextafter(1.0, 0.0), 1.0};
		for (const double W : Above)
		{
			EXPECT_LE(2.0 * FMath::Acos(W), static_cast<double>(LimitRad)) << Case.Name << ", W " << W;
		}
		// A swing just beyond the limit lies at or below the bound, so the test still finds it.
		const double Beyond = std::cos(0.5 * static_cast<double>(LimitRad) * (1.0 + 1.0e-6));
		EXPECT_GT(2.0 * FMath::Acos(Beyond), static_cast<double>(LimitRad)) << Case.Name;
		EXPECT_LE(Beyond, Bound) << Case.Name;
	}
}

TEST(QVChainStep, PinnedJointsFollowTheAnimationAndFreeJointsKeepTheirLengths)
{
	FStepRig Rig;
	FChainKind Kind = MakeKind(EChainGroup::Hair, 1);
	Kind.GravityScale = 1.0f;
	Kind.Stiffness = 0.1f;
	Kind.Damping = 0.1f;
	Rig.World.Kinds.Add(Kind);
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(10, 0, 0), 5));
	FQVPhysicsChain& Chain = Rig.World.Chains[0];
	// The animation moves away; the pinned joints go with it at once.
	for (FVector& Anim : Chain.AnimPositions)
	{
		Anim += FVector(0, 3, 1);
	}
	for (int32 Step = 0; Step < 30; ++Step)
	{
		Rig.Step(Dt90);
	}
	EXPECT_EQ(Chain.Positions[0], Chain.AnimPositions[0]);
	EXPECT_EQ(Chain.Positions[1], Chain.AnimPositions[1]);
	EXPECT_EQ(Chain.PrevPositions[1], Chain.AnimPositions[1]);
	// Joint 2 is the first free one: gravity pulled it down.
	EXPECT_LT(Chain.Positions[2].Z, Chain.AnimPositions[2].Z - 0.1);
	EXPECT_LT(MaxLengthError(Chain), 1e-4);
}

TEST(QVChainStep, NegativePinnedSegmentsCountAsNone)
{
	FStepRig Rig;
	FChainKind Kind = MakeKind(EChainGroup::Cloth, -3);
	Kind.GravityScale = 1.0f;
	Rig.World.Kinds.Add(Kind);
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(10, 0, 0), 3));
	Rig.Step(Dt90);
	EXPECT_EQ(Rig.World.Chains[0].Positions[0], FVector(0, 0, 0));
	EXPECT_LT(Rig.World.Chains[0].Positions[1].Z, 0.0);
}

TEST(QVChainStep, ZeroJiggleMakesBodyChainsFollowTheAnimationRigidly)
{
	FStepRig Rig;
	FChainKind Kind = MakeKind(EChainGroup::Body);
	Kind.Stiffness = 0.22f;
	Kind.GravityScale = 0.25f;
	Rig.World.Kinds.Add(Kind);
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(0, 8, 0), 2));
	Rig.Inputs.Jiggle = 0.0f;
	FQVPhysicsChain& Chain = Rig.World.Chains[0];
	for (int32 Step = 0; Step < 10; ++Step)
	{
		for (FVector& Anim : Chain.AnimPositions)
		{
			Anim += FVector(3, 0, 0);
		}
		Rig.Step(Dt90);
		for (int32 Joint = 1; Joint < Chain.Positions.Num(); ++Joint)
		{
			EXPECT_NEAR((Chain.Positions[Joint] - Chain.AnimPositions[Joint]).Size(), 0.0, 1e-6) << Step;
		}
	}
}

TEST(QVChainStep, JiggleSwingStaysWithinItsLimit)
{
	FStepRig Rig;
	FChainKind Kind = MakeKind(EChainGroup::Body);
	Kind.Stiffness = 0.0f;
	Kind.Damping = 0.0f;
	Rig.World.Kinds.Add(Kind);
	Rig.World.Settings.JiggleMaxAngleDeg = 20.0f;
	Rig.World.Settings.VelocityLimitCmPerSec = 1e6f;
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(0, 10, 0), 2));
	Rig.Inputs.Jiggle = 1.0f;
	FQVPhysicsChain& Chain = Rig.World.Chains[0];
	// Shake the root hard: the flesh lags but never swings more than 20 degrees from the animated direction.
	for (int32 Step = 0; Step < 40; ++Step)
	{
		const FVector Shake(0, 0, Step % 2 == 0 ? 4.0 : -4.0);
		for (FVector& Anim : Chain.AnimPositions)
		{
			Anim += Shake;
		}
		Rig.Step(Dt90);
		const FVector AnimDir = (Chain.AnimPositions[1] - Chain.AnimPositions[0]).GetSafeNormal();
		const FVector SimDir = (Chain.Positions[1] - Chain.Positions[0]).GetSafeNormal();
		const double Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(FVector::DotProduct(AnimDir, SimDir), -1.0, 1.0)));
		EXPECT_LE(Angle, 20.0 + 1e-3) << Step;
	}
	EXPECT_TRUE(Chain.bHasRootHistory);
}

TEST(QVChainStep, WindPushesHairInPhaseAndRipplesAcrossCloth)
{
	auto TipOffsets = [](EChainGroup Group, float Turbulence)
	{
		FStepRig Rig;
		Rig.World.Kinds.Add(MakeKind(Group));
		Rig.World.Settings.WindTurbulence = Turbulence;
		for (int32 Strip = 0; Strip < 2; ++Strip)
		{
			Rig.World.Chains.Add(MakeLineChain(FVector(Strip * 100.0, 0, 0), FVector(0, 0, -10), 3));
		}
		Rig.Inputs.Wind.Strength = 100.0f;
		Rig.Inputs.Wind.Direction = FVector(0, -1, 0);
		Rig.Inputs.Wind.Gustiness = 1.0f;
		Rig.Inputs.Wind.GustSpeed = 0.5f;
		Rig.WindTime = 0.4f;
		Rig.Step(Dt90);
		TArray<double> Offsets;
		for (const FQVPhysicsChain& Chain : Rig.World.Chains)
		{
			Offsets.Add(Chain.Positions.Last().Y);
		}
		return Offsets;
	};
	const TArray<double> Hair = TipOffsets(EChainGroup::Hair, 1.0f);
	EXPECT_LT(Hair[0], 0.0);
	EXPECT_EQ(Hair[0], Hair[1]);
	const TArray<double> Cloth = TipOffsets(EChainGroup::Cloth, 1.0f);
	EXPECT_LT(Cloth[0], 0.0);
	EXPECT_NE(Cloth[0], Cloth[1]);
	const TArray<double> Board = TipOffsets(EChainGroup::Cloth, 0.0f);
	EXPECT_EQ(Board[0], Board[1]);
	// Body chains feel no wind.
	const TArray<double> Body = TipOffsets(EChainGroup::Body, 1.0f);
	EXPECT_EQ(Body[0], 0.0);
}

TEST(QVChainStep, GroundPlaneLiftsOnlyFreeClothJoints)
{
	FStepRig Rig;
	Rig.World.Kinds.Add(MakeKind(EChainGroup::Cloth, 1));
	Rig.World.Kinds.Add(MakeKind(EChainGroup::Hair));
	Rig.World.Settings.bGroundPlane = true;
	Rig.World.Settings.GroundHeightCm = 1.0f;
	Rig.World.Settings.WorldScale = 2.0f;
	Rig.World.Settings.ComponentHeight = 100.0f;
	// Lying along the floor at z = 95, below the plane at 102.
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 95), FVector(10, 0, 0), 3, 0));
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 50, 95), FVector(10, 0, 0), 3, 1));
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 100, 150), FVector(10, 0, 0), 3, 0));
	Rig.Step(Dt90);
	const FQVPhysicsChain& Cloth = Rig.World.Chains[0];
	EXPECT_EQ(Cloth.Positions[1].Z, 95.0);
	EXPECT_EQ(Cloth.Positions[2].Z, 102.0);
	EXPECT_EQ(Cloth.PrevPositions[2].Z, 102.0);
	EXPECT_EQ(Rig.World.Chains[1].Positions[2].Z, 95.0);
	// Never lowered.
	EXPECT_EQ(Rig.World.Chains[2].Positions[2].Z, 150.0);
}

TEST(QVChainStep, AblationBitsAndTheOlderPassesGateTheStages)
{
	// A cloth strip hanging inside a capsule, 3 cm from its axis: the hard collision pushes it out unless bit 1 is set.
	auto Run = [](int32 AblateMask, bool bPreCollision)
	{
		FStepRig Rig;
		Rig.World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		Rig.World.Capsules.Add(MakeCapsule(FVector(0, 0, -50), FVector(0, 0, 50), 5.0f, false, true));
		Rig.World.Chains.Add(MakeLineChain(FVector(3, 0, 0), FVector(0, 0, -10), 3));
		Rig.Inputs.AblateMask = AblateMask;
		Rig.Inputs.bPreCollision = bPreCollision;
		Rig.Step(Dt90);
		return DistanceToSegment(Rig.World.Chains[0].Positions[2], Rig.World.Capsules[0].AxisA, Rig.World.Capsules[0].AxisB);
	};
	EXPECT_GE(Run(0, false), 5.5f - 1e-3f);
	EXPECT_LT(Run(EAblateStage::HardCollision, false), 5.4f);
	// 29 is every bit but the output projection: nothing in the step collides, with or without the in-loop passes.
	EXPECT_LT(Run(29, true), 5.4f);
	// With only the soft collision on, the joint is pushed out by limited pushes.
	EXPECT_GT(Run(EAblateStage::HardCollision | EAblateStage::EdgeCollision, true), 3.5f);
}

TEST(QVChainStep, WindForceOffsetsThePullTargetTowardTheTip)
{
	FStepRig Rig;
	FChainKind Kind = MakeKind(EChainGroup::Hair);
	// A pull of 1: each joint lands on its target, so only the force on the target moves it.
	Kind.Stiffness = 1.0f;
	Rig.World.Kinds.Add(Kind);
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(0, 0, -10), 2));
	Rig.Inputs.Wind.Strength = 100.0f;
	Rig.Inputs.Wind.Direction = FVector(0, -1, 0);
	Rig.Step(Dt90);
	// F = 100 x 1.4 x 0.1 = 14 cm along -Y, weighted (0.5 + 0.5 j / n) / n = 0.375 at the first joint, then the rest length.
	const FVector Joint1 = Rig.World.Chains[0].Positions[1];
	EXPECT_NEAR(Joint1.Y, -5.25 * 10.0 / FMath::Sqrt(5.25 * 5.25 + 100.0), 1e-4);
	EXPECT_LT(Rig.World.Chains[0].Positions[2].Y, Joint1.Y);
}

TEST(QVChainStep, SoftCollisionPushesBecomeVelocityOnlyAsFarAsTheBounceSays)
{
	for (const float Bounce : {0.05f, 1.0f})
	{
		FStepRig Rig;
		Rig.World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		Rig.World.Capsules.Add(MakeCapsule(FVector(0, 0, -100), FVector(0, 0, 100), 10.0f, false, true));
		Rig.World.Settings.CollisionBounce = Bounce;
		FQVPhysicsChain Chain;
		Chain.BoneIndices = {0, 1};
		Chain.AnimPositions = {FVector(20, 0, 0), FVector(9, 0, 0), FVector(20, 0, -40)};
		Chain.Positions = Chain.AnimPositions;
		Chain.PrevPositions = Chain.AnimPositions;
		Chain.RestLengths = {11.0f, 40.0f};
		Rig.World.Chains.Add(Chain);
		FSimContext Context = Rig.World.Context();
		const FWindForce NoWind;
		IntegrateChain(Context, Rig.World.Chains[0], 0, Rig.World.Kinds[0], Dt90, NoWind, 1.0f, true);
		// Six soft rounds pushed 1.5 cm each and the rest length undid them: 9 cm of pushes, kept as velocity by the bounce.
		EXPECT_NEAR(Rig.World.Chains[0].PrevPositions[1].X, 9.0 + 9.0 * (1.0f - Bounce), 1e-5) << Bounce;
	}
}

TEST(QVChainStep, RingsRunUnlessAblated)
{
	for (const int32 Mask : {0, EAblateStage::RingConstraint})
	{
		FStepRig Rig;
		Rig.World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(0, 0, -10), 3));
		// The second strip is animated 10 cm beside the first and swung 30 degrees away from it, at rest.
		FQVPhysicsChain Second = MakeLineChain(FVector(10, 0, 0), FVector(0, 0, -10), 3);
		for (int32 Joint = 1; Joint < Second.Positions.Num(); ++Joint)
		{
			const double Along = Joint < 3 ? Joint * 10.0 : 25.0;
			Second.Positions[Joint] = FVector(10.0 + Along * 0.5, 0.0, -Along * FMath::Sqrt(0.75));
		}
		Second.PrevPositions = Second.Positions;
		Rig.World.Chains.Add(Second);
		Rig.Inputs.AblateMask = Mask;
		Rig.Step(Dt90);
		const double Spacing = Rig.World.Chains[1].Positions[1].X - Rig.World.Chains[0].Positions[1].X;
		if (Mask == 0)
		{
			EXPECT_LT(Spacing, 14.0);
		}
		else
		{
			EXPECT_NEAR(Spacing, 15.0, 1e-5);
		}
	}
}

TEST(QVChainStep, TailChainsUseTheirOwnDampingLoosenessAndStiffnessFloor)
{
	constexpr float Dt60 = 1.0f / 60.0f;
	// X of joint Joint after one 1/60 s step of a two-joint strand whose joint Joint starts 0.1 cm to the side, moving
	// along +X at SideSpeed cm per step.
	auto SideAfterStep = [](bool bOnTail, float Stiffness, int32 Joint, double SideSpeed)
	{
		FTestWorld World;
		FChainKind Kind = MakeKind(EChainGroup::Hair);
		Kind.Stiffness = Stiffness;
		World.Kinds.Add(Kind);
		FQVPhysicsChain Chain = MakeLineChain(FVector(0, 0, 0), FVector(0, 0, -10), 2);
		Chain.bOnTail = bOnTail;
		Chain.Positions[Joint].X = 0.1;
		Chain.PrevPositions[Joint].X = 0.1 - SideSpeed;
		World.Chains.Add(Chain);
		FSimContext Context = World.Context();
		IntegrateChain(Context, World.Chains[0], 0, World.Kinds[0], Dt60, FWindForce(), 1.0f, false);
		return World.Chains[0].Positions[Joint].X;
	};
	// Damping 0.16 per 1/60 s whatever the kind says (here 0), then the pull of the stiffness floor below.
	EXPECT_NEAR(SideAfterStep(true, 0.0f, 1, 0.1), (0.1 + 0.1 * 0.84) * 0.8, 2e-4);
	EXPECT_NEAR(SideAfterStep(false, 0.0f, 1, 0.1), 0.2, 2e-4);
	// Never a stiffness below 0.2: a limp tail joint is still pulled a fifth of the way back in 1/60 s.
	EXPECT_NEAR(SideAfterStep(true, 0.0f, 1, 0.0), 0.08, 1e-4);
	EXPECT_NEAR(SideAfterStep(false, 0.0f, 1, 0.0), 0.1, 1e-4);
	// Looseness 0.6 toward the tip: the tip keeps only 0.4 of the stiffness.
	EXPECT_NEAR(SideAfterStep(true, 1.0f, 2, 0.0), 0.06, 1e-4);
	EXPECT_NEAR(SideAfterStep(false, 1.0f, 2, 0.0), 0.0, 1e-4);
}

TEST(QVChainStep, BodyJiggleLagsTheRootsAccelerationByTheJiggleAmount)
{
	constexpr float Dt60 = 1.0f / 60.0f;
	// Sideways displacement of a limp jiggle joint after one step with the root accelerating at 600 cm/s^2 along +X.
	auto Lag = [](float Jiggle, bool bBust)
	{
		FTestWorld World;
		FChainKind Kind = MakeKind(EChainGroup::Body);
		Kind.bBust = bBust;
		World.Kinds.Add(Kind);
		World.Settings.JiggleMaxAngleDeg = 60.0f;
		FQVPhysicsChain Chain = MakeLineChain(FVector(0, 0, 0), FVector(0, 0, -10), 2);
		Chain.bHasRootHistory = true;
		Chain.PrevRootPosition = FVector::ZeroVector;
		Chain.PrevRootVelocity = FVector(-600.0 * Dt60, 0, 0);
		World.Chains.Add(Chain);
		FSimContext Context = World.Context();
		IntegrateChain(Context, World.Chains[0], 0, World.Kinds[0], Dt60, FWindForce(), Jiggle, false);
		EXPECT_EQ(World.Chains[0].PrevRootVelocity, FVector::ZeroVector);
		return World.Chains[0].Positions[1].X;
	};
	const double Dt2 = static_cast<double>(Dt60) * Dt60;
	EXPECT_NEAR(Lag(1.0f, false), -600.0 * 0.9 * Dt2, 1e-3);
	EXPECT_NEAR(Lag(2.0f, false), -600.0 * 0.9 * 2.0 * Dt2, 1e-3);
	EXPECT_NEAR(Lag(1.0f, true), -600.0 * 1.62 * Dt2, 1e-3);
	EXPECT_NEAR(Lag(0.0f, false), 0.0, 1e-9);
}

TEST(QVChainStep, WindTimeAdvancesEveryStep)
{
	FStepRig Rig;
	Rig.World.Kinds.Add(MakeKind(EChainGroup::Hair));
	Rig.World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(0, 0, -10), 2));
	Rig.Step(0.25f);
	Rig.Step(0.5f);
	EXPECT_FLOAT_EQ(Rig.WindTime, 0.75f);
}
