#include "Physics/QVHardCollision.h"

#include "Physics/QVChainNeighbours.h"
#include "Physics/QVPhysicsConstants.h"

namespace QVPhysics
{
	namespace
	{
		/** How far around the chains their regions of candidate capsules extend, cm before world scale. */
		constexpr float HardCollideRegionGrowCm = 2.0f;

		// The points between two chains lie between the two joints of their row only for fractions strictly inside 0..1.
		static_assert(
			[]
			{
				for (const float Fraction : BetweenChainFractions)
				{
					if (!(Fraction > 0.0f && Fraction < 1.0f))
					{
						return false;
					}
				}
				return true;
			}(),
			"fractions between chains lie inside 0..1");

		/** The candidate regions of one pass: entry i for chain i's joints and midpoints, NumChains + i for its pair's points. */
		using FRegionList = TArray<FRegionCandidates, TInlineAllocator<128>>;

		/**
		 * One capsule's part of PushOutOfPassCapsules, from the capsule's entry of the pass table: a point beyond the
		 * capsule's reach from the axis line is let go before the division and the root.
		 */
		FORCEINLINE bool PushOutOfPassCapsule(const FCapsuleView& View, const FPassCapsule& Pass, int32 CapsuleIndex, FVector& X, bool bHair,
			EReachKind Kind, const FQVPhysicsChain& Chain, int32 Row, EContactPoint Type, const FQVPhysicsChain* ChainB, float Fraction)
		{
			float T = 0.0f;
			FVector Q;
			float Distance = 0.0f;
			if (!ClosestOnPassAxis(Pass, static_cast<int32>(Kind), X, T, Q, Distance))
			{
				return false;
			}
			const float Margin = bHair ? View.Settings.Margins.MarginCm : (Chain.bIsCape ? Pass.CapeMargin : Pass.ClothMargin);
			const float Radius = bHair || !Pass.bProfiled ? Pass.Radius : CapsuleRadiusAt(Pass.Radius, *Pass.Profile, T, false);
			const float Allowed = (Radius + Margin) * View.Settings.WorldScale;
			if (Distance >= Allowed)
			{
				// The rest clearances only ever lower the allowed distance.
				return false;
			}
			return PushOntoAllowedDistance(View, CapsuleIndex, X, Q, Distance, Allowed, bHair, &Chain, Row, Type, ChainB, Fraction);
		}

		/**
		 * The candidate capsules of a prepared pass, from where the chains are when it starts: entry i for the joints and
		 * midpoints of chain i, entry NumChains + i for the points between chain i and its partner. Each region is the box
		 * of the points grown by Grow.
		 */
		void GatherHardCollideCandidates(const FSimContext& Ctx, const FHardCollideChainList& Infos, const FPassCapsuleList& Capsules, double Grow,
			FRegionList& OutRegions)
		{
			const int32 NumChains = Infos.Num();
			OutRegions.SetNum(2 * NumChains);
			check(Ctx.Chains.Num() == NumChains);
			const FHardCollideChain* InfoData = Infos.GetData();
			const FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
			FRegionCandidates* RegionData = OutRegions.GetData();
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
				const FHardCollideChain& Info = InfoData[ChainIndex];
				if (Info.NumJoints <= Info.Pin)
				{
					continue;
				}
				const FQVPhysicsChain& Chain = ChainData[ChainIndex];
				if (Info.bCollides)
				{
					// The joints Pin + 1..n and the midpoints of the segments from joint Pin on.
					RegionData[ChainIndex] = GatherRegionCandidates(Capsules, 0, EReachKind::Hair, Chain.Positions, Info.Pin, Info.NumJoints, Grow);
					AddToKind(ReachKindOf(Info.bHair, Chain.bIsCape), RegionData[ChainIndex]);
				}
			}
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = InfoData[ChainIndex];
				if (Info.Partner != INDEX_NONE && Info.NumJoints > Info.Pin)
				{
					// The points between the chains lie between the two chains' boxes; they take this chain's margin.
					const FRegionCandidates& PartnerRegion = InfoData[Info.Partner].bCollides && InfoData[Info.Partner].NumJoints > InfoData[Info.Partner].Pin
						? RegionData[Info.Partner]
						: GatherRegionCandidates(Capsules, 0, EReachKind::Hair, ChainData[Info.Partner].Positions, Info.Pin + 1, Info.NumJoints, Grow);
					RegionData[NumChains + ChainIndex] = BoxUnion(RegionData[ChainIndex], PartnerRegion);
					AddToKind(ReachKindOf(false, ChainData[ChainIndex].bIsCape), RegionData[NumChains + ChainIndex]);
				}
			}
			for (int32 Kind = 0; Kind < NumReachKinds; ++Kind)
			{
				if (bKindUsed[Kind])
				{
					KindRegions[Kind].Mask =
						CapsulesMeeting(Capsules, Groups[Kind], static_cast<EReachKind>(Kind), KindRegions[Kind].Min, KindRegions[Kind].Max);
				}
			}
			// Then each region's capsules among those of its kind's.
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = InfoData[ChainIndex];
				if (Info.NumJoints <= Info.Pin)
				{
					continue;
				}
				const bool bIsCape = ChainData[ChainIndex].bIsCape;
				if (Info.bCollides)
				{
					const int32 K = static_cast<int32>(ReachKindOf(Info.bHair, bIsCape));
					GatherCandidatesWithin(Capsules, Groups[K], static_cast<EReachKind>(K), KindRegions[K], RegionData[ChainIndex]);
				}
				if (Info.Partner != INDEX_NONE)
				{
					const int32 K = static_cast<int32>(ReachKindOf(false, bIsCape));
					GatherCandidatesWithin(Capsules, Groups[K], static_cast<EReachKind>(K), KindRegions[K], RegionData[NumChains + ChainIndex]);
				}
			}
		}

		/**
		 * Per region of a pass, the box around the reach boxes of its candidates (for its kind of chain): a point inside the
		 * region but outside that box is beyond every candidate's reach. Entries as in the regions; an empty box (no
		 * candidates) holds no point.
		 */
		void GatherCandidateReaches(const FSimContext& Ctx, const FHardCollideChainList& Infos, const FPassCapsuleList& Capsules,
			const FRegionList& Regions, FRegionList& OutReaches)
		{
			const int32 NumChains = Infos.Num();
			check(Regions.Num() == 2 * NumChains && Ctx.Chains.Num() == NumChains);
			OutReaches.SetNum(2 * NumChains);
			const FHardCollideChain* InfoData = Infos.GetData();
			const FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
			const FRegionCandidates* RegionData = Regions.GetData();
			FRegionCandidates* ReachData = OutReaches.GetData();
			const FPassCapsule* PassCapsules = Capsules.GetData();
			const auto ReachOf = [PassCapsules](const FRegionCandidates& Region, EReachKind Kind)
			{
				const int32 K = static_cast<int32>(Kind);
				const double Huge = TNumericLimits<double>::Max();
				FRegionCandidates Reach;
				Reach.Min = FVector(Huge, Huge, Huge);
				Reach.Max = FVector(-Huge, -Huge, -Huge);
				for (uint64 Left = Region.Mask; Left != 0; Left &= Left - 1)
				{
					const FPassCapsule& Pass = PassCapsules[FMath::CountTrailingZeros64(Left)];
					const FVector& Min = Pass.ReachMin[K];
					const FVector& Max = Pass.ReachMax[K];
					// A reach corner that is not a number leaves no box: such a capsule is never skipped.
					const bool bNumbers = (Min.X == Min.X) & (Min.Y == Min.Y) & (Min.Z == Min.Z) & (Max.X == Max.X) & (Max.Y == Max.Y) & (Max.Z == Max.Z);
					if (!bNumbers)
					{
						Reach.Min = FVector(-Huge, -Huge, -Huge);
						Reach.Max = FVector(Huge, Huge, Huge);
						return Reach;
					}
					Reach.Min = FVector(FMath::Min(Reach.Min.X, Min.X), FMath::Min(Reach.Min.Y, Min.Y), FMath::Min(Reach.Min.Z, Min.Z));
					Reach.Max = FVector(FMath::Max(Reach.Max.X, Max.X), FMath::Max(Reach.Max.Y, Max.Y), FMath::Max(Reach.Max.Z, Max.Z));
				}
				return Reach;
			};
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = InfoData[ChainIndex];
				const bool bIsCape = ChainData[ChainIndex].bIsCape;
				ReachData[ChainIndex] = ReachOf(RegionData[ChainIndex], ReachKindOf(Info.bHair, bIsCape));
				ReachData[NumChains + ChainIndex] = ReachOf(RegionData[NumChains + ChainIndex], ReachKindOf(false, bIsCape));
			}
		}

		/** True when every coordinate of P lies within Min..Max; a coordinate that is not a number does not. */
		FORCEINLINE bool IsWithin(const FVector& Min, const FVector& Max, const FVector& P)
		{
			return (P.X >= Min.X) & (P.X <= Max.X) & (P.Y >= Min.Y) & (P.Y <= Max.Y) & (P.Z >= Min.Z) & (P.Z <= Max.Z);
		}

		/**
		 * True when no point between A and B (the midpoint of a segment, a point between two chains' joints) can be pushed by
		 * a region's candidates, Reach the box around their reach boxes: both ends lie within the region, so every point
		 * between them does, and the box of the two ends lies apart from Reach. The points need not be built then.
		 */
		FORCEINLINE bool IsSpanBeyondReach(const FRegionCandidates& Region, const FRegionCandidates& Reach, const FVector& A, const FVector& B)
		{
			if (!(IsWithin(Region.Min, Region.Max, A) & IsWithin(Region.Min, Region.Max, B)))
			{
				return false;
			}
			const FVector Low(A.X < B.X ? A.X : B.X, A.Y < B.Y ? A.Y : B.Y, A.Z < B.Z ? A.Z : B.Z);
			const FVector High(A.X > B.X ? A.X : B.X, A.Y > B.Y ? A.Y : B.Y, A.Z > B.Z ? A.Z : B.Z);
			return (High.X < Reach.Min.X) | (Low.X > Reach.Max.X) | (High.Y < Reach.Min.Y) | (Low.Y > Reach.Max.Y) | (High.Z < Reach.Min.Z)
				| (Low.Z > Reach.Max.Z);
		}

		/** PushOutOfPassCapsules for X inside Region, from the candidates in Left on (see ForEachPassCapsuleAmong). */
		FORCENOINLINE bool PushOutOfPassCandidates(const FCapsuleView& View, const FPassCapsuleList& Capsules, const FRegionCandidates& Region, uint64 Left,
			FVector& X, bool bHair, EReachKind Kind, const FQVPhysicsChain& Chain, int32 Row, EContactPoint Type, const FQVPhysicsChain* ChainB,
			float Fraction)
		{
			const FPassCapsule* PassCapsules = Capsules.GetData();
			return ForEachPassCapsuleAmong(Capsules, Region, Left, X, bHair, Kind,
				[&](int32 CapsuleIndex)
				{ return PushOutOfPassCapsule(View, PassCapsules[CapsuleIndex], CapsuleIndex, X, bHair, Kind, Chain, Row, Type, ChainB, Fraction); });
		}

		/**
		 * PushOutOfPassCapsules for one point of a chain with the candidates of its region, Reach the box around their reach
		 * boxes (GatherCandidateReaches). Most points lie beyond every candidate's reach: they are let go without setting up
		 * the pushes, most of them after the one test against Reach.
		 */
		FORCEINLINE bool PushPoint(const FCapsuleView& View, const FPassCapsuleList& Capsules, const FRegionCandidates& Region,
			const FRegionCandidates& Reach, FVector& X, bool bHair, const FQVPhysicsChain& Chain, int32 Row, EContactPoint Type,
			const FQVPhysicsChain* ChainB, float Fraction)
		{
			const EReachKind Kind = ReachKindOf(bHair, Chain.bIsCape);
			if (IsBeyondReach(Region.Min, Region.Max, X))
			{
				return PushOutOfPassCapsules(View, Capsules, Region, X, bHair, Kind, Chain, Row, Type, ChainB, Fraction);
			}
			if (IsBeyondReach(Reach.Min, Reach.Max, X) && Capsules.Num() <= MaskedCapsules)
			{
				return false;
			}
			// The candidates are scanned once: the pushes start at the first one that may reach X.
			const uint64 Left = FirstWithinReach(Capsules, Region, X, Kind);
			return (Left != 0 || Capsules.Num() > MaskedCapsules)
				&& PushOutOfPassCandidates(View, Capsules, Region, Left, X, bHair, Kind, Chain, Row, Type, ChainB, Fraction);
		}

		/** Length restore of the free joints Pin + 1..NumJoints of a chain. */
		FORCEINLINE void RestoreRowLengths(FQVPhysicsChain& Chain, int32 Pin, int32 NumJoints)
		{
			for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
			{
				RestoreLength(Chain, Joint);
			}
		}

		/**
		 * The rounds over prepared chains and their candidate regions. A chain's joints are not visited again while the
		 * chain is as the last visit left it, when that visit moved nothing (no push, and the length restore changed no
		 * bit): the same arithmetic on the same values would move nothing again. Likewise the points between a pair.
		 */
		void HardCollideRounds(FSimContext& Ctx, const FHardCollideChainList& Infos, const FPassCapsuleList& Capsules, const FRegionList& Regions,
			const FRegionList& Reaches)
		{
			const int32 NumChains = Ctx.Chains.Num();
			check(Regions.Num() == 2 * NumChains && Reaches.Num() == 2 * NumChains);
			const FRegionCandidates* RegionData = Regions.GetData();
			const FRegionCandidates* ReachData = Reaches.GetData();
			// Per chain: a count of the changes made to it, the count after its last visit when that visit changed nothing
			// (else -1), and the same for the visit of its pair (both chains' counts).
			TArray<int32, TInlineAllocator<64>> Changes;
			TArray<int32, TInlineAllocator<64>> QuietAt;
			TArray<int32, TInlineAllocator<64>> PairQuietAt;
			TArray<int32, TInlineAllocator<64>> PairPartnerQuietAt;
			Changes.SetNumZeroed(NumChains);
			QuietAt.Init(-1, NumChains);
			PairQuietAt.Init(-1, NumChains);
			PairPartnerQuietAt.Init(-1, NumChains);
			// Every per-chain record holds NumChains entries: read through their data.
			check(Infos.Num() == NumChains);
			const FHardCollideChain* InfoData = Infos.GetData();
			FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
			int32* ChangeData = Changes.GetData();
			int32* QuietData = QuietAt.GetData();
			int32* PairQuietData = PairQuietAt.GetData();
			int32* PairPartnerQuietData = PairPartnerQuietAt.GetData();
			const bool bAllMasked = Capsules.Num() <= MaskedCapsules;
			for (int32 Round = 0; Round < HardCollisionRounds; ++Round)
			{
				for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
				{
					const FHardCollideChain& Info = InfoData[ChainIndex];
					if (!Info.bCollides || QuietData[ChainIndex] == ChangeData[ChainIndex])
					{
						continue;
					}
					FQVPhysicsChain& Chain = ChainData[ChainIndex];
					// Read through the data: the chain holds NumJoints + 1 points.
					check(Chain.Positions.Num() > Info.NumJoints && Chain.RestLengths.Num() >= Info.NumJoints);
					const FVector* Positions = Chain.Positions.GetData();
					const int32 Pin = Info.Pin;
					const int32 NumJoints = Info.NumJoints;
					const bool bHair = Info.bHair;
					bool bChanged = false;
					// A chain that nothing has changed since its region was gathered lies inside it, its joints and its
					// segments' midpoints (which lie between two joints) too; when the region has no candidate capsules
					// and every capsule is masked, none of them can be pushed: the pushes are skipped, the restore is not.
					const bool bNoneNear = RegionData[ChainIndex].Mask == 0 && ChangeData[ChainIndex] == 0 && bAllMasked;
					for (int32 Joint = Pin + 1; Joint <= NumJoints && !bNoneNear; ++Joint)
					{
						// A cloth joint and the midpoint below it that no candidate can reach are let go together.
						if (!bHair && bAllMasked && IsSpanBeyondReach(RegionData[ChainIndex], ReachData[ChainIndex], Positions[Joint - 1], Positions[Joint]))
						{
							continue;
						}
						FVector Point = Positions[Joint];
						if (PushPoint(Ctx, Capsules, RegionData[ChainIndex], ReachData[ChainIndex], Point, bHair, Chain, Joint, EContactPoint::Joint, nullptr, 0.0f))
						{
							ApplyHardContact(Chain, Joint, Point);
							bChanged = true;
						}
						if (!bHair)
						{
							const FVector Mid = (Positions[Joint - 1] + Positions[Joint]) / 2.0;
							FVector Moved = Mid;
							if (PushPoint(Ctx, Capsules, RegionData[ChainIndex], ReachData[ChainIndex], Moved, false, Chain, Joint, EContactPoint::SegmentMidpoint, nullptr, 0.0f))
							{
								const FVector Delta = Moved - Mid;
								const int32 Parent = Joint - 1;
								if (Parent >= 1 && Parent > Pin)
								{
									ApplyHardContact(Chain, Joint, Positions[Joint] + Delta);
									ApplyHardContact(Chain, Parent, Positions[Parent] + Delta);
								}
								else
								{
									ApplyHardContact(Chain, Joint, Positions[Joint] + Delta * 2.0);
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
							bChanged = RestoreLengthChanges(Chain, Joint) || bChanged;
						}
					}
					ChangeData[ChainIndex] += bChanged ? 1 : 0;
					QuietData[ChainIndex] = bChanged ? -1 : ChangeData[ChainIndex];
				}

				for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
				{
					const FHardCollideChain& Info = InfoData[ChainIndex];
					const int32 OtherIndex = Info.Partner;
					if (OtherIndex == INDEX_NONE || (PairQuietData[ChainIndex] == ChangeData[ChainIndex] && PairPartnerQuietData[ChainIndex] == ChangeData[OtherIndex]))
					{
						continue;
					}
					FQVPhysicsChain& Chain = ChainData[ChainIndex];
					FQVPhysicsChain& Other = ChainData[OtherIndex];
					check(Chain.Positions.Num() > Info.NumJoints && Other.Positions.Num() > Info.NumJoints);
					const FVector* Positions = Chain.Positions.GetData();
					const FVector* OtherPositions = Other.Positions.GetData();
					bool bChanged = false;
					// Likewise for the points between two chains that nothing has changed since the pair's region was
					// gathered around their rows: each lies between the two joints of its row (the fractions are below 1),
					// so inside the region, and a region without candidates holds no point any capsule reaches.
					const FHardCollideChain& OtherInfo = InfoData[OtherIndex];
					const bool bRowsInRegion =
						Info.bCollides && (!(OtherInfo.bCollides && OtherInfo.NumJoints > OtherInfo.Pin) || OtherInfo.Pin <= Info.Pin + 1);
					const bool bNoneNear = bRowsInRegion && RegionData[NumChains + ChainIndex].Mask == 0 && ChangeData[ChainIndex] == 0
						&& ChangeData[OtherIndex] == 0 && bAllMasked;
					for (int32 Joint = Info.Pin + 1; Joint <= Info.NumJoints && !bNoneNear; ++Joint)
					{
						// The row's points between the chains that no candidate can reach are let go before they are built.
						if (bAllMasked && IsSpanBeyondReach(RegionData[NumChains + ChainIndex], ReachData[NumChains + ChainIndex], Positions[Joint], OtherPositions[Joint]))
						{
							continue;
						}
						for (const float Fraction : BetweenChainFractions)
						{
							const FVector Sample = Positions[Joint] + (OtherPositions[Joint] - Positions[Joint]) * Fraction;
							FVector Moved = Sample;
							if (PushPoint(Ctx, Capsules, RegionData[NumChains + ChainIndex], ReachData[NumChains + ChainIndex], Moved, false, Chain, Joint, EContactPoint::BetweenChains, &Other, Fraction))
							{
								// Shared so that the sample point moves by exactly the push.
								const FVector Delta = Moved - Sample;
								const float Weight = (1.0f - Fraction) * (1.0f - Fraction) + Fraction * Fraction;
								ApplyHardContact(Chain, Joint, Positions[Joint] + Delta * (1.0f - Fraction) / Weight);
								ApplyHardContact(Other, Joint, OtherPositions[Joint] + Delta * Fraction / Weight);
								bChanged = true;
							}
						}
					}
					if (bChanged)
					{
						// The pushes move whole rows of both strips at once, by up to a capsule's radius: put both strips back
						// at their bone lengths, as the joint pushes are after every round but the last.
						RestoreRowLengths(Chain, Info.Pin, Info.NumJoints);
						RestoreRowLengths(Other, Info.Pin, Info.NumJoints);
						++ChangeData[ChainIndex];
						++ChangeData[OtherIndex];
					}
					PairQuietData[ChainIndex] = bChanged ? -1 : ChangeData[ChainIndex];
					PairPartnerQuietData[ChainIndex] = bChanged ? -1 : ChangeData[OtherIndex];
				}
			}
		}
	}

	void PrepareHardCollide(const FSimContext& Ctx, FHardCollideChainList& OutChains)
	{
		const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
		const int32 NumChains = Ctx.Chains.Num();
		OutChains.SetNum(NumChains);
		// Both hold NumChains entries: read through their data.
		const FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
		FHardCollideChain* InfoData = OutChains.GetData();
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			const FChainKind Kind = Ctx.Kind(ChainData[ChainIndex]);
			FHardCollideChain& Info = InfoData[ChainIndex];
			Info = FHardCollideChain();
			Info.bCollides = Kind.bValid && !Kind.IsBody();
			Info.bHair = Kind.IsHair();
			Info.bCloth = Kind.bValid && Kind.IsCloth();
			Info.Pin = Kind.Pin();
			Info.NumJoints = ChainData[ChainIndex].BoneIndices.Num();
		}
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			FHardCollideChain& Info = InfoData[ChainIndex];
			const int32 OtherIndex = Info.bCloth ? RingNeighbour(Ctx.Chains, ChainIndex) : ChainIndex;
			if (OtherIndex == ChainIndex)
			{
				continue;
			}
			const FQVPhysicsChain& Chain = ChainData[ChainIndex];
			const FQVPhysicsChain& Other = ChainData[OtherIndex];
			if (Other.BoneIndices.Num() != Info.NumJoints
				|| static_cast<float>((Chain.AnimPositions[0] - Other.AnimPositions[0]).Size()) > MaxRootDistance)
			{
				continue;
			}
			Info.Partner = OtherIndex;
		}
	}

	FORCENOINLINE bool PushOutOfPassCapsules(const FCapsuleView& View, const FPassCapsuleList& Capsules, const FRegionCandidates& Region, FVector& X,
		bool bHair, EReachKind Kind, const FQVPhysicsChain& Chain, int32 Row, EContactPoint Type, const FQVPhysicsChain* ChainB, float Fraction)
	{
		const FPassCapsule* PassCapsules = Capsules.GetData();
		return ForEachPassCapsule(Capsules, Region, X, bHair, Kind,
			[&](int32 CapsuleIndex)
			{ return PushOutOfPassCapsule(View, PassCapsules[CapsuleIndex], CapsuleIndex, X, bHair, Kind, Chain, Row, Type, ChainB, Fraction); });
	}

	void HardCollide(FSimContext& Ctx)
	{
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
		FRegionList Regions;
		GatherHardCollideCandidates(Ctx, Infos, Capsules, HardCollideRegionGrowCm * Ctx.Settings.WorldScale, Regions);
		FRegionList Reaches;
		GatherCandidateReaches(Ctx, Infos, Capsules, Regions, Reaches);
		HardCollideRounds(Ctx, Infos, Capsules, Regions, Reaches);
	}
}
