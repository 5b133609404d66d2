#include "HostOnly/AnimationRunner.h"

#include "Async/ParallelFor.h"
#include "Components/SkeletalMeshComponent.h"
#include "HAL/PlatformTime.h"

void FHostAnimationRunner::AddComponent(USkeletalMeshComponent* Component)
{
	if (Component)
	{
		FEntry& Entry = Entries.AddDefaulted_GetRef();
		Entry.Component = Component;
	}
}

void FHostAnimationRunner::AddComponent(USkeletalMeshComponent* Component, const FHostComponentMotion& Motion)
{
	if (Component)
	{
		FEntry& Entry = Entries.AddDefaulted_GetRef();
		Entry.Component = Component;
		Entry.bHasMotion = true;
		Entry.Motion = Motion;
		Component->SetWorldTransform(Motion.Evaluate(Time), false, nullptr, ETeleportType::TeleportPhysics);
	}
}

void FHostAnimationRunner::Reset()
{
	Entries.Reset();
	Time = 0.0;
	FrameCount = 0;
}

void FHostAnimationRunner::Tick(float DeltaSeconds)
{
	const double StartSeconds = FPlatformTime::Seconds();
	const double PreviousTime = Time;
	Time += (double)DeltaSeconds;
	++FrameCount;

	// Game thread: move, then pre-update, in a fixed order.
	for (FEntry& Entry : Entries)
	{
		if (Entry.bHasMotion)
		{
			// A scripted jump inside this frame is a teleport for the simulations that listen.
			const int32 PreviousSegment = Entry.Motion.FindSegment(PreviousTime);
			const int32 Segment = Entry.Motion.FindSegment(Time);
			bool bTeleported = false;
			for (int32 Index = PreviousSegment + 1; Index <= Segment && Index >= 0; ++Index)
			{
				const FHostMotionSegment& Crossed = Entry.Motion.Segments[Index];
				bTeleported |= !Crossed.TeleportOffset.IsZero() || Crossed.TeleportYawDeg != 0.0;
			}
			Entry.Component->SetWorldTransform(Entry.Motion.Evaluate(Time), false, nullptr, bTeleported ? ETeleportType::TeleportPhysics : ETeleportType::None);
		}
		Entry.Component->TickAnimation(DeltaSeconds, false);
	}

	const double WorkerStartSeconds = FPlatformTime::Seconds();
	// Workers: update and evaluation; each task touches one component only.
	auto Evaluate = [this](int32 Index)
	{
		Entries[Index].Component->ParallelAnimationEvaluation();
	};
	if (bUseWorkers)
	{
		ParallelFor(Entries.Num(), Evaluate);
	}
	else
	{
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			Evaluate(Index);
		}
	}

	const double WorkerEndSeconds = FPlatformTime::Seconds();
	WorkerPhaseSeconds += WorkerEndSeconds - WorkerStartSeconds;

	// Game thread: publish and draw, in order.
	for (FEntry& Entry : Entries)
	{
		Entry.Component->CompleteParallelAnimationEvaluation(true);
	}
	GameThreadSeconds += (WorkerStartSeconds - StartSeconds) + (FPlatformTime::Seconds() - WorkerEndSeconds);
}

void FHostAnimationRunner::Run(int32 NumFrames, float DeltaSeconds)
{
	for (int32 Frame = 0; Frame < NumFrames; ++Frame)
	{
		Tick(DeltaSeconds);
	}
}
