#include "Physics/QVChainNeighbours.h"

namespace QVPhysics
{
	int32 RingNeighbour(TConstArrayView<FQVPhysicsChain> Chains, int32 ChainIndex)
	{
		const int32 KindIndex = Chains[ChainIndex].KindIndex;
		if (ChainIndex + 1 < Chains.Num() && Chains[ChainIndex + 1].KindIndex == KindIndex)
		{
			return ChainIndex + 1;
		}
		for (int32 Index = 0; Index < Chains.Num(); ++Index)
		{
			if (Chains[Index].KindIndex == KindIndex)
			{
				return Index;
			}
		}
		return ChainIndex;
	}

	void BuildNeighbours(const FSimContext& Ctx, TArray<TArray<int32>>& OutNeighbours)
	{
		const int32 NumChains = Ctx.Chains.Num();
		OutNeighbours.Reset();
		OutNeighbours.SetNum(NumChains);
		TArray<FNeighbourCandidate> Candidates;
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			const FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
			const FChainKind Kind = Ctx.Kind(Chain);
			if (!Kind.bValid || !(Kind.Coherence > 0.0f))
			{
				continue;
			}
			Candidates.Reset();
			for (int32 OtherIndex = 0; OtherIndex < NumChains; ++OtherIndex)
			{
				const FQVPhysicsChain& Other = Ctx.Chains[OtherIndex];
				if (OtherIndex == ChainIndex || Other.KindIndex != Chain.KindIndex)
				{
					continue;
				}
				FNeighbourCandidate Candidate;
				Candidate.DistanceSquared = static_cast<float>((Other.AnimPositions[0] - Chain.AnimPositions[0]).SizeSquared());
				Candidate.ChainIndex = OtherIndex;
				Candidates.Add(Candidate);
			}
			Candidates.Sort(FSortNeighbourCandidates());
			const int32 NumKept = FMath::Min(MaxCoherenceNeighbours, Candidates.Num());
			for (int32 Index = 0; Index < NumKept; ++Index)
			{
				OutNeighbours[ChainIndex].Add(Candidates[Index].ChainIndex);
			}
		}
	}

	void SolveCoherence(FSimContext& Ctx, const TArray<TArray<int32>>& Neighbours, TArray<TArray<FVector>>& Offsets, TArray<TArray<FVector>>& Velocities,
		bool bAnyKindCoherent)
	{
		const int32 NumChains = Ctx.Chains.Num();
		if (!bAnyKindCoherent || Neighbours.Num() != NumChains)
		{
			return;
		}
		Offsets.SetNum(NumChains);
		Velocities.SetNum(NumChains);
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			const FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
			if (Neighbours[ChainIndex].Num() == 0)
			{
				Offsets[ChainIndex].Reset();
				Velocities[ChainIndex].Reset();
				continue;
			}
			const int32 NumPoints = Chain.BoneIndices.Num() + 1;
			Offsets[ChainIndex].SetNum(NumPoints);
			Velocities[ChainIndex].SetNum(NumPoints);
			for (int32 Joint = 0; Joint < NumPoints; ++Joint)
			{
				Offsets[ChainIndex][Joint] = Chain.Positions[Joint] - Chain.AnimPositions[Joint];
				Velocities[ChainIndex][Joint] = Chain.Positions[Joint] - Chain.PrevPositions[Joint];
			}
		}

		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
			const TArray<FVector>& OwnOffsets = Offsets[ChainIndex];
			const TArray<FVector>& OwnVelocities = Velocities[ChainIndex];
			if (Neighbours[ChainIndex].Num() == 0 || OwnOffsets.Num() == 0)
			{
				continue;
			}
			const FChainKind Kind = Ctx.Kind(Chain);
			if (!Kind.bValid)
			{
				continue;
			}
			const float Weight = FMath::Clamp(Kind.Coherence, 0.0f, 1.0f);
			const int32 NumJoints = Chain.BoneIndices.Num();
			for (int32 Joint = FMath::Max(1, Kind.Pin() + 1); Joint <= NumJoints && Joint < OwnOffsets.Num(); ++Joint)
			{
				FVector OffsetSum = FVector::ZeroVector;
				FVector VelocitySum = FVector::ZeroVector;
				int32 Count = 0;
				for (const int32 OtherIndex : Neighbours[ChainIndex])
				{
					if (OtherIndex >= 0 && OtherIndex < NumChains && Offsets[OtherIndex].Num() > Joint)
					{
						OffsetSum += Offsets[OtherIndex][Joint];
						VelocitySum += Velocities[OtherIndex][Joint];
						++Count;
					}
				}
				if (Count > 0)
				{
					const FVector MeanOffset = OffsetSum / static_cast<double>(Count);
					const FVector MeanVelocity = VelocitySum / static_cast<double>(Count);
					const FVector Offset = OwnOffsets[Joint] + (MeanOffset - OwnOffsets[Joint]) * Weight;
					Chain.Positions[Joint] = Chain.AnimPositions[Joint] + Offset;
					const FVector Velocity = OwnVelocities[Joint] + (MeanVelocity - OwnVelocities[Joint]) * Weight;
					Chain.PrevPositions[Joint] = Chain.Positions[Joint] - Velocity;
				}
			}
		}
	}
}
