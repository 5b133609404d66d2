#include "ScenarioRun.h"

#include "HostOnly/AnimationRunner.h"

namespace Scenario
{
	FHostComponentMotion StandRunStopTurn(const FTransform& Start)
	{
		FHostComponentMotion Motion;
		Motion.Start = Start;
		Motion.Stand(1.0).Run(1.5, 400.0).Stand(1.0).Run(2.0, 300.0, 90.0).Stand(1.0);
		return Motion;
	}

	void Play(const FCharacter& Character, const FHostComponentMotion& Motion, double FramesPerSecond, double Seconds,
		TFunctionRef<void(int32 Frame, double Time)> AfterFrame)
	{
		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		Runner.AddComponent(Character.Component, Motion);
		const int32 Frames = (int32)FMath::RoundToDouble(Seconds * FramesPerSecond);
		const float DeltaSeconds = (float)(1.0 / FramesPerSecond);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Runner.Tick(DeltaSeconds);
			AfterFrame(Frame, Runner.GetTime());
		}
	}
}
