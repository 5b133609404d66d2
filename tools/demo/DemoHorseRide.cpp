#include "DemoHorseRide.h"

#include "DemoFootContacts.h"
#include "DemoGaitCreature.h"
#include "DemoGaitRun.h"
#include "DemoGaitSummary.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "QuivaraRideComponent.h"

namespace
{
	/** Gentle enough that every gait on the way shows for a while, cm/s^2. */
	constexpr float Acceleration = 150.0f;
	constexpr float Braking = 300.0f;
}

namespace DemoHorseRide
{
	bool Run(USkeletalMesh* Horse, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummary, FString& OutError)
	{
		FHostWorld World;
		World.GetCollision().AddGround(0.0);
		FDemoCreatureOptions Creature;
		Creature.bWithRide = true;
		Creature.MaxAcceleration = Acceleration;
		Creature.BrakingDeceleration = Braking;
		FDemoGaitCreature Ride;
		if (!Ride.Spawn(World, Horse, FVector::ZeroVector, Creature, OutError))
		{
			return false;
		}
		Ride.Ride->SprintAcceleration = Acceleration;
		FDemoFootContacts Contacts(Ride, World.GetCollision(), FDemoContactRules::ForHipHeight(Ride.HipHeight));

		const TArray<FDemoKeyStep> Steps = {
			{ 0.0, {}, {}, TEXT("standing") },
			{ 1.0, { EKeys::W }, {}, FString::Printf(TEXT("forward held: speeding up at %.0f cm/s^2"), Acceleration) },
			{ 7.0, { EKeys::LeftShift }, {}, TEXT("Left Shift too: the ride component's sprint") },
			{ 11.0, {}, { EKeys::W, EKeys::LeftShift }, FString::Printf(TEXT("keys let go: braking at %.0f cm/s^2"), Braking) },
		};
		FDemoGaitRunOptions Options;
		Options.OutDir = OutDir;
		Options.Prefix = TEXT("horse");
		Options.Title = TEXT("Horse ridden");
		Options.Duration = 16.0;
		Options.ImageEveryFrames = ImageEveryFrames;
		Options.View.ViewHeightCm = 330.0;
		Options.View.FocusHeightCm = 125.0;
		Options.View.GroundHalfSizeCm = 500.0;
		FDemoGaitRunResult Result;
		if (!DemoGaitRun::Play(World, Ride, Contacts, Steps, Options, Result, OutError))
		{
			return false;
		}
		OutSummary.Add(TEXT("Horse ridden (samples/Horse: the gait node on a Character with the ride component; its player holds W from a stand, then also Left Shift, then lets go):"));
		OutSummary.Add(FString::Printf(TEXT("  hip height %.0f cm; top speed %.0f cm/s, sprint %.0f cm/s, acceleration %.0f cm/s^2, braking %.0f cm/s^2"), Ride.HipHeight,
			Ride.Movement->MaxWalkSpeed, Ride.Ride->SprintSpeed, Acceleration, Braking));
		DemoGaitSummary::AddRun(Ride, Result, Contacts, Options, OutSummary);
		return true;
	}
}
