// Host content: the Mannequin skeleton (the UE5 Mannequin bone names: root, pelvis, spine_01..05,
// neck_01/02, head, clavicles, arms, hands with thumb and four fingers, thighs, calves, feet and
// balls) and its procedurally made locomotion cycles. Lengths in cm, X forward, Y right (left side
// at -Y), Z up, standing on the ground at the origin. Bone frames point their X axis along the bone.
#pragma once

#include "CoreMinimal.h"
#include "ReferenceSkeleton.h"

class UAnimSequence;
class UObject;
class USkeleton;

namespace HostContent
{
	/** Overall size of the Mannequin against a 180 cm figure: pelvis at 97 × scale. */
	constexpr double MannequinScale = 0.94;

	/** Fills OutRefSkeleton with the Mannequin's 64 bones and reference pose. */
	HOSTCONTENT_API void BuildMannequinReferenceSkeleton(FReferenceSkeleton& OutRefSkeleton);

	/** One looping locomotion cycle, in place (the character's movement carries it forward). */
	struct FLocomotionCycle
	{
		/** Seconds of one cycle (a left and a right step), a whole number of frames at 30 per second. */
		double PeriodSeconds = 1.0;
		/** Part of the cycle a foot is on the ground, 0..1 (above 0.5 both feet touch at times; below, both leave). */
		double StanceFraction = 0.6;
		/** How far a planted foot travels back from its heel strike to its lift-off, halved, cm. */
		double HalfStrideCm = 0.0;
		/** Peak height of a swinging foot above its planted height, cm. */
		double FootLiftCm = 0.0;
		/** How far the pelvis sits below its reference height on average, cm. */
		double PelvisDropCm = 0.0;
		/** Rise and fall of the pelvis twice per cycle, cm: highest at mid-stance when positive, lowest when negative. */
		double PelvisBobCm = 0.0;
		/** Peak swing of the upper arms about the across axis, degrees. */
		double ArmSwingDeg = 0.0;
		/** Peak bend of the chest (spine_03) forward and back once per cycle, degrees. */
		double ChestBendDeg = 0.0;

		/** Planted feet travel back at this speed: the speed the cycle is made for, cm/s. */
		double GetGroundSpeed() const { return StanceFraction > 0.0 && PeriodSeconds > 0.0 ? 2.0 * HalfStrideCm / (StanceFraction * PeriodSeconds) : 0.0; }
	};

	/** Standing: breathing chest, a slight bob of the pelvis, feet planted. */
	HOSTCONTENT_API FLocomotionCycle IdleCycle();
	/** Walking: 0.62 of the cycle on each foot, heel strike to lift-off, 1.1 s per cycle. */
	HOSTCONTENT_API FLocomotionCycle WalkCycle();
	/** Running: 0.38 of the cycle on each foot, so both feet leave the ground twice per cycle, 0.7 s per cycle. */
	HOSTCONTENT_API FLocomotionCycle RunCycle();

	/** Frames per second of the made sequences. */
	constexpr double LocomotionFrameRate = 30.0;

	/**
	 * Where the cycle puts the left foot's ankle (foot_l), component space, at a phase in cycles
	 * (0 = left heel strike); the right foot runs half a cycle later. RestAnkle: the ankle in the
	 * reference pose.
	 */
	HOSTCONTENT_API FVector AnkleTarget(const FLocomotionCycle& Cycle, const FVector& RestAnkle, double Phase);

	/**
	 * A sequence of the cycle on Skeleton (whose reference skeleton is RefSkeleton), one track per
	 * bone, keys at LocomotionFrameRate with the last key equal to the first. The legs are posed by a
	 * two-bone solve onto the ankle targets with the knees bending forward, feet kept level.
	 */
	HOSTCONTENT_API UAnimSequence* MakeLocomotionSequence(USkeleton* Skeleton, const FReferenceSkeleton& RefSkeleton, const FLocomotionCycle& Cycle, UObject* Outer, FName Name);
}
