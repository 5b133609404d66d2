#include "DemoFootContacts.h"

#include "CollisionQueryParams.h"
#include "DemoGaitCreature.h"
#include "Engine/HitResult.h"
#include "HostOnly/HostCollisionScene.h"

namespace
{
	/** How far above a foot the ground trace starts, and how far below it it ends, cm. */
	constexpr double TraceUpCm = 200.0;
	constexpr double TraceDownCm = 500.0;
}

FDemoContactRules FDemoContactRules::ForHipHeight(double HipHeight)
{
	FDemoContactRules Rules;
	// A hoof pushing off rises by up to about 2 % of the hip height before it lifts.
	Rules.MaxHeightCm = 0.5 + 0.02 * HipHeight;
	Rules.MaxSpeedCmPerSec = 5.0 + 0.15 * HipHeight;
	Rules.MinJumpCm = 0.05 * HipHeight;
	return Rules;
}

FDemoFootContacts::FDemoFootContacts(const FDemoGaitCreature& InCreature, const FHostCollisionScene& InScene, const FDemoContactRules& InRules)
	: Creature(InCreature)
	, Scene(InScene)
	, Rules(InRules)
{
	Touchdown.Init(FVector::ZeroVector, Creature.Feet.Num());
}

bool FDemoFootContacts::TraceGround(const FVector& At, double& OutGroundZ) const
{
	FHitResult Hit;
	const FCollisionQueryParams Params(FName(TEXT("DemoFootContact")));
	if (!Scene.LineTraceSingle(Hit, At + FVector(0.0, 0.0, TraceUpCm), At - FVector(0.0, 0.0, TraceDownCm), ECC_Visibility, Params,
			FCollisionResponseParams::DefaultResponseParam))
	{
		return false;
	}
	OutGroundZ = Hit.ImpactPoint.Z;
	return true;
}

void FDemoFootContacts::Update(double Time)
{
	FReading& Reading = Pending.AddDefaulted_GetRef();
	Reading.Frame.Time = Time;
	Reading.Frame.Speed = Creature.GetSpeed();
	Reading.Frame.Gait = Creature.GetGait();
	const int32 NumFeet = Creature.Feet.Num();
	Reading.Frame.bDown.Init(false, NumFeet);
	Reading.Heights.Init(TraceDownCm, NumFeet);
	Reading.Ground.Init(0.0, NumFeet);
	Reading.bOverGround.Init(false, NumFeet);
	for (int32 Foot = 0; Foot < NumFeet; ++Foot)
	{
		const FVector At = Creature.FootWorld(Foot);
		Reading.Frame.Feet.Add(At);
		double GroundZ = 0.0;
		if (TraceGround(At, GroundZ))
		{
			Reading.bOverGround[Foot] = true;
			Reading.Ground[Foot] = GroundZ;
			Reading.Heights[Foot] = At.Z - GroundZ;
		}
	}
	if (Pending.Num() == 2)
	{
		Judge(Pending[0], &Pending[1]);
		Pending.RemoveAt(0);
	}
}

void FDemoFootContacts::Finish()
{
	if (Pending.Num() > 0)
	{
		Judge(Pending.Last(), nullptr);
	}
	Pending.Reset();
}

void FDemoFootContacts::Judge(const FReading& Reading, const FReading* After)
{
	const FDemoContactFrame* Previous = Frames.Num() > 0 ? &Frames.Last() : nullptr;
	FDemoContactFrame Frame = Reading.Frame;
	for (int32 Foot = 0; Foot < Frame.Feet.Num(); ++Foot)
	{
		const FVector& At = Frame.Feet[Foot];
		// Still toward the frame before or the one after: not moving over the ground and not coming down
		// onto it (a hoof may rise a little as it pushes off before lifting).
		const auto IsStill = [this](const FVector& Earlier, const FVector& Later, double Seconds)
		{
			const double Most = Rules.MaxSpeedCmPerSec * Seconds;
			return Seconds > 0.0 && FVector::Dist2D(Earlier, Later) <= Most && Earlier.Z - Later.Z <= Most;
		};
		const bool bStill = (Previous != nullptr && IsStill(Previous->Feet[Foot], At, Frame.Time - Previous->Time))
			|| (After != nullptr && IsStill(At, After->Frame.Feet[Foot], After->Frame.Time - Frame.Time));
		const bool bAlone = Previous == nullptr && After == nullptr;
		const bool bDown = Reading.bOverGround[Foot] && Reading.Heights[Foot] <= Rules.MaxHeightCm && (bAlone || bStill);
		const bool bWasDown = Previous != nullptr && Previous->bDown[Foot];
		if (bDown && !bWasDown)
		{
			Touchdown[Foot] = At;
			Footprints.Add({ Foot, FVector(At.X, At.Y, Reading.Ground[Foot]), Frame.Time });
		}
		else if (bDown)
		{
			const double Slide = FVector::Dist2D(At, Touchdown[Foot]);
			Frame.Slide = FMath::Max(Frame.Slide, Slide);
			if (Slide > WorstSlide)
			{
				WorstSlide = Slide;
				WorstSlideTime = Frame.Time;
			}
		}
		if (Reading.bOverGround[Foot])
		{
			Frame.Depth = FMath::Max(Frame.Depth, -Reading.Heights[Foot]);
		}
		if (Reading.bOverGround[Foot] && -Reading.Heights[Foot] > Deepest)
		{
			Deepest = -Reading.Heights[Foot];
			DeepestTime = Frame.Time;
		}
		Frame.bDown[Foot] = bDown;
	}
	Frames.Add(MoveTemp(Frame));
}

FDemoFootMove FDemoFootContacts::FindFastestMove(const TArray<FDemoContactFrame>& Frames, double FromTime, double ToTime)
{
	FDemoFootMove Fastest;
	for (int32 Index = 1; Index < Frames.Num(); ++Index)
	{
		const FDemoContactFrame& Before = Frames[Index - 1];
		const FDemoContactFrame& Frame = Frames[Index];
		if (Before.Time < FromTime || Frame.Time > ToTime || Frame.Time <= Before.Time)
		{
			continue;
		}
		for (int32 Foot = 0; Foot < Frame.Feet.Num() && Foot < Before.Feet.Num(); ++Foot)
		{
			const double Distance = FVector::Dist(Frame.Feet[Foot], Before.Feet[Foot]);
			if (Distance > Fastest.Distance)
			{
				Fastest.Distance = Distance;
				Fastest.Speed = Distance / (Frame.Time - Before.Time);
				Fastest.Foot = Foot;
				Fastest.Time = Frame.Time;
			}
		}
	}
	return Fastest;
}

bool FDemoFootContacts::IsJump(const TArray<FDemoContactFrame>& Frames, int32 Index, int32 Foot, double MinDistance)
{
	const auto Move = [&Frames, Foot](int32 To)
	{
		return To >= 1 && To < Frames.Num() && Frames[To].Feet.IsValidIndex(Foot) && Frames[To - 1].Feet.IsValidIndex(Foot)
			? FVector::Dist2D(Frames[To].Feet[Foot], Frames[To - 1].Feet[Foot])
			: 0.0;
	};
	const double Distance = Move(Index);
	// Judged only with a move on either side of it.
	return Index >= 2 && Index + 1 < Frames.Num() && Distance > MinDistance && Distance > 3.0 * FMath::Max(Move(Index - 1), Move(Index + 1));
}

TArray<FDemoFootMove> FDemoFootContacts::FindJumps(const TArray<FDemoContactFrame>& Frames, double FromTime, double ToTime, double MinDistance)
{
	TArray<FDemoFootMove> Jumps;
	for (int32 Index = 1; Index < Frames.Num(); ++Index)
	{
		const FDemoContactFrame& Before = Frames[Index - 1];
		const FDemoContactFrame& Frame = Frames[Index];
		if (Before.Time < FromTime || Frame.Time > ToTime || Frame.Time <= Before.Time)
		{
			continue;
		}
		for (int32 Foot = 0; Foot < Frame.Feet.Num(); ++Foot)
		{
			if (IsJump(Frames, Index, Foot, MinDistance))
			{
				const double Distance = FVector::Dist2D(Frame.Feet[Foot], Before.Feet[Foot]);
				Jumps.Add({ Distance, Distance / (Frame.Time - Before.Time), Foot, Frame.Time });
			}
		}
	}
	return Jumps;
}
