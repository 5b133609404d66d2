// Playing a scripted motion on the host runner and looking at every frame.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/ComponentMotionScript.h"
#include "Templates/Function.h"
#include "ScenarioCharacter.h"

namespace Scenario
{
	/** Stand 1 s, run 1.5 s at 400 cm/s, stop dead for 1 s, jog a half turn in 2 s, stand 1 s: 6.5 s. */
	FHostComponentMotion StandRunStopTurn(const FTransform& Start = FTransform::Identity);

	/** Plays Motion on the character at FramesPerSecond for Seconds, calling AfterFrame(frame index, time) after every frame. */
	void Play(const FCharacter& Character, const FHostComponentMotion& Motion, double FramesPerSecond, double Seconds,
		TFunctionRef<void(int32 Frame, double Time)> AfterFrame);
}
