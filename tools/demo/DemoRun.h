// The demo's frame loop: plays the script on the host runner, writes viewport frames and measures
// what the chains do in each phase.
#pragma once

#include "CoreMinimal.h"
#include "Math/NumericLimits.h"

struct FDemoCharacter;
struct FDemoScript;

struct FDemoRunOptions
{
	FString OutDir;
	double FrameRate = 60.0;
	/** A viewport frame is written every this many frames (and on the last one). */
	int32 ImageEveryFrames = 10;
	/** A frame goes into the run's animated film every this many frames. */
	int32 FilmEveryFrames = 3;
	int32 PanelWidth = 560;
	int32 PanelHeight = 520;
};

/** What the chains did during one phase. Offsets are tip distances from the reference pose, component space, cm. */
struct FDemoPhaseStats
{
	FString Label;
	int32 Frames = 0;
	double MeanHairTipOffset = 0.0;
	double MaxHairTipOffset = 0.0;
	double MeanClothTipOffset = 0.0;
	double MaxClothTipOffset = 0.0;
	/** Mean world-space displacement of the cloth tips from where the reference pose would put them (wind, trailing). */
	FVector MeanClothTipShiftWorld = FVector::ZeroVector;
	/** Largest relative change of a segment's length, |length / reference length - 1|, on hair and jiggle chains and on cloth chains. */
	double MaxRigidStretch = 0.0;
	double MaxClothStretch = 0.0;
	/** Deepest a hair or cloth joint went inside the distance it keeps from a capsule, cm (negative: all clear), and where. */
	double DeepestInCapsule = -TNumericLimits<double>::Max();
	FString DeepestWhere;
};

struct FDemoRunResult
{
	int32 Frames = 0;
	int32 Images = 0;
	/** Wall time of one whole frame of the runner (body animation, physics, pose), ms. */
	double MillisecondsPerFrame = 0.0;
	TArray<FDemoPhaseStats> Phases;
	/** Largest change of a chain tip in component space across the frame of the teleport, cm (small: the chains snap). */
	double TeleportTipChange = 0.0;
	int32 NumChains = 0;
	FString ChainSummary;
	/** The animated film (WebP), the contact sheet of the stills, and the frames in the film. */
	FString FilmPath;
	FString SheetPath;
	int32 FilmFrames = 0;
};

/** Plays the script; false with OutError set when a frame cannot be written. */
bool RunDemo(FDemoCharacter& Character, const FDemoScript& Script, const FDemoRunOptions& Options, FDemoRunResult& OutResult, FString& OutError);
