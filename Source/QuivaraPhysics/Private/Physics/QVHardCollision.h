// The hard collision at the end of every step: rounds of pushing every free joint, segment midpoint and point between
// neighbouring cloth strips exactly onto its allowed distance, with the velocity rule.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleContact.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVPassCapsules.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * The end-of-step collision: four rounds of pushing every free joint and (cloth) every segment midpoint out of the
	 * capsules with the velocity rule, restoring rest lengths after the first three rounds, then pushing the points
	 * between neighbouring cloth strips out. Runs only when collision is on and capsules exist.
	 *
	 * Capsules that cannot reach a point are skipped, and so are the points of chains that an earlier round left as they
	 * were; the result is bit for bit that of HardCollidePlain.
	 */
	template <typename CtxT>
	void HardCollide(CtxT& Ctx);

	/** As HardCollide, testing every point against every capsule of its group in every round. */
	template <typename CtxT>
	void HardCollidePlain(CtxT& Ctx);

	/** What the hard collision needs of one chain, fixed for the whole pass. */
	struct FHardCollideChain
	{
		// Valid and not a body chain: its joints (and, for cloth, its segment midpoints) are collided.
		bool bCollides = false;
		bool bHair = false;
		bool bCloth = false;
		int32 Pin = 0;
		int32 NumJoints = 0;
		// The ring neighbour whose rows are sampled between this chain and it, or INDEX_NONE.
		int32 Partner = INDEX_NONE;
	};

	/** The chains of one hard collision pass; held on the stack for the common chain counts. */
	using FHardCollideChainList = TArray<FHardCollideChain, TInlineAllocator<64>>;

	/** Sizes up the chains for one hard collision pass: which collide, their pins and joint counts, their sampled partners. */
	template <typename CtxT, typename AllocatorT>
	void PrepareHardCollide(const CtxT& Ctx, TArray<FHardCollideChain, AllocatorT>& OutChains)
	{
		const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
		const int32 NumChains = Ctx.Chains.Num();
		OutChains.SetNum(NumChains);
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			const FChainKind Kind = Ctx.Kind(Ctx.Chains[ChainIndex]);
			FHardCollideChain& Info = OutChains[ChainIndex];
			Info = FHardCollideChain();
			Info.bCollides = Kind.bValid && !Kind.IsBody();
			Info.bHair = Kind.IsHair();
			Info.bCloth = Kind.bValid && Kind.IsCloth();
			Info.Pin = Kind.Pin();
			Info.NumJoints = Ctx.Chains[ChainIndex].BoneIndices.Num();
		}
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			FHardCollideChain& Info = OutChains[ChainIndex];
			const int32 OtherIndex = Info.bCloth ? RingNeighbour(Ctx.Chains, ChainIndex) : ChainIndex;
			if (OtherIndex == ChainIndex)
			{
				continue;
			}
			const typename CtxT::FChainType& Chain = Ctx.Chains[ChainIndex];
			const typename CtxT::FChainType& Other = Ctx.Chains[OtherIndex];
			if (Other.BoneIndices.Num() != Info.NumJoints
				|| static_cast<float>((Chain.AnimPositions[0] - Other.AnimPositions[0]).Size()) > MaxRootDistance)
			{
				continue;
			}
			Info.Partner = OtherIndex;
		}
	}

	/**
	 * The rounds of the hard collision over prepared chains. PushPoint(X, bHair, Chain, Row, Type, ChainB, Fraction,
	 * Region) moves X out of the capsules as PushOutOfCapsules does and returns whether it moved; Region is the chain's
	 * index for its joints and midpoints, the number of chains plus the chain's index for its points between it and its
	 * partner.
	 *
	 * With bSkipUnchanged, a chain's joints are not visited again while the chain is as the last visit left it, when that
	 * visit moved nothing (no push, and the length restore changed no bit): the same arithmetic on the same values would
	 * move nothing again. Likewise the points between a pair of chains. The result is the same bit for bit.
	 */
	template <typename CtxT, typename AllocatorT, typename PushPointFnT>
	void HardCollideRounds(CtxT& Ctx, const TArray<FHardCollideChain, AllocatorT>& Infos, bool bSkipUnchanged, PushPointFnT&& PushPoint)
	{
		using FChainType = typename CtxT::FChainType;
		const int32 NumChains = Ctx.Chains.Num();
		// Per chain: a count of the changes made to it, the count after its last visit when that visit changed nothing
		// (else -1), and the same for the visit of its pair (both chains' counts).
		TArray<int32, TInlineAllocator<64>> Changes;
		TArray<int32, TInlineAllocator<64>> QuietAt;
		TArray<int32, TInlineAllocator<64>> PairQuietAt;
		TArray<int32, TInlineAllocator<64>> PairPartnerQuietAt;
		if (bSkipUnchanged)
		{
			Changes.SetNumZeroed(NumChains);
			QuietAt.Init(-1, NumChains);
			PairQuietAt.Init(-1, NumChains);
			PairPartnerQuietAt.Init(-1, NumChains);
		}
		for (int32 Round = 0; Round < HardCollisionRounds; ++Round)
		{
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = Infos[ChainIndex];
				if (!Info.bCollides || (bSkipUnchanged && QuietAt[ChainIndex] == Changes[ChainIndex]))
				{
					continue;
				}
				FChainType& Chain = Ctx.Chains[ChainIndex];
				const int32 Pin = Info.Pin;
				const int32 NumJoints = Info.NumJoints;
				const bool bHair = Info.bHair;
				bool bChanged = false;
				for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
				{
					FVector Point = Chain.Positions[Joint];
					if (PushPoint(Point, bHair, Chain, Joint, EContactPoint::Joint, nullptr, 0.0f, ChainIndex))
					{
						ApplyHardContact(Chain, Joint, Point);
						bChanged = true;
					}
					if (!bHair)
					{
						const FVector Mid = (Chain.Positions[Joint - 1] + Chain.Positions[Joint]) / 2.0;
						FVector Moved = Mid;
						if (PushPoint(Moved, false, Chain, Joint, EContactPoint::SegmentMidpoint, nullptr, 0.0f, ChainIndex))
						{
							const FVector Delta = Moved - Mid;
							const int32 Parent = Joint - 1;
							if (Parent >= 1 && Parent > Pin)
							{
								ApplyHardContact(Chain, Joint, Chain.Positions[Joint] + Delta);
								ApplyHardContact(Chain, Parent, Chain.Positions[Parent] + Delta);
							}
							else
							{
								ApplyHardContact(Chain, Joint, Chain.Positions[Joint] + Delta * 2.0);
							}
							bChanged = true;
						}
					}
				}
				if (Round < HardCollisionRounds - 1)
				{
					// The last round leaves the lengths as the collision made them.
					for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
					{
						if (bSkipUnchanged)
						{
							bChanged = RestoreLengthChanges(Chain, Joint) || bChanged;
						}
						else
						{
							RestoreLength(Chain, Joint);
						}
					}
				}
				if (bSkipUnchanged)
				{
					Changes[ChainIndex] += bChanged ? 1 : 0;
					QuietAt[ChainIndex] = bChanged ? -1 : Changes[ChainIndex];
				}
			}

			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = Infos[ChainIndex];
				const int32 OtherIndex = Info.Partner;
				if (OtherIndex == INDEX_NONE
					|| (bSkipUnchanged && PairQuietAt[ChainIndex] == Changes[ChainIndex] && PairPartnerQuietAt[ChainIndex] == Changes[OtherIndex]))
				{
					continue;
				}
				FChainType& Chain = Ctx.Chains[ChainIndex];
				FChainType& Other = Ctx.Chains[OtherIndex];
				bool bChanged = false;
				for (int32 Joint = Info.Pin + 1; Joint <= Info.NumJoints; ++Joint)
				{
					for (const float Fraction : BetweenChainFractions)
					{
						const FVector Sample = Chain.Positions[Joint] + (Other.Positions[Joint] - Chain.Positions[Joint]) * Fraction;
						FVector Moved = Sample;
						if (PushPoint(Moved, false, Chain, Joint, EContactPoint::BetweenChains, &Other, Fraction, NumChains + ChainIndex))
						{
							// Shared so that the sample point moves by exactly the push.
							const FVector Delta = Moved - Sample;
							const float Weight = (1.0f - Fraction) * (1.0f - Fraction) + Fraction * Fraction;
							ApplyHardContact(Chain, Joint, Chain.Positions[Joint] + Delta * (1.0f - Fraction) / Weight);
							ApplyHardContact(Other, Joint, Other.Positions[Joint] + Delta * Fraction / Weight);
							bChanged = true;
						}
					}
				}
				if (bSkipUnchanged)
				{
					if (bChanged)
					{
						++Changes[ChainIndex];
						++Changes[OtherIndex];
					}
					PairQuietAt[ChainIndex] = bChanged ? -1 : Changes[ChainIndex];
					PairPartnerQuietAt[ChainIndex] = bChanged ? -1 : Changes[OtherIndex];
				}
			}
		}
	}

	/**
	 * The candidate capsules of a prepared hard collision pass, from where the chains are when it starts: entry i for the
	 * joints and midpoints of chain i, entry NumChains + i for the points between chain i and its partner. Each region
	 * is the box of the points grown by Grow.
	 */
	template <typename CtxT, typename ChainAllocatorT, typename CapsuleAllocatorT, typename RegionAllocatorT>
	void GatherHardCollideCandidates(const CtxT& Ctx, const TArray<FHardCollideChain, ChainAllocatorT>& Infos,
		const TArray<FPassCapsule, CapsuleAllocatorT>& Capsules, double Grow, TArray<FRegionCandidates, RegionAllocatorT>& OutRegions)
	{
		const int32 NumChains = Infos.Num();
		OutRegions.SetNum(2 * NumChains);
		const uint64 Groups[NumReachKinds] = {GroupMask(Capsules, true), GroupMask(Capsules, false), GroupMask(Capsules, false)};
		// The boxes first: each colliding chain's and each pair's, and per kind of chain the box around all of them.
		FRegionCandidates KindRegions[NumReachKinds];
		bool bKindUsed[NumReachKinds] = {};
		const auto AddToKind = [&](EReachKind Kind, const FRegionCandidates& Region)
		{
			const int32 K = static_cast<int32>(Kind);
			KindRegions[K] = bKindUsed[K] ? BoxUnion(KindRegions[K], Region) : Region;
			bKindUsed[K] = true;
		};
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			const FHardCollideChain& Info = Infos[ChainIndex];
			if (Info.NumJoints <= Info.Pin)
			{
				continue;
			}
			const typename CtxT::FChainType& Chain = Ctx.Chains[ChainIndex];
			if (Info.bCollides)
			{
				// The joints Pin + 1..n and the midpoints of the segments from joint Pin on.
				OutRegions[ChainIndex] = GatherRegionCandidates(Capsules, 0, EReachKind::Hair, Chain.Positions, Info.Pin, Info.NumJoints, Grow);
				AddToKind(ReachKindOf(Info.bHair, Chain.bIsCape), OutRegions[ChainIndex]);
			}
		}
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			const FHardCollideChain& Info = Infos[ChainIndex];
			if (Info.Partner != INDEX_NONE && Info.NumJoints > Info.Pin)
			{
				// The points between the chains lie between the two chains' boxes; they take this chain's margin.
				const FRegionCandidates& PartnerRegion =
					Infos[Info.Partner].bCollides && Infos[Info.Partner].NumJoints > Infos[Info.Partner].Pin
					? OutRegions[Info.Partner]
					: GatherRegionCandidates(Capsules, 0, EReachKind::Hair, Ctx.Chains[Info.Partner].Positions, Info.Pin + 1, Info.NumJoints, Grow);
				OutRegions[NumChains + ChainIndex] = BoxUnion(OutRegions[ChainIndex], PartnerRegion);
				AddToKind(ReachKindOf(false, Ctx.Chains[ChainIndex].bIsCape), OutRegions[NumChains + ChainIndex]);
			}
		}
		for (int32 Kind = 0; Kind < NumReachKinds; ++Kind)
		{
			if (bKindUsed[Kind])
			{
				KindRegions[Kind].Mask = CapsulesMeeting(Capsules, Groups[Kind], static_cast<EReachKind>(Kind), KindRegions[Kind].Min, KindRegions[Kind].Max);
			}
		}
		// Then each region's capsules among those of its kind's.
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			const FHardCollideChain& Info = Infos[ChainIndex];
			if (Info.NumJoints <= Info.Pin)
			{
				continue;
			}
			const bool bIsCape = Ctx.Chains[ChainIndex].bIsCape;
			if (Info.bCollides)
			{
				const int32 K = static_cast<int32>(ReachKindOf(Info.bHair, bIsCape));
				GatherCandidatesWithin(Capsules, Groups[K], static_cast<EReachKind>(K), KindRegions[K], OutRegions[ChainIndex]);
			}
			if (Info.Partner != INDEX_NONE)
			{
				const int32 K = static_cast<int32>(ReachKindOf(false, bIsCape));
				GatherCandidatesWithin(Capsules, Groups[K], static_cast<EReachKind>(K), KindRegions[K], OutRegions[NumChains + ChainIndex]);
			}
		}
	}

	/** PushOutOfCapsules over a culled pass's table and a region of candidates (see ForEachPassCapsule). */
	template <typename CtxT, typename AllocatorT>
	FORCENOINLINE bool PushOutOfPassCapsules(const CtxT& Ctx, const TArray<FPassCapsule, AllocatorT>& Capsules, const FRegionCandidates& Region,
		FVector& X, bool bHair, EReachKind Kind, const typename CtxT::FChainType& Chain, int32 Row, EContactPoint Type,
		const typename CtxT::FChainType* ChainB, float Fraction)
	{
		const FPassCapsule* PassCapsules = Capsules.GetData();
		return ForEachPassCapsule(Capsules, Region, X, bHair, Kind,
			[&](int32 CapsuleIndex)
			{ return PushOutOfPassCapsule(Ctx, PassCapsules[CapsuleIndex], CapsuleIndex, X, bHair, Kind, Chain, Row, Type, ChainB, Fraction); });
	}

	/** How far around the chains their regions of candidate capsules extend in the hard collision, cm before world scale. */
	inline constexpr float HardCollideRegionGrowCm = 2.0f;

	template <typename CtxT>
	void HardCollidePlain(CtxT& Ctx)
	{
		using FChainType = typename CtxT::FChainType;
		if (!Ctx.Settings.bCollide || Ctx.NumCapsules() == 0)
		{
			return;
		}
		FHardCollideChainList Infos;
		PrepareHardCollide(Ctx, Infos);
		HardCollideRounds(Ctx, Infos, false,
			[&Ctx](FVector& X, bool bHair, FChainType& Chain, int32 Row, EContactPoint Type, const FChainType* ChainB, float Fraction, int32)
			{ return PushOutOfCapsules(Ctx, X, bHair, &Chain, Row, Type, ChainB, Fraction); });
	}

	template <typename CtxT>
	void HardCollide(CtxT& Ctx)
	{
		using FChainType = typename CtxT::FChainType;
		if (!Ctx.Settings.bCollide || Ctx.NumCapsules() == 0)
		{
			return;
		}
		FHardCollideChainList Infos;
		PrepareHardCollide(Ctx, Infos);
		// Candidate capsules per chain and per pair of chains, from where the chains are when the collision starts; a point
		// that a push takes out of its region falls back to testing every capsule.
		FPassCapsuleList Capsules;
		BuildPassCapsules(Ctx, Capsules);
		TArray<FRegionCandidates, TInlineAllocator<128>> Regions;
		GatherHardCollideCandidates(Ctx, Infos, Capsules, HardCollideRegionGrowCm * Ctx.Settings.WorldScale, Regions);
		const FRegionCandidates* RegionData = Regions.GetData();
		HardCollideRounds(Ctx, Infos, true,
			[&](FVector& X, bool bHair, FChainType& Chain, int32 Row, EContactPoint Type, const FChainType* ChainB, float Fraction, int32 Region)
			{
				const EReachKind Kind = ReachKindOf(bHair, Chain.bIsCape);
				// Most points lie beyond every candidate's reach: let them go without setting up the pushes.
				return MayReach(Capsules, RegionData[Region], X, Kind)
					&& PushOutOfPassCapsules(Ctx, Capsules, RegionData[Region], X, bHair, Kind, Chain, Row, Type, ChainB, Fraction);
			});
	}
}
