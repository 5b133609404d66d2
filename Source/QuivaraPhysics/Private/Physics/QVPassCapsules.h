// A collision pass's table of the capsules (axis, reach boxes per kind of chain, margins) and the candidate capsules
// of regions of points: what lets the passes skip capsules that provably cannot reach a point.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVCapsuleShape.h"
#include "Physics/QVPhysicsConstants.h"
#include "Math/VectorRegister.h"

namespace QVPhysics
{
	/**
	 * One capsule as a culled collision pass reads it: the axis ready for the point tests (the same values the plain tests
	 * compute from AxisA and AxisB), the reach box, and the margins that do not change during the pass. Plain data with
	 * nothing set in advance, so the tables BuildPassCapsules fills are sized without a pass over their entries: it sets
	 * every field, except that for a pass with no cape chain (bCapeReaches false) the cape kind's ReachMin, ReachMax and
	 * LineReach are left unset (and CapeMargin is zero). Only the points of cape chains read the cape kind.
	 */
	struct FPassCapsule
	{
		FVector AxisA;
		// AxisB - AxisA, and its squared length floored as AxisParameter floors it.
		FVector Axis;
		double AxisLengthSquared;
		// The reach box for the points of each kind of chain (EReachKind).
		FVector ReachMin[NumReachKinds];
		FVector ReachMax[NumReachKinds];
		// The axis's squared length as computed, not floored, and per kind of chain that times the squared reach distance,
		// grown for rounding (infinite for an unbounded reach or an axis too short or too long to have a usable direction):
		// see IsBeyondLineReach.
		double AxisSizeSquared;
		double LineReach[NumReachKinds];
		const TArray<float>* Profile;
		float Radius;
		// CollisionMargin for cloth chains, plain and cape.
		float ClothMargin;
		float CapeMargin;
		// The profile has two values or more, so cloth sees it instead of the plain radius.
		bool bProfiled;
		bool bCollidesHair;
		bool bCollidesCloth;
	};

	/**
	 * True when the point at W from the capsule's AxisA, whose dot product with the axis is Dot (both as the plain tests
	 * compute them), lies further than the reach distance of the kind K from the axis's infinite line: then it lies
	 * further still from the axis segment, so no allowed distance reaches it. Tested without a division or a root:
	 * |W|^2 |Axis|^2 - Dot^2 = |Axis|^2 (distance to the line)^2, with room for its rounding. Anything not a number, and
	 * any overflow, compares false: such a point is never beyond.
	 */
	FORCEINLINE bool IsBeyondLineReach(const FPassCapsule& Capsule, int32 K, const FVector& W, double Dot)
	{
		const double WSquared = W.SizeSquared();
		const double Scaled = WSquared * Capsule.AxisSizeSquared;
		return Scaled - Dot * Dot > Capsule.LineReach[K] + Scaled * 1.0e-12;
	}

	/**
	 * The closest point Q of a capsule's axis to P, its parameter T and the distance, as the plain tests compute them;
	 * false, with nothing set, when P lies beyond the reach of kind K from the axis's line.
	 */
	FORCEINLINE bool ClosestOnPassAxis(const FPassCapsule& Capsule, int32 K, const FVector& P, float& OutT, FVector& OutQ, float& OutDistance)
	{
		const FVector FromA = P - Capsule.AxisA;
		const double Dot = FVector::DotProduct(FromA, Capsule.Axis);
		if (IsBeyondLineReach(Capsule, K, FromA, Dot))
		{
			return false;
		}
		const double Along = Dot / Capsule.AxisLengthSquared;
		OutT = static_cast<float>(FMath::Clamp(Along, 0.0, 1.0));
		OutQ = Capsule.AxisA + Capsule.Axis * OutT;
		OutDistance = static_cast<float>((P - OutQ).Size());
		return true;
	}

	/** Capsules 0..63 have a bit in a region's candidate mask; capsules from 64 on are always tested one by one. */
	inline constexpr int32 MaskedCapsules = 64;

	/** A box's corners as the nearest floats, each coordinate in all four lanes, for testing four float boxes at once. */
	struct FFloatBox
	{
		VectorRegister4Float MinX, MinY, MinZ;
		VectorRegister4Float MaxX, MaxY, MaxZ;

		/** The box whose corners are in the lanes X, Y, Z (the last lane not read) of Low and High. */
		FORCEINLINE FFloatBox(const VectorRegister4Double& Low, const VectorRegister4Double& High)
		{
			alignas(16) float Min[4];
			alignas(16) float Max[4];
			VectorStoreAligned(MakeVectorRegisterFloatFromDouble(Low), Min);
			VectorStoreAligned(MakeVectorRegisterFloatFromDouble(High), Max);
			MinX = VectorLoadFloat1(&Min[0]);
			MinY = VectorLoadFloat1(&Min[1]);
			MinZ = VectorLoadFloat1(&Min[2]);
			MaxX = VectorLoadFloat1(&Max[0]);
			MaxY = VectorLoadFloat1(&Max[1]);
			MaxZ = VectorLoadFloat1(&Max[2]);
		}
	};

	/**
	 * The reach boxes of the masked capsules of a pass table for one kind of chain, laid out for testing four capsules at
	 * once in float lanes: per block of four capsules the minimum X, Y, Z and the maximum X, Y, Z, one capsule to a lane,
	 * in capsule order, each the nearest float to the box's coordinate. Lanes past the last capsule hold a box that meets
	 * no box of numbers.
	 *
	 * The lookups only ever find too many capsules, never too few: the nearest float never decreases as its double
	 * grows, so where the floats of a table coordinate t and a box coordinate q have F(t) > F(q), t > q too (a coordinate
	 * beyond the floats becomes an infinity of its sign, one not a number stays one).
	 */
	class FPassReachLanes
	{
	public:
		static constexpr int32 BlockSize = 4;
		static constexpr int32 FloatsPerBlock = 6 * BlockSize;

		/** Room for NumMasked capsules (at most MaskedCapsules), each to be set; the lanes past them meet nothing. */
		void Reset(int32 NumMasked)
		{
			NumBlocks = (NumMasked + BlockSize - 1) / BlockSize;
			Lanes.SetNumUninitialized(NumBlocks * FloatsPerBlock);
			const double Huge = TNumericLimits<double>::Max();
			for (int32 Lane = NumMasked; Lane < NumBlocks * BlockSize; ++Lane)
			{
				Set(Lane, FVector(Huge, Huge, Huge), FVector(-Huge, -Huge, -Huge));
			}
		}

		/** Where the lane of a masked capsule starts in every table of this size. */
		static FORCEINLINE int32 LaneOf(int32 CapsuleIndex)
		{
			// Capsule indices are never negative.
			const uint32 Index = static_cast<uint32>(CapsuleIndex);
			return static_cast<int32>((Index / BlockSize) * FloatsPerBlock + Index % BlockSize);
		}

		/** The reach box of a masked capsule. */
		FORCEINLINE void Set(int32 CapsuleIndex, const FVector& Min, const FVector& Max) { SetLane(LaneOf(CapsuleIndex), Min, Max); }

		/** As above for the capsule whose lane starts at Lane (LaneOf). */
		FORCEINLINE void SetLane(int32 Lane, const FVector& Min, const FVector& Max) { SetLane(Lanes.GetData(), Lane, Min, Max); }

		/** The table's floats, for setting many lanes (SetLane) with one look-up of the table. */
		FORCEINLINE float* LaneData() { return Lanes.GetData(); }

		/** As SetLane in the table whose floats are Data (LaneData). */
		static FORCEINLINE void SetLane(float* Data, int32 Lane, const FVector& Min, const FVector& Max)
		{
			float* Block = Data + Lane;
			Block[0 * BlockSize] = static_cast<float>(Min.X);
			Block[1 * BlockSize] = static_cast<float>(Min.Y);
			Block[2 * BlockSize] = static_cast<float>(Min.Z);
			Block[3 * BlockSize] = static_cast<float>(Max.X);
			Block[4 * BlockSize] = static_cast<float>(Max.Y);
			Block[5 * BlockSize] = static_cast<float>(Max.Z);
		}

		/**
		 * The bits of the capsules whose reach box meets the box Min..Max (every capsule whose box meets it as the point tests
		 * see it, and maybe a few within a float's rounding of it); a box that is not a number meets every one. The bits of
		 * lanes past the last capsule may be set too.
		 */
		FORCEINLINE uint64 Meeting(const FVector& Min, const FVector& Max) const
		{
			return Meeting(MakeVectorRegisterDouble(Min.X, Min.Y, Min.Z, Min.Z), MakeVectorRegisterDouble(Max.X, Max.Y, Max.Z, Max.Z));
		}

		/** As above for the box whose corners are in the lanes X, Y, Z (the last lane not read) of Low and High. */
		FORCEINLINE uint64 Meeting(const VectorRegister4Double& Low, const VectorRegister4Double& High) const
		{
			const FFloatBox Box(Low, High);
			const float* Block = Lanes.GetData();
			uint64 Mask = 0;
			for (int32 BlockIndex = 0; BlockIndex < NumBlocks; ++BlockIndex, Block += FloatsPerBlock)
			{
				VectorRegister4Float Apart = VectorCompareGT(VectorLoad(Block + 0 * BlockSize), Box.MaxX);
				Apart = VectorBitwiseOr(Apart, VectorCompareGT(VectorLoad(Block + 1 * BlockSize), Box.MaxY));
				Apart = VectorBitwiseOr(Apart, VectorCompareGT(VectorLoad(Block + 2 * BlockSize), Box.MaxZ));
				Apart = VectorBitwiseOr(Apart, VectorCompareLT(VectorLoad(Block + 3 * BlockSize), Box.MinX));
				Apart = VectorBitwiseOr(Apart, VectorCompareLT(VectorLoad(Block + 4 * BlockSize), Box.MinY));
				Apart = VectorBitwiseOr(Apart, VectorCompareLT(VectorLoad(Block + 5 * BlockSize), Box.MinZ));
				Mask |= static_cast<uint64>(~VectorMaskBits(Apart) & 0xF) << (BlockIndex * BlockSize);
			}
			return Mask;
		}

		/**
		 * As Meeting for a box every coordinate of which is a number: the same bits, each capsule's box tested as lying
		 * within reach of the box on every side rather than beyond it on one (the two agree where no value is not a
		 * number, and the table holds none).
		 */
		FORCEINLINE uint64 MeetingBounded(const VectorRegister4Double& Low, const VectorRegister4Double& High) const
		{
			const FFloatBox Box(Low, High);
			const float* Block = Lanes.GetData();
			uint64 Mask = 0;
			for (int32 BlockIndex = 0; BlockIndex < NumBlocks; ++BlockIndex, Block += FloatsPerBlock)
			{
				// Starting at or below the box's maximum on every coordinate, and not ending below its minimum on any.
				VectorRegister4Float Starts = VectorCompareLE(VectorLoad(Block + 0 * BlockSize), Box.MaxX);
				Starts = VectorBitwiseAnd(Starts, VectorCompareLE(VectorLoad(Block + 1 * BlockSize), Box.MaxY));
				Starts = VectorBitwiseAnd(Starts, VectorCompareLE(VectorLoad(Block + 2 * BlockSize), Box.MaxZ));
				VectorRegister4Float EndsBelow = VectorCompareLT(VectorLoad(Block + 3 * BlockSize), Box.MinX);
				EndsBelow = VectorBitwiseOr(EndsBelow, VectorCompareLT(VectorLoad(Block + 4 * BlockSize), Box.MinY));
				EndsBelow = VectorBitwiseOr(EndsBelow, VectorCompareLT(VectorLoad(Block + 5 * BlockSize), Box.MinZ));
				const int32 Meets = VectorMaskBits(Starts) & ~VectorMaskBits(EndsBelow);
				Mask |= static_cast<uint64>(Meets) << (BlockIndex * BlockSize);
			}
			return Mask;
		}

	private:
		// Held on the stack for as many capsules as the pass table holds there.
		TArray<float, TInlineAllocator<8 * FloatsPerBlock>> Lanes;
		int32 NumBlocks = 0;
	};

	/**
	 * The capsules of one culled pass, in capsule order, and the reach boxes of the masked ones per kind of chain in
	 * vector lanes; held on the stack for the common capsule counts.
	 */
	class FPassCapsuleList : public TArray<FPassCapsule, TInlineAllocator<32>>
	{
	public:
		/** Per kind of chain (EReachKind), the reach boxes of the masked capsules; BuildPassCapsules fills them. */
		FPassReachLanes ReachLanes[NumReachKinds];
		// The bits of the masked capsules that collide with hair and with cloth (GroupMask).
		uint64 HairGroup = 0;
		uint64 ClothGroup = 0;
	};

	/**
	 * The pass table of every runtime capsule of a view for its current axes and settings. Without bCapeReaches the reach
	 * boxes, line reaches and reach lanes of the cape kind are not written (the lanes keep what they held) and the cape
	 * margins are zero: only for a pass with no cape chain, which never reads them.
	 */
	void BuildPassCapsules(const FCapsuleView& View, FPassCapsuleList& Out, bool bCapeReaches = true);

	/** The bits of the masked capsules of a group (hair or cloth), as BuildPassCapsules found them. */
	inline uint64 GroupMask(const FPassCapsuleList& Capsules, bool bHair)
	{
		return bHair ? Capsules.HairGroup : Capsules.ClothGroup;
	}

	/**
	 * The capsules that can matter for points inside a region: bit c is set for every masked capsule c of the group whose
	 * reach meets the box Min..Max. A point inside the box is beyond the reach of every other masked capsule of the group.
	 */
	struct FRegionCandidates
	{
		FVector Min;
		FVector Max;
		uint64 Mask = 0;
	};

	/**
	 * The box of Points[First..Last] grown by Grow, and the capsules among Group (a group mask) whose reach for points of
	 * the kind Kind meets it.
	 */
	inline FRegionCandidates GatherRegionCandidates(const FPassCapsuleList& Capsules, uint64 Group, EReachKind Kind,
		const TArray<FVector>& Points, int32 First, int32 Last, double Grow)
	{
		// Any box will do (a point is checked against the very box its candidates were gathered for), so coordinates that
		// are not numbers may be left out.
		const FVector* Data = &Points[First];
		const int32 Count = Last - First + 1;
		check(Count >= 1 && Last < Points.Num());
		// In vector lanes X, Y, Z and a copy of Z: per lane the point's coordinate where it is below (above) the box's.
		const auto Load = [](const FVector& P) { return MakeVectorRegisterDouble(P.X, P.Y, P.Z, P.Z); };
		VectorRegister4Double Low = Load(Data[0]);
		VectorRegister4Double High = Low;
		for (int32 Index = 1; Index < Count; ++Index)
		{
			const VectorRegister4Double P = Load(Data[Index]);
			Low = VectorMin(P, Low);
			High = VectorMax(P, High);
		}
		const VectorRegister4Double Grown = VectorLoadDouble1(&Grow);
		const VectorRegister4Double GrownLow = VectorSubtract(Low, Grown);
		const VectorRegister4Double GrownHigh = VectorAdd(High, Grown);
		alignas(16) double Min[4];
		alignas(16) double Max[4];
		VectorStoreAligned(GrownLow, Min);
		VectorStoreAligned(GrownHigh, Max);
		FRegionCandidates Out;
		Out.Min = FVector(Min[0], Min[1], Min[2]);
		Out.Max = FVector(Max[0], Max[1], Max[2]);
		Out.Mask = Capsules.ReachLanes[static_cast<int32>(Kind)].Meeting(GrownLow, GrownHigh) & Group;
		return Out;
	}

	/**
	 * Calls Push(CapsuleIndex) for every capsule from First on, in capsule order, of the group whose reach for points of
	 * the kind Kind holds X. Returns whether any push moved X.
	 */
	template <typename PushFnT>
	FORCENOINLINE bool ForEachPassCapsuleFrom(const FPassCapsuleList& Capsules, int32 First, const FVector& X, bool bHair,
		EReachKind Kind, PushFnT& Push)
	{
		const FPassCapsule* Data = Capsules.GetData();
		const int32 K = static_cast<int32>(Kind);
		bool bMoved = false;
		for (int32 CapsuleIndex = First; CapsuleIndex < Capsules.Num(); ++CapsuleIndex)
		{
			const FPassCapsule& Capsule = Data[CapsuleIndex];
			if (!(bHair ? Capsule.bCollidesHair : Capsule.bCollidesCloth) || IsBeyondReach(Capsule.ReachMin[K], Capsule.ReachMax[K], X))
			{
				continue;
			}
			bMoved = Push(CapsuleIndex) || bMoved;
		}
		return bMoved;
	}

	/**
	 * Where a visit of X starts among the region's candidates: the candidates from the first one whose reach (for the
	 * kind Kind) holds X on. Zero when none does (then no masked candidate can move X).
	 */
	FORCEINLINE uint64 FirstReaching(const FPassCapsuleList& Capsules, const FRegionCandidates& Region, const FVector& X, EReachKind Kind)
	{
		const FPassCapsule* Data = Capsules.GetData();
		const int32 K = static_cast<int32>(Kind);
		for (uint64 Left = Region.Mask; Left != 0; Left &= Left - 1)
		{
			const int32 CapsuleIndex = static_cast<int32>(FMath::CountTrailingZeros64(Left));
			if (!IsBeyondReach(Data[CapsuleIndex].ReachMin[K], Data[CapsuleIndex].ReachMax[K], X))
			{
				return Left;
			}
		}
		return 0;
	}

	/**
	 * False only when no capsule of the group can reach X: X lies inside the region, every capsule is masked, and X lies
	 * outside the reach (for the kind Kind) of each of the region's candidates. ForEachPassCapsule then pushes nothing.
	 */
	FORCEINLINE bool MayReach(const FPassCapsuleList& Capsules, const FRegionCandidates& Region, const FVector& X, EReachKind Kind)
	{
		return IsBeyondReach(Region.Min, Region.Max, X) || Capsules.Num() > MaskedCapsules || FirstReaching(Capsules, Region, X, Kind) != 0;
	}

	/**
	 * Calls Push(CapsuleIndex) for the region's candidates in Left (bits of Region.Mask, X inside the region), in capsule
	 * order, whose reach for the kind Kind holds X, where Push may move X and returns whether it did; once a push takes
	 * X out of the region, the remaining capsules are visited one by one; then the capsules past the masked ones. Returns
	 * whether any push moved X.
	 */
	template <typename PushFnT>
	FORCEINLINE bool ForEachPassCapsuleAmong(const FPassCapsuleList& Capsules, const FRegionCandidates& Region, uint64 Left, const FVector& X,
		bool bHair, EReachKind Kind, PushFnT&& Push)
	{
		const FPassCapsule* Data = Capsules.GetData();
		const int32 K = static_cast<int32>(Kind);
		bool bMoved = false;
		for (; Left != 0; Left &= Left - 1)
		{
			const int32 CapsuleIndex = static_cast<int32>(FMath::CountTrailingZeros64(Left));
			if (IsBeyondReach(Data[CapsuleIndex].ReachMin[K], Data[CapsuleIndex].ReachMax[K], X) || !Push(CapsuleIndex))
			{
				continue;
			}
			bMoved = true;
			if (IsBeyondReach(Region.Min, Region.Max, X))
			{
				ForEachPassCapsuleFrom(Capsules, CapsuleIndex + 1, X, bHair, Kind, Push);
				return true;
			}
		}
		if (Capsules.Num() > MaskedCapsules)
		{
			bMoved = ForEachPassCapsuleFrom(Capsules, MaskedCapsules, X, bHair, Kind, Push) || bMoved;
		}
		return bMoved;
	}

	/**
	 * Calls Push(CapsuleIndex) for every capsule of the group, in capsule order, whose reach for points of the kind Kind
	 * holds X, where Push may move X and returns whether it did. While X is inside the region (gathered for the same kind)
	 * only its candidates are visited; once a push takes X out, the remaining capsules are visited one by one. Returns
	 * whether any push moved X.
	 */
	template <typename PushFnT>
	FORCEINLINE bool ForEachPassCapsule(const FPassCapsuleList& Capsules, const FRegionCandidates& Region, const FVector& X,
		bool bHair, EReachKind Kind, PushFnT&& Push)
	{
		if (IsBeyondReach(Region.Min, Region.Max, X))
		{
			return ForEachPassCapsuleFrom(Capsules, 0, X, bHair, Kind, Push);
		}
		return ForEachPassCapsuleAmong(Capsules, Region, Region.Mask, X, bHair, Kind, Push);
	}
}
