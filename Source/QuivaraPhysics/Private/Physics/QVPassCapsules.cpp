#include "Physics/QVPassCapsules.h"

namespace QVPhysics
{
	void BuildPassCapsules(const FCapsuleView& View, FPassCapsuleList& Out)
	{
		const int32 NumCapsules = View.NumCapsules();
		Out.SetNum(NumCapsules);
		const FMarginSettings& Margins = View.Settings.Margins;
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
		{
			const FQVRuntimeCapsule& Capsule = View.Capsules[CapsuleIndex];
			FPassCapsule& Pass = Out[CapsuleIndex];
			Pass.AxisA = Capsule.AxisA;
			Pass.Axis = Capsule.AxisB - Capsule.AxisA;
			Pass.AxisLengthSquared = FMath::Max(Pass.Axis.SizeSquared(), AxisLengthSquaredFloor);
			float Distances[NumReachKinds];
			CapsuleReachDistances(Capsule.Radius, Capsule.RadiusProfile, Capsule.bFixedRadius, Margins, View.Settings.WorldScale, Distances);
			MakeCapsuleReaches(Capsule.AxisA, Capsule.AxisB, Distances, Pass.ReachMin, Pass.ReachMax);
			Pass.AxisSizeSquared = Pass.Axis.SizeSquared();
			for (int32 Kind = 0; Kind < NumReachKinds; ++Kind)
			{
				Pass.LineReach[Kind] = LineReachOf(Pass.AxisSizeSquared, Distances[Kind]);
			}
			Pass.Profile = &Capsule.RadiusProfile;
			Pass.Radius = Capsule.Radius;
			const int32 NumProfile = Capsule.RadiusProfile.Num();
			Pass.ClothMargin = CollisionMargin(false, Margins, Capsule.Radius, Capsule.bFixedRadius, NumProfile, false);
			Pass.CapeMargin = CollisionMargin(false, Margins, Capsule.Radius, Capsule.bFixedRadius, NumProfile, true);
			Pass.bProfiled = NumProfile >= 2;
			Pass.bCollidesHair = FCapsuleView::CollidesWith(Capsule, true);
			Pass.bCollidesCloth = FCapsuleView::CollidesWith(Capsule, false);
		}
	}

	uint64 GroupMask(const FPassCapsuleList& Capsules, bool bHair)
	{
		uint64 Mask = 0;
		const int32 NumMasked = FMath::Min(Capsules.Num(), MaskedCapsules);
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumMasked; ++CapsuleIndex)
		{
			const bool bCollides = bHair ? Capsules[CapsuleIndex].bCollidesHair : Capsules[CapsuleIndex].bCollidesCloth;
			Mask |= static_cast<uint64>(bCollides) << CapsuleIndex;
		}
		return Mask;
	}

	uint64 CapsulesMeeting(const FPassCapsuleList& Capsules, uint64 Among, EReachKind Kind, const FVector& Min, const FVector& Max)
	{
		const FPassCapsule* Data = Capsules.GetData();
		const int32 K = static_cast<int32>(Kind);
		uint64 Mask = 0;
		for (uint64 Left = Among; Left != 0; Left &= Left - 1)
		{
			const uint32 CapsuleIndex = static_cast<uint32>(FMath::CountTrailingZeros64(Left));
			const FVector& ReachMin = Data[CapsuleIndex].ReachMin[K];
			const FVector& ReachMax = Data[CapsuleIndex].ReachMax[K];
			const bool bApart = (ReachMax.X < Min.X) | (ReachMin.X > Max.X) | (ReachMax.Y < Min.Y) | (ReachMin.Y > Max.Y) | (ReachMax.Z < Min.Z)
				| (ReachMin.Z > Max.Z);
			Mask |= static_cast<uint64>(!bApart) << CapsuleIndex;
		}
		return Mask;
	}

	FRegionCandidates GatherRegionCandidates(const FPassCapsuleList& Capsules, uint64 Group, EReachKind Kind,
		const TArray<FVector>& Points, int32 First, int32 Last, double Grow)
	{
		// Any box will do (a point is checked against the very box its candidates were gathered for), so coordinates that
		// are not numbers may be left out.
		const FVector* Data = &Points[First];
		const int32 Count = Last - First + 1;
		check(Count >= 1 && Last < Points.Num());
		FVector Min = Data[0];
		FVector Max = Data[0];
		for (int32 Index = 1; Index < Count; ++Index)
		{
			const FVector& P = Data[Index];
			Min = FVector(P.X < Min.X ? P.X : Min.X, P.Y < Min.Y ? P.Y : Min.Y, P.Z < Min.Z ? P.Z : Min.Z);
			Max = FVector(P.X > Max.X ? P.X : Max.X, P.Y > Max.Y ? P.Y : Max.Y, P.Z > Max.Z ? P.Z : Max.Z);
		}
		FRegionCandidates Out;
		Out.Min = FVector(Min.X - Grow, Min.Y - Grow, Min.Z - Grow);
		Out.Max = FVector(Max.X + Grow, Max.Y + Grow, Max.Z + Grow);
		Out.Mask = CapsulesMeeting(Capsules, Group, Kind, Out.Min, Out.Max);
		return Out;
	}

	FRegionCandidates BoxUnion(const FRegionCandidates& A, const FRegionCandidates& B)
	{
		FRegionCandidates Out;
		Out.Min = FVector(B.Min.X < A.Min.X ? B.Min.X : A.Min.X, B.Min.Y < A.Min.Y ? B.Min.Y : A.Min.Y, B.Min.Z < A.Min.Z ? B.Min.Z : A.Min.Z);
		Out.Max = FVector(B.Max.X > A.Max.X ? B.Max.X : A.Max.X, B.Max.Y > A.Max.Y ? B.Max.Y : A.Max.Y, B.Max.Z > A.Max.Z ? B.Max.Z : A.Max.Z);
		return Out;
	}

	void GatherCandidatesWithin(const FPassCapsuleList& Capsules, uint64 Group, EReachKind Kind, const FRegionCandidates& Within,
		FRegionCandidates& Region)
	{
		const bool bInside = (Region.Min.X >= Within.Min.X) & (Region.Min.Y >= Within.Min.Y) & (Region.Min.Z >= Within.Min.Z)
			& (Region.Max.X <= Within.Max.X) & (Region.Max.Y <= Within.Max.Y) & (Region.Max.Z <= Within.Max.Z);
		Region.Mask = CapsulesMeeting(Capsules, bInside ? Within.Mask & Group : Group, Kind, Region.Min, Region.Max);
	}
}
