#include "Physics/QVPassCapsules.h"

namespace QVPhysics
{
	void BuildPassCapsules(const FCapsuleView& View, FPassCapsuleList& Out)
	{
		const int32 NumCapsules = View.NumCapsules();
		Out.SetNum(NumCapsules);
		const FMarginSettings& Margins = View.Settings.Margins;
		const FQVRuntimeCapsule* Capsules = View.Capsules.GetData();
		FPassCapsule* Passes = Out.GetData();
		const float WorldScale = View.Settings.WorldScale;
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
			CapsuleAllowedBounds(Capsule.Radius, Capsule.RadiusProfile, Capsule.bFixedRadius, Margins, WorldScale, Bounds, KindMargins);
			double Distances[NumReachKinds];
			MakePointReaches(Capsule.AxisA, Capsule.AxisB, Bounds, Pass.ReachMin, Pass.ReachMax, Distances);
			for (int32 Kind = 0; Kind < NumReachKinds; ++Kind)
			{
				Pass.LineReach[Kind] = LineReachOf(Pass.AxisSizeSquared, Distances[Kind]);
			}
			Pass.Profile = &Capsule.RadiusProfile;
			Pass.Radius = Capsule.Radius;
			Pass.ClothMargin = KindMargins[static_cast<int32>(EReachKind::Cloth)];
			Pass.CapeMargin = KindMargins[static_cast<int32>(EReachKind::Cape)];
			Pass.bProfiled = Capsule.RadiusProfile.Num() >= 2;
			Pass.bCollidesHair = FCapsuleView::CollidesWith(Capsule, true);
			Pass.bCollidesCloth = FCapsuleView::CollidesWith(Capsule, false);
		}
	}

	uint64 GroupMask(const FPassCapsuleList& Capsules, bool bHair)
	{
		uint64 Mask = 0;
		const int32 NumMasked = FMath::Min(Capsules.Num(), MaskedCapsules);
		const FPassCapsule* Data = Capsules.GetData();
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumMasked; ++CapsuleIndex)
		{
			const bool bCollides = bHair ? Data[CapsuleIndex].bCollidesHair : Data[CapsuleIndex].bCollidesCloth;
			Mask |= static_cast<uint64>(bCollides) << CapsuleIndex;
		}
		return Mask;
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
