#include "DemoSpiderWalk.h"

#include "DemoFootContacts.h"
#include "DemoGaitCreature.h"
#include "DemoGaitRun.h"
#include "DemoGaitSummary.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "QuivaraRideComponent.h"

namespace
{
	constexpr double SlopeDeg = 10.0;
	/** Wide enough for its legs (87 cm across), and thin ramps, so the slopes read in the side view. */
	constexpr double HumpWidth = 120.0;
	constexpr double RampThickness = 3.0;

	/** A ramp up from StartX, a flat top and a ramp down, each Length long (the ramps along their slope). */
	void AddHump(FHostCollisionScene& Scene, double StartX, double Length)
	{
		const double Run = Length * FMath::Cos(FMath::DegreesToRadians(SlopeDeg));
		const double Rise = Length * FMath::Sin(FMath::DegreesToRadians(SlopeDeg));
		Scene.AddRamp(FVector(StartX, 0.0, 0.0), FVector(1.0, 0.0, 0.0), SlopeDeg, Length, HumpWidth, RampThickness);
		Scene.AddBox(FVector(StartX + Run + 0.5 * Length, 0.0, 0.5 * Rise), FVector(0.5 * Length, 0.5 * HumpWidth, 0.5 * Rise));
		Scene.AddRamp(FVector(StartX + 2.0 * Run + Length, 0.0, 0.0), FVector(-1.0, 0.0, 0.0), SlopeDeg, Length, HumpWidth, RampThickness);
	}
}

namespace DemoSpiderWalk
{
	bool Run(USkeletalMesh* Spider, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummary, FString& OutError)
	{
		FHostWorld World;
		FHostCollisionScene& Scene = World.GetCollision();
		Scene.AddGround(0.0);
		AddHump(Scene, 60.0, 100.0);
		AddHump(Scene, 560.0, 150.0);
		FDemoCreatureOptions Creature;
		// A capsule the size of its body.
		Creature.CapsuleRadius = 20.0f;
		Creature.CapsuleHalfHeight = 22.0f;
		Creature.bWithRide = true;
		Creature.MaxWalkSpeed = WalkSpeed;
		Creature.MaxAcceleration = 400.0f;
		Creature.BrakingDeceleration = 400.0f;
		FDemoGaitCreature Walker;
		if (!Walker.Spawn(World, Spider, FVector::ZeroVector, Creature, OutError))
		{
			return false;
		}
		Walker.Ride->SprintSpeed = RunSpeed;
		Walker.Ride->SprintAcceleration = 400.0f;
		FDemoFootContacts Contacts(Walker, Scene, FDemoContactRules::ForHipHeight(Walker.HipHeight));

		const TArray<FDemoKeyStep> Steps = {
			{ 0.0, {}, {}, TEXT("standing") },
			{ 1.0, { EKeys::W }, {}, TEXT("forward held: walking over the first hump") },
			{ 10.5, { EKeys::LeftShift }, {}, TEXT("Left Shift too: running over the second hump") },
			{ 15.0, {}, { EKeys::W, EKeys::LeftShift }, TEXT("keys let go") },
		};
		FDemoGaitRunOptions Options;
		Options.OutDir = OutDir;
		Options.Prefix = TEXT("spider");
		Options.Title = TEXT("Spider over ramps");
		Options.Duration = 16.5;
		Options.ImageEveryFrames = ImageEveryFrames;
		Options.View.ViewHeightCm = 130.0;
		Options.View.FocusHeightCm = 30.0;
		Options.View.GroundHalfSizeCm = 250.0;
		Options.View.GridSpacingCm = 25.0;
		Options.View.FootprintSeconds = 1.5;
		Options.View.TrailSeconds = 0.2;
		Options.View.SidePitchDeg = -4.0;
		FDemoGaitRunResult Result;
		if (!DemoGaitRun::Play(World, Walker, Contacts, Steps, Options, Result, OutError))
		{
			return false;
		}
		OutSummary.Add(FString::Printf(TEXT("Spider over ramps (samples/Spider: the gait node on a Character; W walks it at %.0f cm/s, Left Shift runs it at %.0f cm/s; two humps of %.0f degree ramps):"),
			WalkSpeed, RunSpeed, SlopeDeg));
		OutSummary.Add(FString::Printf(TEXT("  hip height %.0f cm, %d legs"), Walker.HipHeight, Walker.Feet.Num()));
		DemoGaitSummary::AddRun(Walker, Result, Contacts, Options, OutSummary);
		return true;
	}
}
