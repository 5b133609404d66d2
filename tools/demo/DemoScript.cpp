#include "DemoScript.h"

namespace
{
	/** A brisk run and a jog, cm/s; the turn's rate makes a half turn in its 2.5 s, degrees per second. */
	constexpr double RunSpeed = 450.0;
	constexpr double TurnSpeed = 300.0;
	constexpr double TurnRateDeg = 72.0;
	/** Far beyond the node's default teleport distance (200 cm). */
	const FVector TeleportOffset(0.0, 500.0, 0.0);
}

FDemoScript FDemoScript::Make()
{
	FDemoScript Script;
	double Time = 0.0;
	auto AddPhase = [&Script, &Time](const TCHAR* Label, double Duration)
	{
		Script.Phases.Add({ Label, Time, Time + Duration });
		Time += Duration;
	};

	Script.Motion.Stand(3.0);
	AddPhase(TEXT("idle in wind"), 3.0);
	Script.Motion.Run(3.0, RunSpeed);
	AddPhase(TEXT("run"), 3.0);
	Script.Motion.Stand(2.0);
	AddPhase(TEXT("sudden stop"), 2.0);
	Script.Motion.Run(2.5, TurnSpeed, TurnRateDeg);
	AddPhase(TEXT("turn"), 2.5);
	// Settled first, so the jump shows the chains snapping rather than a swing dying out.
	Script.Motion.Stand(1.0);
	AddPhase(TEXT("settle"), 1.0);
	Script.Motion.Teleport(TeleportOffset);
	Script.Motion.Stand(1.5);
	AddPhase(TEXT("after teleport"), 1.5);
	return Script;
}

int32 FDemoScript::FindPhase(double Time) const
{
	for (int32 Index = 0; Index < Phases.Num(); ++Index)
	{
		if (Time < Phases[Index].EndSeconds)
		{
			return Index;
		}
	}
	return Phases.Num() - 1;
}
