#include "Physics/QVPassCapsules.h"

#include "Math/VectorRegister.h"

namespace QVPhysics
{
	namespace
	{
		/**
		 * The reach boxes and line reaches of one pass capsule for single points (not edges) of every kind of
		 * chain, from the allowed bounds of CapsuleAllowedBounds, the axis already in Pass. The distance is the bound with
		 * room for the rounding of the profile's interpolation and of a distance in float (1e-3 of it, and 1e-3 cm), and for
		 * the rounding of the double arithmetic on coordinates as large as the axis's plus the reach (1e-12 of that size,
		 * thousands of times the rounding): a point inside the box of the axis grown by it has no coordinate larger than
		 * that, so its distance from the axis comes out within the room. An unbounded bound, and every kind of an axis that
		 * is not bounded, gives a box that holds everything and no line reach.
		 * The kinds are worked in vector lanes (the last lane a copy of the cape's). The boxes go to the reach lanes whose
		 * floats are Lanes[Kind] (one table per kind) at the capsule's lane Lane too, unless Lanes is null. The cape kind is
		 * made only with bCape.
		 */
		FORCEINLINE void MakePointReaches(const FVector& AxisA, const FVector& AxisB, const float Bounds[NumReachKinds], FPassCapsule& Pass,
			float* const* Lanes, int32 Lane, bool bCape)
		{
			const double Huge = TNumericLimits<double>::Max();
			const double Unlimited = Huge * 2.0;
			// The axis's ends in lanes X, Y, Z and a copy of Z: bounded when every coordinate is a number below
			// LargestBoundedCm in size; the box of the two, and the largest coordinate size of a bounded axis.
			const VectorRegister4Double A = MakeVectorRegisterDouble(AxisA.X, AxisA.Y, AxisA.Z, AxisA.Z);
			const VectorRegister4Double B = MakeVectorRegisterDouble(AxisB.X, AxisB.Y, AxisB.Z, AxisB.Z);
			const VectorRegister4Double LargestD = MakeVectorRegisterDouble(LargestBoundedCm, LargestBoundedCm, LargestBoundedCm, LargestBoundedCm);
			const VectorRegister4Double LeastD = VectorSubtract(VectorZeroDouble(), LargestD);
			const bool bAxisBounded = VectorMaskBits(VectorBitwiseAnd(VectorBitwiseAnd(VectorCompareGT(A, LeastD), VectorCompareLT(A, LargestD)),
										  VectorBitwiseAnd(VectorCompareGT(B, LeastD), VectorCompareLT(B, LargestD))))
				== 0xF;
			// Per lane the smaller (larger) end's coordinate, as A.X < B.X ? A.X : B.X picks it.
			const VectorRegister4Double LowLanes = VectorMin(A, B);
			const VectorRegister4Double HighLanes = VectorMax(A, B);
			alignas(16) double LowData[4];
			alignas(16) double HighData[4];
			alignas(16) double SizeData[4];
			VectorStoreAligned(LowLanes, LowData);
			VectorStoreAligned(HighLanes, HighData);
			VectorStoreAligned(VectorMax(HighLanes, VectorSubtract(VectorZeroDouble(), LowLanes)), SizeData);
			const FVector Low(LowData[0], LowData[1], LowData[2]);
			const FVector High(HighData[0], HighData[1], HighData[2]);
			const double AxisSize = FMath::Max(FMath::Max(SizeData[0], SizeData[1]), SizeData[2]);

			const VectorRegister4Float Bound = MakeVectorRegisterFloat(Bounds[0], Bounds[1], Bounds[2], Bounds[2]);
			const VectorRegister4Float Largest = VectorSetFloat1(LargestBoundedCm);
			const int32 Bounded = bAxisBounded
				? VectorMaskBits(VectorBitwiseAnd(VectorCompareLT(Bound, Largest), VectorCompareGT(Bound, VectorSubtract(VectorZeroFloat(), Largest))))
				: 0;
			const VectorRegister4Double Zero = VectorZeroDouble();
			const VectorRegister4Double Milli = MakeVectorRegisterDouble(1.0e-3, 1.0e-3, 1.0e-3, 1.0e-3);
			const VectorRegister4Double Pico = MakeVectorRegisterDouble(1.0e-12, 1.0e-12, 1.0e-12, 1.0e-12);
			const VectorRegister4Double BoundD(Bound);
			const VectorRegister4Double Distance =
				VectorAdd(VectorAdd(BoundD, VectorMultiply(Milli, VectorMax(BoundD, VectorSubtract(Zero, BoundD)))), Milli);
			const VectorRegister4Double Room =
				VectorMultiply(Pico, VectorAdd(VectorLoadDouble1(&AxisSize), VectorMax(Distance, VectorSubtract(Zero, Distance))));
			const VectorRegister4Double Grow = VectorAdd(Distance, Room);
			// The line reach, AxisSizeSquared * Grow^2 with room for rounding, where the axis has a usable direction.
			const bool bLineUsable = (Pass.AxisSizeSquared >= AxisLengthSquaredFloor) & (Pass.AxisSizeSquared < 1.0e60);
			const VectorRegister4Double LineReach = VectorMultiply(
				VectorMultiply(VectorMultiply(VectorLoadDouble1(&Pass.AxisSizeSquared), Grow), Grow), MakeVectorRegisterDouble(1.0 + 1.0e-6, 1.0 + 1.0e-6,
																											 1.0 + 1.0e-6, 1.0 + 1.0e-6));
			double Grows[4];
			double LineReaches[4];
			VectorStore(Grow, Grows);
			VectorStore(LineReach, LineReaches);
			// Each kind written out on its own (the kind a constant in each).
			const auto MakeKind = [&](int32 Kind)
			{
				FVector Min(-Huge, -Huge, -Huge);
				FVector Max(Huge, Huge, Huge);
				double KindLineReach = Unlimited;
				if ((Bounded & (1 << Kind)) != 0)
				{
					const double Reach = Grows[Kind];
					Min = FVector(Low.X - Reach, Low.Y - Reach, Low.Z - Reach);
					Max = FVector(High.X + Reach, High.Y + Reach, High.Z + Reach);
					KindLineReach = (bLineUsable & (Reach < LargestBoundedCm)) ? LineReaches[Kind] : Unlimited;
				}
				Pass.ReachMin[Kind] = Min;
				Pass.ReachMax[Kind] = Max;
				Pass.LineReach[Kind] = KindLineReach;
				if (Lanes != nullptr)
				{
					FPassReachLanes::SetLane(Lanes[Kind], Lane, Min, Max);
				}
			};
			static_assert(NumReachKinds == 3, "every kind is made");
			MakeKind(0);
			MakeKind(1);
			if (bCape)
			{
				MakeKind(2);
			}
		}
	}

	void BuildPassCapsules(const FCapsuleView& View, FPassCapsuleList& Out, bool bCapeReaches)
	{
		const int32 NumCapsules = View.NumCapsules();
		Out.SetNum(NumCapsules);
		const FQVRuntimeCapsule* Capsules = View.Capsules.GetData();
		FPassCapsule* Passes = Out.GetData();
		const FBoundedSettings Bounded(View.Settings.Margins, View.Settings.WorldScale);
		const int32 NumMasked = FMath::Min(NumCapsules, MaskedCapsules);
		uint64 HairGroup = 0;
		uint64 ClothGroup = 0;
		float* LaneData[NumReachKinds] = {};
		const int32 NumKinds = bCapeReaches ? NumReachKinds : static_cast<int32>(EReachKind::Cape);
		for (int32 Kind = 0; Kind < NumKinds; ++Kind)
		{
			Out.ReachLanes[Kind].Reset(NumMasked);
			LaneData[Kind] = Out.ReachLanes[Kind].LaneData();
		}
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
		{
			const FQVRuntimeCapsule& Capsule = Capsules[CapsuleIndex];
			FPassCapsule& Pass = Passes[CapsuleIndex];
			Pass.AxisA = Capsule.AxisA;
			Pass.Axis = Capsule.AxisB - Capsule.AxisA;
			Pass.AxisSizeSquared = Pass.Axis.SizeSquared();
			Pass.AxisLengthSquared = FMath::Max(Pass.AxisSizeSquared, AxisLengthSquaredFloor);
			float Bounds[NumReachKinds];
			float KindMargins[NumReachKinds];
			CapsuleAllowedBounds(Capsule.Radius, Capsule.RadiusProfile, Capsule.bFixedRadius, Bounded, Bounds, KindMargins, bCapeReaches);
			// The masked capsules' reach boxes go to the lanes too.
			const bool bMasked = CapsuleIndex < NumMasked;
			MakePointReaches(Capsule.AxisA, Capsule.AxisB, Bounds, Pass, bMasked ? LaneData : nullptr, FPassReachLanes::LaneOf(CapsuleIndex),
				bCapeReaches);
			Pass.Profile = &Capsule.RadiusProfile;
			Pass.Radius = Capsule.Radius;
			Pass.ClothMargin = KindMargins[static_cast<int32>(EReachKind::Cloth)];
			Pass.CapeMargin = KindMargins[static_cast<int32>(EReachKind::Cape)];
			Pass.bProfiled = Capsule.RadiusProfile.Num() >= 2;
			Pass.bCollidesHair = FCapsuleView::CollidesWith(Capsule, true);
			Pass.bCollidesCloth = FCapsuleView::CollidesWith(Capsule, false);
			if (bMasked)
			{
				HairGroup |= static_cast<uint64>(Pass.bCollidesHair) << CapsuleIndex;
				ClothGroup |= static_cast<uint64>(Pass.bCollidesCloth) << CapsuleIndex;
			}
		}
		Out.HairGroup = HairGroup;
		Out.ClothGroup = ClothGroup;
	}
}
