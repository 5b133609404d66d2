// Plays a keyboard script on a player's animal in a host world: presses and releases keys at set
// times, judges the feet every frame, logs the gait and speed, and writes viewport frames named by
// the gait in use.
#pragma once

#include "CoreMinimal.h"
#include "DemoGaitView.h"
#include "InputCoreTypes.h"

class FDemoFootContacts;
class FHostWorld;
struct FDemoGaitCreature;

/** Keys pressed and released at a time, with what the step is for. */
struct FDemoKeyStep
{
	double Time = 0.0;
	TArray<FKey> Press;
	TArray<FKey> Release;
	FString Note;
};

struct FDemoGaitRunOptions
{
	/** Frames go to OutDir as <Prefix>_<frame>_<gait>.png; Title starts every caption. */
	FString OutDir;
	FString Prefix;
	FString Title;
	double Duration = 10.0;
	float DeltaSeconds = 1.0f / 60.0f;
	/** A frame is written every this many frames (and on the last one). */
	int32 ImageEveryFrames = 10;
	/** A frame goes into the run's animated film every this many frames. */
	int32 FilmEveryFrames = 3;
	/** The timeline has a line at every change of gait and at least this often, seconds. */
	double TimelineEverySeconds = 0.5;
	FDemoGaitViewOptions View;
};

struct FDemoGaitRunResult
{
	int32 Frames = 0;
	int32 Images = 0;
	/** Images written per gait, in the order the gaits first appeared. */
	TArray<TPair<FString, int32>> ImagesPerGait;
	/** The gaits in the order the node went through them. */
	TArray<FString> GaitSequence;
	TArray<FString> Timeline;
	double TopSpeed = 0.0;
	/** Wall time of one frame of the world (movement, the gait node, the ground traces), ms. */
	double MillisecondsPerFrame = 0.0;
	/** The run's animated film (WebP) and the contact sheet of its stills, and the frames in the film. */
	FString FilmPath;
	FString SheetPath;
	int32 FilmFrames = 0;
};

namespace DemoGaitRun
{
	/** False, with OutError set, when a frame cannot be written. */
	bool Play(FHostWorld& World, FDemoGaitCreature& Creature, FDemoFootContacts& Contacts, const TArray<FDemoKeyStep>& Steps, const FDemoGaitRunOptions& Options,
		FDemoGaitRunResult& OutResult, FString& OutError);
}
