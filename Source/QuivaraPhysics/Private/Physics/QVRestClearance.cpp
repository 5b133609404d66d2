#include "Physics/QVRestClearance.h"

#include "Physics/QVSegmentMath.h"

namespace QVPhysics
{
	namespace
	{
		template <typename AxisFnT>
		void MeasureClearancesOf(const TArray<FVector>& Points, int32 NumCapsules, AxisFnT GetAxis, TArray<TArray<float>>& OutTable)
		{
			OutTable.Reset();
			OutTable.SetNum(Points.Num());
			for (int32 Joint = 1; Joint < Points.Num(); ++Joint)
			{
				TArray<float>& List = OutTable[Joint];
				List.Reserve(NumSegmentSamples * NumCapsules);
				for (const float Fraction : SegmentPointFractions)
				{
					const FVector Sample = Points[Joint - 1] + (Points[Joint] - Points[Joint - 1]) * Fraction;
					for (int32 Capsule = 0; Capsule < NumCapsules; ++Capsule)
					{
						FVector AxisA;
						FVector AxisB;
						GetAxis(Capsule, AxisA, AxisB);
						List.Add(DistanceToSegment(Sample, AxisA, AxisB));
					}
				}
			}
		}
	}

	void MeasureClearances(const TArray<FVector>& Points, TConstArrayView<FVector> AxisA, TConstArrayView<FVector> AxisB,
		TArray<TArray<float>>& OutTable)
	{
		check(AxisA.Num() == AxisB.Num());
		MeasureClearancesOf(Points, AxisA.Num(),
			[&](int32 Capsule, FVector& OutA, FVector& OutB)
			{
				OutA = AxisA[Capsule];
				OutB = AxisB[Capsule];
			},
			OutTable);
	}

	void MeasureClearances(const TArray<FVector>& Points, TConstArrayView<FQVRuntimeCapsule> Capsules, TArray<TArray<float>>& OutTable)
	{
		MeasureClearancesOf(Points, Capsules.Num(),
			[&](int32 Capsule, FVector& OutA, FVector& OutB)
			{
				OutA = Capsules[Capsule].AxisA;
				OutB = Capsules[Capsule].AxisB;
			},
			OutTable);
	}

	void InitChain(const FCapsuleView& View, FQVPhysicsChain& Chain)
	{
		const int32 NumJoints = Chain.BoneIndices.Num();
		Chain.bHasRootHistory = false;
		Chain.Positions.SetNum(NumJoints + 1);
		Chain.PrevPositions.SetNum(NumJoints + 1);
		Chain.StepStartPositions.SetNum(NumJoints + 1);
		Chain.RestLengths.SetNum(NumJoints);
		for (int32 Joint = 0; Joint <= NumJoints; ++Joint)
		{
			Chain.Positions[Joint] = Chain.AnimPositions[Joint];
			Chain.PrevPositions[Joint] = Chain.AnimPositions[Joint];
			Chain.StepStartPositions[Joint] = Chain.AnimPositions[Joint];
		}
		for (int32 Joint = 0; Joint < NumJoints; ++Joint)
		{
			Chain.RestLengths[Joint] = static_cast<float>((Chain.AnimPositions[Joint + 1] - Chain.AnimPositions[Joint]).Size());
		}
		if (Chain.InitClearance.Num() == 0)
		{
			MeasureClearances(Chain.AnimPositions, View.Capsules, Chain.InitClearance);
		}
		Chain.bInitialized = true;
	}

	float RefChordFloor(const FCapsuleView& View, const FQVPhysicsChain& A, int32 RowA, const FQVPhysicsChain& B, int32 RowB, int32 Capsule)
	{
		if (RowA < 0 || RowA >= A.RefPositions.Num() || RowB < 0 || RowB >= B.RefPositions.Num() || Capsule < 0
			|| Capsule >= View.RefCapsuleA.Num() || Capsule >= View.RefCapsuleB.Num())
		{
			return NoLimit;
		}
		float S = 0.0f;
		float T = 0.0f;
		FVector C1;
		FVector C2;
		const float Distance = ClosestPointsOnSegments(A.RefPositions[RowA], B.RefPositions[RowB], View.RefCapsuleA[Capsule],
			View.RefCapsuleB[Capsule], S, T, C1, C2);
		return FMath::Max(Distance * View.Settings.WorldScale - ClearanceSlackCm, 0.0f);
	}

	float EdgeRestFloor(const FCapsuleView& View, const FQVPhysicsChain& A, int32 RowA, const FQVPhysicsChain& B, int32 RowB, int32 Capsule)
	{
		const float Chord = RefChordFloor(View, A, RowA, B, RowB, Capsule);
		if (Chord < MissingFloor)
		{
			return Chord;
		}
		float Floor = FMath::Min(RestFloor(View, A, RowA, Capsule, ESegmentSample::Joint), RestFloor(View, B, RowB, Capsule, ESegmentSample::Joint));
		if (&A == &B && FMath::Abs(RowA - RowB) == 1)
		{
			const int32 Row = FMath::Max(RowA, RowB);
			Floor = FMath::Min(Floor,
				FMath::Min(RestFloor(View, A, Row, Capsule, ESegmentSample::TwoThirds), RestFloor(View, A, Row, Capsule, ESegmentSample::OneThird)));
		}
		return Floor;
	}
}
