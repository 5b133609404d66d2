// How far a body capsule reaches: a box around its axis, grown by the largest allowed distance any chain point may keep
// from it. A point or an edge outside the box cannot lie inside the capsule's allowed distance, so the collision passes
// skip that capsule for it; the test never skips a capsule that would have moved the point, so results do not change.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleShape.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/** World-space box of one capsule's reach for the current axes (Min and Max; the valid flag is not read). */
	using FCapsuleReach = FBox;

	/** One box per runtime capsule; held on the stack for the common capsule counts. */
	using FCapsuleReachList = TArray<FCapsuleReach, TInlineAllocator<32>>;

	/**
	 * Upper bound of the allowed distance of any point from a capsule, cm after world scale, with headroom for rounding:
	 * the largest radius along the axis (plain or profiled) plus the largest margin of any chain (hair, cloth, cape).
	 * Infinite when any input is not finite, so that such a capsule is never skipped.
	 */
	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale);

	/** The chains whose margins a reach covers: hair, cloth other than capes, capes. */
	enum class EReachKind : uint8
	{
		Hair,
		Cloth,
		Cape,
	};
	inline constexpr int32 NumReachKinds = 3;

	/** As above for the points of one kind of chain only, which see only their own radius and margin. */
	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		EReachKind Kind);

	/** True when Value is a number below LargestBoundedCm in size (infinity and not-a-number are not). */
	FORCEINLINE bool IsBoundedCm(float Value)
	{
		// Two compares rather than one of the magnitude: the same answer without the negation.
		return (Value > -LargestBoundedCm) & (Value < LargestBoundedCm);
	}

	/** As above for a coordinate. */
	FORCEINLINE bool IsBoundedCm(double Value)
	{
		const double Largest = LargestBoundedCm;
		return (Value > -Largest) & (Value < Largest);
	}

	/** True when every coordinate of V is a number below LargestBoundedCm in size. */
	FORCEINLINE bool IsBoundedCm(const FVector& V)
	{
		// All three tested, without branches.
		const bool bX = IsBoundedCm(V.X);
		const bool bY = IsBoundedCm(V.Y);
		const bool bZ = IsBoundedCm(V.Z);
		return bX & bY & bZ;
	}

	/** Which of the settings CapsuleAllowedBounds reads are bounded (IsBoundedCm), checked once for the capsules of a pass. */
	struct FBoundedSettings
	{
		FORCEINLINE FBoundedSettings(const FMarginSettings& InMargins, float InWorldScale)
			: Margins(InMargins)
			, WorldScale(InWorldScale)
			, bWorldScale(IsBoundedCm(InWorldScale))
			, bHairMargin(IsBoundedCm(InMargins.MarginCm))
			, bClothMargin(IsBoundedCm(InMargins.ClothMarginCm))
			, bRadiusScale(IsBoundedCm(InMargins.CapsuleRadiusScale))
		{
		}

		const FMarginSettings& Margins;
		float WorldScale;
		bool bWorldScale;
		bool bHairMargin;
		bool bClothMargin;
		bool bRadiusScale;
	};

	/**
	 * The largest allowed distance of any point of each kind of chain from the capsule (indexed by EReachKind), cm after
	 * world scale, before any headroom: the largest radius along the axis (the plain radius for hair) plus the kind's
	 * margin, times the world scale, computed as the point tests compute theirs; TNumericLimits<float>::Max() for a kind
	 * whose inputs are not all bounded. Also the margin each kind keeps from the capsule (CollisionMargin). Inline: the
	 * collision passes build their capsule tables every step. Without bCape the cape kind's bound and margin are left
	 * unbounded and zero, for a table no cape chain reads.
	 */
	FORCEINLINE void CapsuleAllowedBounds(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FBoundedSettings& Settings,
		float OutBounds[NumReachKinds], float OutMargins[NumReachKinds], bool bCape = true)
	{
		const FMarginSettings& Margins = Settings.Margins;
		const float WorldScale = Settings.WorldScale;
		const bool bBounded = IsBoundedCm(Radius) & Settings.bWorldScale;
		// Cloth sees the profile (hair never does) and keeps at least the cloth margin: both bounded for a cloth kind.
		bool bProfileBounded = Settings.bClothMargin & Settings.bRadiusScale;
		float LargestRadius = Radius;
		const int32 NumProfile = Profile.Num();
		const float* ProfileData = Profile.GetData();
		for (int32 Index = 0; Index < NumProfile; ++Index)
		{
			const float Value = ProfileData[Index];
			bProfileBounded = bProfileBounded & IsBoundedCm(Value);
			LargestRadius = FMath::Max(LargestRadius, Value);
		}
		const float HairMargin = Margins.MarginCm;
		// Cloth other than capes keeps the plain cloth margin (CollisionMargin).
		const float ClothMargin = Margins.ClothMarginCm;
		const float CapeMargin = bCape ? CollisionMargin(false, Margins, Radius, bFixedRadius, NumProfile, true) : 0.0f;
		OutMargins[0] = HairMargin;
		OutMargins[1] = ClothMargin;
		OutMargins[2] = CapeMargin;
		const float Unbounded = TNumericLimits<float>::Max();
		OutBounds[0] = (bBounded & Settings.bHairMargin) ? (Radius + HairMargin) * WorldScale : Unbounded;
		OutBounds[1] = (bBounded & bProfileBounded) ? (LargestRadius + ClothMargin) * WorldScale : Unbounded;
		OutBounds[2] = (bCape & bBounded & bProfileBounded & IsBoundedCm(CapeMargin)) ? (LargestRadius + CapeMargin) * WorldScale : Unbounded;
	}

	/** As above with the settings checked for this capsule alone. */
	FORCEINLINE void CapsuleAllowedBounds(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		float OutBounds[NumReachKinds], float OutMargins[NumReachKinds])
	{
		CapsuleAllowedBounds(Radius, Profile, bFixedRadius, FBoundedSettings(Margins, WorldScale), OutBounds, OutMargins);
	}

	/**
	 * The reach distance for every kind of chain at once (indexed by EReachKind), and the margin each kind keeps from the
	 * capsule (CollisionMargin): the allowed bounds with headroom for the rounding of the distances and of the profile's
	 * interpolation, enough for points and edges of any bounded size.
	 */
	FORCEINLINE void CapsuleReachDistances(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		float OutDistances[NumReachKinds], float OutMargins[NumReachKinds])
	{
		CapsuleAllowedBounds(Radius, Profile, bFixedRadius, Margins, WorldScale, OutDistances, OutMargins);
		for (int32 Kind = 0; Kind < NumReachKinds; ++Kind)
		{
			const float Allowed = OutDistances[Kind];
			if (Allowed != TNumericLimits<float>::Max())
			{
				OutDistances[Kind] = Allowed + 1.0f + 1.0e-3f * FMath::Abs(Allowed);
			}
		}
	}

	/** As above without the margins. */
	inline void CapsuleReachDistances(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		float OutDistances[NumReachKinds])
	{
		float KindMargins[NumReachKinds];
		CapsuleReachDistances(Radius, Profile, bFixedRadius, Margins, WorldScale, OutDistances, KindMargins);
	}

	/** The reach kind of a chain's points. */
	inline EReachKind ReachKindOf(bool bHair, bool bIsCape)
	{
		return bHair ? EReachKind::Hair : (bIsCape ? EReachKind::Cape : EReachKind::Cloth);
	}

	/** The box of a capsule axis A..B grown by Distance on every side. */
	FCapsuleReach MakeCapsuleReach(const FVector& AxisA, const FVector& AxisB, float Distance);

	/** Reach boxes of every runtime capsule of a view for its current axes and settings. */
	void BuildCapsuleReach(const FCapsuleView& View, FCapsuleReachList& OutReach);

	/**
	 * True when P lies outside the box Min..Max; a point that is not a number is never outside. Bitwise on purpose: six
	 * compares without branches are cheaper than six hard-to-predict ones.
	 */
	FORCEINLINE bool IsBeyondReach(const FVector& Min, const FVector& Max, const FVector& P)
	{
		return (P.X < Min.X) | (P.X > Max.X) | (P.Y < Min.Y) | (P.Y > Max.Y) | (P.Z < Min.Z) | (P.Z > Max.Z);
	}

	/** As above for one capsule's reach box. */
	FORCEINLINE bool IsBeyondReach(const FCapsuleReach& Reach, const FVector& P)
	{
		return IsBeyondReach(Reach.Min, Reach.Max, P);
	}

	/** True when every coordinate of P is finite and below LargestBoundedCm in size. */
	inline bool IsSegmentPointBounded(const FVector& P)
	{
		const double Largest = LargestBoundedCm;
		return FMath::Abs(P.X) < Largest && FMath::Abs(P.Y) < Largest && FMath::Abs(P.Z) < Largest;
	}

	/**
	 * True when the whole segment P0..P1 lies outside the box on one side. A segment with an end that is not a number, is
	 * infinite or is huge never does: its distance to an axis may come out as not a number, which the edge push acts on.
	 */
	inline bool IsBeyondReach(const FCapsuleReach& Reach, const FVector& P0, const FVector& P1)
	{
		if (!IsSegmentPointBounded(P0) || !IsSegmentPointBounded(P1))
		{
			return false;
		}
		return (P0.X < Reach.Min.X && P1.X < Reach.Min.X) || (P0.X > Reach.Max.X && P1.X > Reach.Max.X)
			|| (P0.Y < Reach.Min.Y && P1.Y < Reach.Min.Y) || (P0.Y > Reach.Max.Y && P1.Y > Reach.Max.Y)
			|| (P0.Z < Reach.Min.Z && P1.Z < Reach.Min.Z) || (P0.Z > Reach.Max.Z && P1.Z > Reach.Max.Z);
	}
}
