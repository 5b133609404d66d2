/*
 * Spawns a creature on flat ground, holds its forward key for a fixed simulated time and turns its
 * recorded foot contacts into one footfall pattern. Each call builds its own world, so
 * measurements of different gaits share no simulation. Contacts are sampled after each world tick
 * and closed by Finish before the measuring reads them; the pattern and the jump count then use
 * the same time window, which starts after the settling time.
 */
#include "DemoSteadyStrides.h"

#include "DemoFootContacts.h"
#include "DemoFootfall.h"
#include "DemoGaitCreature.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"

namespace
{
	/** Four frames for every frame of a 60 fps game, so the spider's swings of a few game frames resolve. */
	constexpr float DeltaSeconds = 1.0f / 240.0f;
	/** Long enough for the speed and the stride clock to settle, then for several strides of the slowest gait. */
	constexpr double SettleSeconds = 2.0;
	constexpr double MeasureSeconds = 5.0;
	constexpr int32 NumBins = 200;
}

namespace DemoSteadyStrides
{
	bool Measure(USkeletalMesh* Mesh, const FDemoSteadyGait& Gait, int32 ReferenceFoot, FDemoFootfallPattern& OutPattern, FString& OutError)
	{
		FHostWorld World;
		World.GetCollision().AddGround(0.0);
		FDemoCreatureOptions Options;
		Options.MaxWalkSpeed = Gait.Speed;
		FDemoGaitCreature Creature;
		if (!Creature.Spawn(World, Mesh, FVector::ZeroVector, Options, OutError))
		{
			return false;
		}
		FDemoFootContacts Contacts(Creature, World.GetCollision(), FDemoContactRules::ForHipHeight(Creature.HipHeight));
		FHostWorld::PressKey(Creature.Player, EKeys::W);
		// (2 + 5) s at 1/240 s a frame gives 1680 frames; rounding keeps a quotient just under a
		// whole number from losing the last one.
		const int32 NumFrames = (int32)FMath::RoundToDouble((SettleSeconds + MeasureSeconds) / DeltaSeconds);
		for (int32 Frame = 0; Frame < NumFrames; ++Frame)
		{
			World.Tick(DeltaSeconds);
			Contacts.Update(World.GetTime());
		}
		Contacts.Finish();
		if (!DemoFootfall::Measure(Contacts.GetFrames(), Creature.Feet, ReferenceFoot, SettleSeconds, SettleSeconds + MeasureSeconds, NumBins, OutPattern, OutError))
		{
			OutError = FString::Printf(TEXT("%s at %.0f cm/s: %s"), *Gait.Intent, Gait.Speed, *OutError);
			return false;
		}
		const int32 NumJumps = FDemoFootContacts::FindJumps(Contacts.GetFrames(), SettleSeconds, SettleSeconds + MeasureSeconds, Contacts.GetRules().MinJumpCm).Num();
		// Speed squared over gravity (in cm/s²) times hip height: 220 cm/s at a hip height of 50
		// cm gives 48400 / 49050, about 0.99.
		const double Froude = OutPattern.MeanSpeed * OutPattern.MeanSpeed / (981.0 * Creature.HipHeight);
		OutPattern.Detail = FString::Printf(TEXT("held at %.0f cm/s (Froude %.2f): %d strides of %.3f s, %.2f strides/s; worst slide while down %.2f cm; %d foot jumps"),
			OutPattern.MeanSpeed, Froude, OutPattern.NumStrides, OutPattern.StrideSeconds, 1.0 / OutPattern.StrideSeconds, Contacts.GetWorstSlide(),
			NumJumps);
		// Another gait than the intended one is still a success; only Detail tells of it.
		if (OutPattern.Gait != Gait.Intent)
		{
			OutPattern.Detail += FString::Printf(TEXT(" (meant as %s)"), *Gait.Intent);
		}
		return true;
	}
}
