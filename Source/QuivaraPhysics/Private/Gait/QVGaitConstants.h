// Named constants of the gait kernels and the node: bone names, angles, gravity and the smoothing rule.
#pragma once

#include "CoreMinimal.h"

namespace QVGait
{
	// The gait clocks were tuned with single-precision π; these are those float values widened to double.
	inline constexpr double Pi = 3.1415927410125732;
	inline constexpr double HalfPi = 1.5707963705062866;
	inline constexpr double TwoPi = 6.2831854820251465;

	// Reciprocal of TwoPi: turns an angle in radians into a fraction of a cycle.
	inline constexpr double InvTwoPi = 0.15915493866300567;

	inline constexpr double DegToRad = 0.017453292519943295;

	// Gravity, cm/s^2, and its reciprocal as used by the Froude number.
	inline constexpr double Gravity = 981.0;
	inline constexpr double InvGravity = 0.0010193679918450561;

	// Evaluation time steps are clamped to this, seconds: a hitch slows the motion instead of making it jump.
	inline constexpr double MaxStepTime = 0.05;

	// Rigs are rebuilt when the component scale departs from the built scale by more than this share.
	inline constexpr double RebuildScaleShare = 0.001;

	// Smallest component scale the rigs are built at (a zero-scaled mesh still gets a rig).
	inline constexpr double MinComponentScale = 0.001;

	// Bone names (compared as engine names, so letter case does not matter).
	inline constexpr const TCHAR* PelvisName = TEXT("pelvis");
	inline constexpr const TCHAR* HeadName = TEXT("head");
	inline constexpr const TCHAR* Spine01Name = TEXT("spine_01");
	inline constexpr const TCHAR* Spine02Name = TEXT("spine_02");
	inline constexpr const TCHAR* EarLeftName = TEXT("ear_01_l");
	inline constexpr const TCHAR* EarRightName = TEXT("ear_01_r");
	inline constexpr const TCHAR* AbdomenName = TEXT("abdomen_01");
	inline constexpr const TCHAR* HairPrefix = TEXT("hair_");
	inline constexpr const TCHAR* LimbPrefix = TEXT("leg_");

	// Four-legged legs: segment + "_" + leg word + "_" + side letter, segments root to tip, legs in leg order.
	inline constexpr int32 LegSegmentCount = 5;
	inline constexpr const TCHAR* LegSegmentNames[LegSegmentCount] = { TEXT("thigh_b"), TEXT("thigh"), TEXT("leg"), TEXT("foot"), TEXT("toes") };
	inline constexpr const TCHAR* LegWords[4][2] = {
		{ TEXT("fore"), TEXT("l") },
		{ TEXT("fore"), TEXT("r") },
		{ TEXT("hind"), TEXT("l") },
		{ TEXT("hind"), TEXT("r") },
	};

	// Optional four-legged chains, root end first.
	inline constexpr const TCHAR* NeckBoneNames[] = { TEXT("subneck_01"), TEXT("subneck_02"), TEXT("subneck_03"), TEXT("neck") };
	inline constexpr const TCHAR* TailBoneNames[] = { TEXT("tail_01"), TEXT("tail_02"), TEXT("tail_03"), TEXT("tail_04") };

	// Gait names shown in CurrentGait.
	inline constexpr const TCHAR* StandName = TEXT("stand");
	inline constexpr const TCHAR* RunName = TEXT("run");

	/** Share of the way to its target that a value followed at Rate (1/s) covers in Dt seconds. */
	inline double FollowShare(double Rate, double Dt)
	{
		return 1.0 - FMath::Exp(-Rate * Dt);
	}

	/**
	 * Below this magnitude (cm, rad, 1/s or a share) a smoothed value has settled on zero, far below anything visible.
	 * Values that decay toward zero are set to zero here: left alone they would end in subnormal numbers, which the
	 * floating-point unit handles many times slower, for as long as the animal keeps moving.
	 */
	inline constexpr double SettledMagnitude = 1e-30;

	/** Sets a decaying value that has fallen below SettledMagnitude to zero. */
	FORCEINLINE void SnapSettled(double& Value)
	{
		if (FMath::Abs(Value) < SettledMagnitude)
		{
			Value = 0.0;
		}
	}

	/**
	 * Idle motion is weighed by how much idle life shows. With none (a zero weight) a weighed term is a zero, which
	 * leaves any sum it joins that is not itself zero as it is (a finite term: the idle terms are sines and their
	 * sums): the term's sines need not be taken. Only next to a zero sum would the sign of the zero count.
	 */
	FORCEINLINE bool IdleTermVanishes(double Weight, double Sum)
	{
		return Weight == 0.0 && Sum != 0.0;
	}

	/** Value += (Target - Value) x Share, a value that settles on zero snapped to it. */
	FORCEINLINE void FollowByShare(double& Value, double Target, double Share)
	{
		Value += (Target - Value) * Share;
		SnapSettled(Value);
	}

	/** x += (target - x) * (1 - e^(-rate * dt)): exponential following that is independent of the frame rate. */
	inline void FollowAtRate(double& Value, double Target, double Rate, double Dt)
	{
		FollowByShare(Value, Target, FollowShare(Rate, Dt));
	}

	/**
	 * How far a foot's phase moves in one step: the stride clock's Advance plus the Pull toward the gait's offset,
	 * where the pull is taken only where it does no harm. A late foot catches up on the ground (it lifts early), an
	 * early foot waits in the air (a slower swing): a foot never hurries through the air, never stays on the ground
	 * beyond what the body's motion left it, and its phase never runs backward (one just down never wraps back to the
	 * end of its swing).
	 */
	FORCEINLINE double PulledAdvance(double Advance, double Pull, bool bOnGround)
	{
		return FMath::Max(Advance + ((Pull > 0.0) == bOnGround ? Pull : 0.0), 0.0);
	}

	/** The node's speed override as the evaluations use it: -1 (none, follow the owner) unless it is finite and not negative. */
	inline double UsableSpeedOverride(double SpeedOverride)
	{
		return FMath::IsFinite(SpeedOverride) && SpeedOverride >= 0.0 ? SpeedOverride : -1.0;
	}

	/**
	 * (3 - 2x) x², for x already in [0, 1]: the four-legged gait's own smoothstep. It multiplies in this order, which
	 * rounds differently from the engine's FMath::SmoothStep (x·x·(3 - 2x)); the many-legged gait uses the engine's.
	 */
	inline double Smoothstep(double X)
	{
		return (3.0 - 2.0 * X) * X * X;
	}
}
