// Which feet are on the ground, judged from the poses the gait node produced: a foot is down in a frame
// when its ground point is close above the ground under it (traced against the world's collision
// geometry) and it holds still toward the frame before or the frame after: it neither moves over the
// ground nor comes down (so the frame a foot lands in and the frame it leaves from both count, and a
// hoof rising a little as it pushes off is still down). A frame is judged once the next one is known. Keeps the
// timeline for footfall diagrams, the touchdown points for drawing footprints, and how well feet that
// are down hold still.
#pragma once

#include "CoreMinimal.h"

class FHostCollisionScene;
struct FDemoGaitCreature;

struct FDemoContactRules
{
	/** Highest a foot's ground point may be above the ground and still count as down, cm. */
	double MaxHeightCm = 5.0;
	/** Fastest it may move over the ground or down toward it and still count as down, cm/s. */
	double MaxSpeedCmPerSec = 20.0;
	/** Shortest move from one frame to the next that counts as a jump (see FindJumps), cm. */
	double MinJumpCm = 7.0;

	/** Rules scaled to a rig's hip height. */
	static FDemoContactRules ForHipHeight(double HipHeight);
};

/** One judged frame: when it ended, how the character moved and which feet were down. */
struct FDemoContactFrame
{
	double Time = 0.0;
	double Speed = 0.0;
	FString Gait;
	TArray<bool> bDown;
	/** World position of each foot's ground point. */
	TArray<FVector> Feet;
	/** Farthest a foot that is down has moved over the ground since it touched down, cm (0 when none is down). */
	double Slide = 0.0;
	/** Deepest a foot's ground point lies below the ground, cm (0 or less when none does). */
	double Depth = 0.0;
};

/** One foot's move from a frame to the next: how far (cm), how fast (cm/s), which foot and when the move ended. */
struct FDemoFootMove
{
	double Distance = 0.0;
	double Speed = 0.0;
	int32 Foot = 0;
	double Time = 0.0;
};

struct FDemoFootprint
{
	int32 Foot = 0;
	FVector Location = FVector::ZeroVector;
	double Time = 0.0;
};

class FDemoFootContacts
{
public:
	FDemoFootContacts(const FDemoGaitCreature& InCreature, const FHostCollisionScene& InScene, const FDemoContactRules& InRules);

	/** Reads the feet after a frame that ended at Time, and judges the frame before it. */
	void Update(double Time);
	/** Judges the last frame read (there is no frame after it: only the one before counts). */
	void Finish();

	const FDemoContactRules& GetRules() const { return Rules; }
	/** The judged frames, oldest first. */
	const TArray<FDemoContactFrame>& GetFrames() const { return Frames; }
	const TArray<FDemoFootprint>& GetFootprints() const { return Footprints; }

	/** Farthest a foot moved over the ground between touching down and lifting off, cm, with the time it happened. */
	double GetWorstSlide() const { return WorstSlide; }
	double GetWorstSlideTime() const { return WorstSlideTime; }
	/** Deepest a foot's ground point went below the ground, cm (0 when none did). */
	double GetDeepest() const { return Deepest; }
	double GetDeepestTime() const { return DeepestTime; }

	/** The farthest a foot moved from one frame to the next between two times. */
	static FDemoFootMove FindFastestMove(const TArray<FDemoContactFrame>& Frames, double FromTime, double ToTime);

	/**
	 * Jumps of feet between two times: moves over the ground (along it, not up or down) from one frame to
	 * the next longer than MinDistance and more than three times as long as the same foot's moves into
	 * the frame before and out of the frame after. A foot that moves smoothly, however fast, makes none.
	 */
	static TArray<FDemoFootMove> FindJumps(const TArray<FDemoContactFrame>& Frames, double FromTime, double ToTime, double MinDistance);

	/** Whether the move of a foot into Frames[Index] is such a jump (false without a frame on either side of the move). */
	static bool IsJump(const TArray<FDemoContactFrame>& Frames, int32 Index, int32 Foot, double MinDistance);

	/** Ground height under a world point (the highest surface below a point 200 cm above it); false over no ground. */
	bool TraceGround(const FVector& At, double& OutGroundZ) const;

private:
	/** A frame read but not judged yet. */
	struct FReading
	{
		FDemoContactFrame Frame;
		TArray<double> Heights;
		TArray<double> Ground;
		TArray<bool> bOverGround;
	};

	/** Judges a reading against the judged frame before it and the reading after it (null at the end). */
	void Judge(const FReading& Reading, const FReading* After);

	const FDemoGaitCreature& Creature;
	const FHostCollisionScene& Scene;
	FDemoContactRules Rules;
	/** The frames read and not judged yet: at most one once Update returns. */
	TArray<FReading> Pending;
	TArray<FVector> Touchdown;
	TArray<FDemoContactFrame> Frames;
	TArray<FDemoFootprint> Footprints;
	double WorstSlide = 0.0;
	double WorstSlideTime = 0.0;
	double Deepest = 0.0;
	double DeepestTime = 0.0;
};
