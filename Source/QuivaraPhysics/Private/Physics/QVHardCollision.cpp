#include "Physics/QVHardCollision.h"

#include "Physics/QVChainNeighbours.h"
#include "Physics/QVLengthRestore.h"
#include "Physics/QVPhysicsConstants.h"
#include "Math/VectorRegister.h"

namespace QVPhysics
{
	namespace
	{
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

		/** What a visit of one chain (or pair of chains) reads for every point it pushes. */
		struct FVisit
		{
			const FCapsuleView* View = nullptr;
			const FPassCapsule* Capsules = nullptr;
			int32 NumCapsules = 0;
			// The masked capsules of the chain's group (hair or cloth).
			uint64 Group = 0;
			EReachKind Kind = EReachKind::Hair;
			bool bHair = false;
			const FQVPhysicsChain* Chain = nullptr;
			// The other chain of a pair, for the points between the two.
			const FQVPhysicsChain* ChainB = nullptr;
		};

		/** Which point of the visit a push is for: its row, its type and (between chains) its fraction. */
		struct FVisitPoint
		{
			int32 Row = 0;
			EContactPoint Type = EContactPoint::Joint;
			float Fraction = 0.0f;
		};

		/**
		 * Pushes X out of the capsules of the visit's group from the candidates in Left on (bits of masked capsules, in
		 * capsule order), then out of the capsules past the masked ones; once a push has moved X, every later capsule of the
		 * group is tested, as X may have left the box the candidates were gathered for. A capsule whose reach box does not
		 * hold X is let go: it cannot move X. Returns whether X moved.
		 */
		FORCENOINLINE bool PushVisitPointFrom(const FVisit& Visit, uint64 Left, FVector& X, const FVisitPoint& Point)
		{
			const FPassCapsule* Data = Visit.Capsules;
			const int32 K = static_cast<int32>(Visit.Kind);
			const FQVPhysicsChain& Chain = *Visit.Chain;
			bool bMoved = false;
			while (Left != 0)
			{
				const int32 CapsuleIndex = static_cast<int32>(FMath::CountTrailingZeros64(Left));
				Left &= Left - 1;
				const FPassCapsule& Pass = Data[CapsuleIndex];
				if (IsBeyondReach(Pass.ReachMin[K], Pass.ReachMax[K], X)
					|| !PushOutOfPassCapsule(*Visit.View, Pass, CapsuleIndex, X, Visit.bHair, Visit.Kind, Chain, Point.Row, Point.Type, Visit.ChainB,
						Point.Fraction))
				{
					continue;
				}
				if (!bMoved)
				{
					bMoved = true;
					// The group's capsules after this one (a shift by 64 leaves none).
					const uint64 Later = CapsuleIndex + 1 < 64 ? ~((uint64(1) << (CapsuleIndex + 1)) - 1) : 0;
					Left = Visit.Group & Later;
				}
			}
			for (int32 CapsuleIndex = MaskedCapsules; CapsuleIndex < Visit.NumCapsules; ++CapsuleIndex)
			{
				const FPassCapsule& Pass = Data[CapsuleIndex];
				if (!(Visit.bHair ? Pass.bCollidesHair : Pass.bCollidesCloth) || IsBeyondReach(Pass.ReachMin[K], Pass.ReachMax[K], X))
				{
					continue;
				}
				bMoved = PushOutOfPassCapsule(*Visit.View, Pass, CapsuleIndex, X, Visit.bHair, Visit.Kind, Chain, Point.Row, Point.Type, Visit.ChainB,
							 Point.Fraction)
					|| bMoved;
			}
			return bMoved;
		}

		/**
		 * Pushes X out of the capsules of the visit's group, Mask the masked ones that may reach it (every other masked
		 * capsule of the group provably cannot). The candidates are scanned once for the first whose reach box and reach
		 * from its axis line hold X, the two tests its push starts with; only then is the push set up. Returns whether X
		 * moved.
		 */
		FORCEINLINE bool PushVisitPoint(const FVisit& Visit, uint64 Mask, FVector& X, const FVisitPoint& Point)
		{
			const FPassCapsule* Data = Visit.Capsules;
			const int32 K = static_cast<int32>(Visit.Kind);
			for (uint64 Left = Mask; Left != 0; Left &= Left - 1)
			{
				const FPassCapsule& Pass = Data[FMath::CountTrailingZeros64(Left)];
				if (IsBeyondReach(Pass.ReachMin[K], Pass.ReachMax[K], X))
				{
					continue;
				}
				const FVector FromA = X - Pass.AxisA;
				if (!IsBeyondLineReach(Pass, K, FromA, FVector::DotProduct(FromA, Pass.Axis)))
				{
					return PushVisitPointFrom(Visit, Left, X, Point);
				}
			}
			return Visit.NumCapsules > MaskedCapsules && PushVisitPointFrom(Visit, 0, X, Point);
		}

		/**
		 * The index of the first of Points[0..NumPoints) whose reach box and reach from the axis line (the two tests a push
		 * starts with) some capsule of Near (masked capsules of the visit's group) holds, or NumPoints when none does: every
		 * point before it is let go unmoved by the masked capsules. Scanned capsule by capsule.
		 */
		FORCEINLINE int32 FirstWithinReach(const FVisit& Visit, uint64 Near, const FVector* Points, int32 NumPoints)
		{
			const FPassCapsule* Data = Visit.Capsules;
			const int32 K = static_cast<int32>(Visit.Kind);
			int32 First = NumPoints;
			for (uint64 Left = Near; Left != 0 && First > 0; Left &= Left - 1)
			{
				const FPassCapsule& Pass = Data[FMath::CountTrailingZeros64(Left)];
				// Only the points before the first found so far can move it earlier.
				for (int32 Index = 0; Index < First; ++Index)
				{
					const FVector& X = Points[Index];
					if (IsBeyondReach(Pass.ReachMin[K], Pass.ReachMax[K], X))
					{
						continue;
					}
					const FVector FromA = X - Pass.AxisA;
					if (!IsBeyondLineReach(Pass, K, FromA, FVector::DotProduct(FromA, Pass.Axis)))
					{
						First = Index;
						break;
					}
				}
			}
			return First;
		}

		/**
		 * The box around points, and whether it holds them for sure: every coordinate a number below LargestBoundedCm in
		 * size (so that a point built between two of them, a midpoint or a point between two rows, lies inside it too). In
		 * vector lanes X, Y, Z and a copy of Z; a lane minimum and maximum drop a coordinate that is not a number, the sum
		 * keeps it.
		 */
		struct FPointBox
		{
			VectorRegister4Double Low;
			VectorRegister4Double High;
			// Per lane a sum of the coordinates: not a number when any of them is not.
			VectorRegister4Double Total;

			FPointBox() = default;
			explicit FPointBox(const FVector& P) : Low(Load(P)), High(Low), Total(Low) {}

			static FORCEINLINE VectorRegister4Double Load(const FVector& P) { return MakeVectorRegisterDouble(P.X, P.Y, P.Z, P.Z); }

			/** The box of Points[First..Last] (First <= Last). */
			static FORCEINLINE FPointBox Of(const FVector* Points, int32 First, int32 Last)
			{
				FPointBox Box(Points[First]);
				for (int32 Index = First + 1; Index <= Last; ++Index)
				{
					Box.Add(Points[Index]);
				}
				return Box;
			}

			/** Grows the box to hold Other. */
			FORCEINLINE void Add(const FPointBox& Other)
			{
				Low = VectorMin(Other.Low, Low);
				High = VectorMax(Other.High, High);
				Total = VectorAdd(Total, Other.Total);
			}

			FORCEINLINE void Add(const FVector& P)
			{
				const VectorRegister4Double Lanes = Load(P);
				Low = VectorMin(Lanes, Low);
				High = VectorMax(Lanes, High);
				Total = VectorAdd(Total, Lanes);
			}

			FORCEINLINE bool IsBounded() const
			{
				const VectorRegister4Double Largest = MakeVectorRegisterDouble(LargestBoundedCm, LargestBoundedCm, LargestBoundedCm, LargestBoundedCm);
				const VectorRegister4Double Holds = VectorBitwiseAnd(VectorCompareEQ(Total, Total),
					VectorBitwiseAnd(VectorCompareGT(Low, VectorSubtract(VectorZeroDouble(), Largest)), VectorCompareLT(High, Largest)));
				return VectorMaskBits(Holds) == 0xF;
			}
		};

		/** What the visits of one kind of chain look their candidates up in: the pass table's reach boxes for the kind and the group's capsules. */
		struct FKindCandidates
		{
			const FPassReachLanes* Reach = nullptr;
			uint64 Group = 0;
		};

		/**
		 * The box around the points a visit may push and the candidates it gives: the capsules of the group whose reach
		 * meets it, or the whole group while the box may not hold the points.
		 */
		struct FVisitBox
		{
			FPointBox Box;
			uint64 Mask = 0;
			bool bBounded = false;

			explicit FVisitBox(const FPointBox& InBox) : Box(InBox) {}

			FORCEINLINE void Gather(const FVisit& Visit, const FKindCandidates& Kind)
			{
				bBounded = Box.IsBounded();
				if (!bBounded)
				{
					Mask = Visit.Group;
					return;
				}
				Mask = Kind.Reach->MeetingBounded(Box.Low, Box.High) & Kind.Group;
			}

			/**
			 * The candidates for the points between A and B (both included, inside the box): those whose reach meets the box
			 * of the two; all of the visit's while its box may not hold its points.
			 */
			FORCEINLINE uint64 Between(const FVisit& Visit, const FVector& A, const FVector& B) const
			{
				if (!bBounded)
				{
					return Mask;
				}
				// In lanes X, Y, Z and a copy of Z: per lane A < B ? A : B and A > B ? A : B.
				const VectorRegister4Double ALanes = FPointBox::Load(A);
				const VectorRegister4Double BLanes = FPointBox::Load(B);
				const VectorRegister4Double Low = VectorMin(ALanes, BLanes);
				const VectorRegister4Double High = VectorMax(ALanes, BLanes);
				const FPassCapsule* Data = Visit.Capsules;
				const int32 K = static_cast<int32>(Visit.Kind);
				uint64 Near = 0;
				for (uint64 Left = Mask; Left != 0; Left &= Left - 1)
				{
					const uint32 CapsuleIndex = static_cast<uint32>(FMath::CountTrailingZeros64(Left));
					// Apart on a coordinate where the reach box ends below the box or starts above it.
					const VectorRegister4Double Apart = VectorBitwiseOr(VectorCompareLT(FPointBox::Load(Data[CapsuleIndex].ReachMax[K]), Low),
						VectorCompareGT(FPointBox::Load(Data[CapsuleIndex].ReachMin[K]), High));
					Near |= static_cast<uint64>(VectorMaskBits(Apart) == 0) << CapsuleIndex;
				}
				return Near;
			}

			/**
			 * For the points between A and B at BetweenChainFractions: sets OutNear to Between(Visit, A, B) and returns the
			 * index of the first point that a capsule of OutNear may reach (FirstWithinReach), or the number of fractions when
			 * none may. The points are built as the visit builds them.
			 */
			FORCEINLINE int32 FirstSampleWithinReach(const FVisit& Visit, const FVector& A, const FVector& B, uint64& OutNear) const
			{
				constexpr int32 NumFractions = UE_ARRAY_COUNT(BetweenChainFractions);
				OutNear = Between(Visit, A, B);
				if (OutNear == 0)
				{
					return NumFractions;
				}
				FVector Samples[NumFractions];
				for (int32 Index = 0; Index < NumFractions; ++Index)
				{
					Samples[Index] = A + (B - A) * BetweenChainFractions[Index];
				}
				return FirstWithinReach(Visit, OutNear, Samples, NumFractions);
			}
		};

		/** Length restore of the free joints Pin + 1..NumJoints of a chain. */
		FORCEINLINE void RestoreRowLengths(FQVPhysicsChain& Chain, int32 Pin, int32 NumJoints)
		{
			for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
			{
				RestoreLength(Chain, Joint);
			}
		}

		/**
		 * One visit of a chain: pushes its free joints and (cloth) its segment midpoints out of the capsules, in order, and
		 * restores its lengths after every round but the last. The candidates are the capsules whose reach meets the box of
		 * the points the visit starts from, narrowed per segment to those meeting the box of its two ends (which holds the
		 * joint and the midpoint); a push widens the box to the moved joints. RowBox is the box of the chain's free joints as
		 * the visit starts. Returns whether the visit changed any bit.
		 */
		bool VisitChain(const FVisit& Visit, const FKindCandidates& Lanes, FQVPhysicsChain& Chain, const FHardCollideChain& Info, const FPointBox& RowBox,
			bool bRestore)
		{
			const int32 Pin = Info.Pin;
			const int32 NumJoints = Info.NumJoints;
			bool bChanged = false;
			if (NumJoints > Pin)
			{
				const bool bHair = Visit.bHair;
				// Read through the data: the chain holds NumJoints + 1 points.
				check(Chain.Positions.Num() > NumJoints && Chain.RestLengths.Num() >= NumJoints);
				const FVector* Positions = Chain.Positions.GetData();
				// Hair pushes the joints Pin + 1..n only; cloth also the midpoints of the segments from joint Pin on.
				FVisitBox Box(RowBox);
				if (!bHair)
				{
					Box.Box.Add(Positions[Pin]);
				}
				Box.Gather(Visit, Lanes);
				const bool bUnmasked = Visit.NumCapsules > MaskedCapsules;
				const auto Moved = [&](int32 Joint)
				{
					Box.Box.Add(Positions[Joint]);
					Box.Gather(Visit, Lanes);
				};
				for (int32 Joint = Pin + 1; Joint <= NumJoints && (Box.Mask != 0 || bUnmasked); ++Joint)
				{
					FVisitPoint Point;
					Point.Row = Joint;
					if (bHair)
					{
						FVector X = Positions[Joint];
						if (PushVisitPoint(Visit, Box.Mask, X, Point))
						{
							ApplyHardContact(Chain, Joint, X);
							Moved(Joint);
							bChanged = true;
						}
						continue;
					}
					uint64 Near = Box.Between(Visit, Positions[Joint - 1], Positions[Joint]);
					if (Near == 0 && !bUnmasked)
					{
						// Neither the joint nor the midpoint can be reached.
						continue;
					}
					FVector X = Positions[Joint];
					if (PushVisitPoint(Visit, Near, X, Point))
					{
						ApplyHardContact(Chain, Joint, X);
						Moved(Joint);
						Near = Box.Between(Visit, Positions[Joint - 1], Positions[Joint]);
						bChanged = true;
					}
					const FVector Mid = (Positions[Joint - 1] + Positions[Joint]) / 2.0;
					FVector MovedMid = Mid;
					Point.Type = EContactPoint::SegmentMidpoint;
					if (PushVisitPoint(Visit, Near, MovedMid, Point))
					{
						const FVector Delta = MovedMid - Mid;
						const int32 Parent = Joint - 1;
						if (Parent >= 1 && Parent > Pin)
						{
							ApplyHardContact(Chain, Joint, Positions[Joint] + Delta);
							ApplyHardContact(Chain, Parent, Positions[Parent] + Delta);
							Moved(Parent);
						}
						else
						{
							ApplyHardContact(Chain, Joint, Positions[Joint] + Delta * 2.0);
						}
						Moved(Joint);
						bChanged = true;
					}
				}
			}
			if (bRestore)
			{
				bChanged = RestoreLengthsChange(Chain, Pin + 1, NumJoints) || bChanged;
			}
			return bChanged;
		}

		/**
		 * One visit of the points between a chain and its partner, row by row from Pin + 1 on: pushes each out of the
		 * capsules and shares the push between the two rows. The candidates come from the box of both chains' rows, narrowed
		 * per row to the box of its two joints (which holds the points between them); PairBox is the box of both chains' rows
		 * Pin + 1..n as the visit starts. Returns whether any point moved. Inline: most of the rounds' work is here.
		 */
		FORCEINLINE bool VisitPair(const FVisit& Visit, const FKindCandidates& Lanes, FQVPhysicsChain& Chain, FQVPhysicsChain& Other,
			const FHardCollideChain& Info, const FPointBox& PairBox)
		{
			const int32 NumJoints = Info.NumJoints;
			if (NumJoints <= Info.Pin)
			{
				return false;
			}
			check(Chain.Positions.Num() > NumJoints && Other.Positions.Num() > NumJoints);
			const FVector* Positions = Chain.Positions.GetData();
			const FVector* OtherPositions = Other.Positions.GetData();
			FVisitBox Box(PairBox);
			Box.Gather(Visit, Lanes);
			const bool bUnmasked = Visit.NumCapsules > MaskedCapsules;
			bool bChanged = false;
			constexpr int32 NumFractions = UE_ARRAY_COUNT(BetweenChainFractions);
			for (int32 Joint = Info.Pin + 1; Joint <= NumJoints && (Box.Mask != 0 || bUnmasked); ++Joint)
			{
				uint64 Near = 0;
				// The points before the first that a candidate may reach are let go unmoved: start there.
				int32 From = 0;
				if (bUnmasked)
				{
					Near = Box.Between(Visit, Positions[Joint], OtherPositions[Joint]);
				}
				else
				{
					From = Box.FirstSampleWithinReach(Visit, Positions[Joint], OtherPositions[Joint], Near);
				}
				FVisitPoint Point;
				Point.Row = Joint;
				Point.Type = EContactPoint::BetweenChains;
				for (int32 FractionIndex = From; FractionIndex < NumFractions; ++FractionIndex)
				{
					if (Near == 0 && !bUnmasked)
					{
						// No point of the row can be reached.
						break;
					}
					const float Fraction = BetweenChainFractions[FractionIndex];
					const FVector Sample = Positions[Joint] + (OtherPositions[Joint] - Positions[Joint]) * Fraction;
					FVector MovedSample = Sample;
					Point.Fraction = Fraction;
					if (PushVisitPoint(Visit, Near, MovedSample, Point))
					{
						// Shared so that the sample point moves by exactly the push.
						const FVector Delta = MovedSample - Sample;
						const float Weight = (1.0f - Fraction) * (1.0f - Fraction) + Fraction * Fraction;
						ApplyHardContact(Chain, Joint, Positions[Joint] + Delta * (1.0f - Fraction) / Weight);
						ApplyHardContact(Other, Joint, OtherPositions[Joint] + Delta * Fraction / Weight);
						Box.Box.Add(Positions[Joint]);
						Box.Box.Add(OtherPositions[Joint]);
						Box.Gather(Visit, Lanes);
						Near = Box.Between(Visit, Positions[Joint], OtherPositions[Joint]);
						bChanged = true;
					}
				}
			}
			if (bChanged)
			{
				// The pushes move whole rows of both strips at once, by up to a capsule's radius: put both strips back at
				// their bone lengths, as the joint pushes are after every round but the last.
				RestoreRowLengths(Chain, Info.Pin, NumJoints);
				RestoreRowLengths(Other, Info.Pin, NumJoints);
			}
			return bChanged;
		}

		/**
		 * The box of every colliding chain's free joints Pin + 1..n, kept while the chain is as it was when the box was taken
		 * (its count of changes the same).
		 */
		class FRowBoxes
		{
		public:
			FRowBoxes() = default;
			// Holds pointers into its own tables.
			FRowBoxes(const FRowBoxes&) = delete;
			FRowBoxes& operator=(const FRowBoxes&) = delete;

			void Init(int32 NumChains)
			{
				Boxes.SetNumUninitialized(NumChains);
				At.Init(-1, NumChains);
				BoxData = Boxes.GetData();
				AtData = At.GetData();
			}

			/** Takes the box of a chain with free joints, its count of changes Changes. */
			FORCEINLINE const FPointBox& Take(const FQVPhysicsChain& Chain, const FHardCollideChain& Info, int32 ChainIndex, int32 Changes)
			{
				check(Info.NumJoints > Info.Pin && Chain.Positions.Num() > Info.NumJoints);
				FPointBox& Box = BoxData[ChainIndex];
				Box = FPointBox::Of(Chain.Positions.GetData(), Info.Pin + 1, Info.NumJoints);
				AtData[ChainIndex] = Changes;
				return Box;
			}

			/** The box of a chain with free joints whose count of changes is Changes: the kept one while it holds. */
			FORCEINLINE const FPointBox& Of(const FQVPhysicsChain& Chain, const FHardCollideChain& Info, int32 ChainIndex, int32 Changes)
			{
				return AtData[ChainIndex] == Changes ? BoxData[ChainIndex] : Take(Chain, Info, ChainIndex, Changes);
			}

		private:
			TArray<FPointBox, TInlineAllocator<64>> Boxes;
			TArray<int32, TInlineAllocator<64>> At;
			// The tables' data, which Init sets for the whole pass.
			FPointBox* BoxData = nullptr;
			int32* AtData = nullptr;
		};

		/** The candidate tables of every kind of chain: the pass table's reach boxes for the kind and the capsules of its group. */
		void GatherKindCandidates(const FPassCapsuleList& Capsules, uint64 HairGroup, uint64 ClothGroup, FKindCandidates OutKinds[NumReachKinds])
		{
			for (int32 K = 0; K < NumReachKinds; ++K)
			{
				OutKinds[K].Reach = &Capsules.ReachLanes[K];
				OutKinds[K].Group = K == static_cast<int32>(EReachKind::Hair) ? HairGroup : ClothGroup;
			}
		}

		/**
		 * The visits a round is due to make, a bit per chain: a colliding chain's visit is due until a visit of it changes
		 * nothing, and again once the chain changes; likewise the visit of a chain's pair (a bit per chain with a partner)
		 * until a visit of the pair changes nothing, and again once either chain of the pair changes.
		 */
		class FDueVisits
		{
		public:
			FDueVisits() = default;
			// Holds pointers into its own tables.
			FDueVisits(const FDueVisits&) = delete;
			FDueVisits& operator=(const FDueVisits&) = delete;

			void Init(const FHardCollideChain* Infos, int32 NumChains)
			{
				NumWords = (NumChains + 63) / 64;
				Collides.SetNumZeroed(NumWords);
				Pairs.SetNumZeroed(NumWords);
				PairedByFirst.Init(INDEX_NONE, NumChains);
				PairedByNext.Init(INDEX_NONE, NumChains);
				uint64* CollideData = Collides.GetData();
				uint64* PairData = Pairs.GetData();
				int32* FirstData = PairedByFirst.GetData();
				int32* NextData = PairedByNext.GetData();
				for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
				{
					const FHardCollideChain& Info = Infos[ChainIndex];
					CollideData[ChainIndex >> 6] |= static_cast<uint64>(Info.bCollides) << (ChainIndex & 63);
					if (Info.Partner != INDEX_NONE)
					{
						check(Info.Partner >= 0 && Info.Partner < NumChains);
						PairData[ChainIndex >> 6] |= uint64(1) << (ChainIndex & 63);
						NextData[ChainIndex] = FirstData[Info.Partner];
						FirstData[Info.Partner] = ChainIndex;
					}
				}
				Chains = Collides;
				CollideBits = Collides.GetData();
				ChainBits = Chains.GetData();
				PairBits = Pairs.GetData();
				FirstPaired = PairedByFirst.GetData();
				NextPaired = PairedByNext.GetData();
			}

			/** The first chain at or after From whose visit is due, or INDEX_NONE. */
			FORCEINLINE int32 NextChain(int32 From) const { return Next(ChainBits, From); }

			/** The first chain at or after From the visit of whose pair is due, or INDEX_NONE. */
			FORCEINLINE int32 NextPair(int32 From) const { return Next(PairBits, From); }

			/** A visit of the chain changed nothing. */
			FORCEINLINE void ChainQuiet(int32 ChainIndex) { ChainBits[ChainIndex >> 6] &= ~(uint64(1) << (ChainIndex & 63)); }

			/** A visit of the chain's pair changed nothing. */
			FORCEINLINE void PairQuiet(int32 ChainIndex) { PairBits[ChainIndex >> 6] &= ~(uint64(1) << (ChainIndex & 63)); }

			/** The chain changed: its visit (when it collides) and those of every pair it belongs to are due. */
			FORCEINLINE void Changed(int32 ChainIndex, const FHardCollideChain& Info)
			{
				const int32 Word = ChainIndex >> 6;
				const uint64 Bit = uint64(1) << (ChainIndex & 63);
				ChainBits[Word] |= CollideBits[Word] & Bit;
				PairBits[Word] |= Info.Partner != INDEX_NONE ? Bit : 0;
				for (int32 Pair = FirstPaired[ChainIndex]; Pair != INDEX_NONE; Pair = NextPaired[Pair])
				{
					PairBits[Pair >> 6] |= uint64(1) << (Pair & 63);
				}
			}

		private:
			FORCEINLINE int32 Next(const uint64* Bits, int32 From) const
			{
				int32 Word = From >> 6;
				if (Word >= NumWords)
				{
					return INDEX_NONE;
				}
				uint64 Left = Bits[Word] & (~uint64(0) << (From & 63));
				while (Left == 0)
				{
					if (++Word == NumWords)
					{
						return INDEX_NONE;
					}
					Left = Bits[Word];
				}
				return Word * 64 + static_cast<int32>(FMath::CountTrailingZeros64(Left));
			}

			int32 NumWords = 0;
			TArray<uint64, TInlineAllocator<1>> Collides;
			TArray<uint64, TInlineAllocator<1>> Chains;
			TArray<uint64, TInlineAllocator<1>> Pairs;
			// Per chain the first chain whose partner it is, and per such chain the next with the same partner.
			TArray<int32, TInlineAllocator<64>> PairedByFirst;
			TArray<int32, TInlineAllocator<64>> PairedByNext;
			// The tables' data, which Init sets for the whole pass.
			uint64* CollideBits = nullptr;
			uint64* ChainBits = nullptr;
			uint64* PairBits = nullptr;
			int32* FirstPaired = nullptr;
			int32* NextPaired = nullptr;
		};

		/**
		 * The rounds over prepared chains. A chain's joints are not visited again while the chain is as the last visit left
		 * it, when that visit moved nothing (no push, and the length restore changed no bit): the same arithmetic on the
		 * same values would move nothing again. Likewise the points between a pair.
		 */
		void HardCollideRounds(FSimContext& Ctx, const FHardCollideChainList& Infos, const FPassCapsuleList& Capsules)
		{
			const int32 NumChains = Ctx.Chains.Num();
			// Per chain a count of the changes made to it, which its kept box of rows is checked against.
			TArray<int32, TInlineAllocator<64>> Changes;
			Changes.SetNumZeroed(NumChains);
			// Every per-chain record holds NumChains entries: read through their data.
			check(Infos.Num() == NumChains);
			const FHardCollideChain* InfoData = Infos.GetData();
			FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
			int32* ChangeData = Changes.GetData();
			FDueVisits Due;
			Due.Init(InfoData, NumChains);
			FVisit Visit;
			Visit.View = &Ctx;
			Visit.Capsules = Capsules.GetData();
			Visit.NumCapsules = Capsules.Num();
			const uint64 HairGroup = GroupMask(Capsules, true);
			const uint64 ClothGroup = GroupMask(Capsules, false);
			FKindCandidates Kinds[NumReachKinds];
			GatherKindCandidates(Capsules, HairGroup, ClothGroup, Kinds);
			FRowBoxes RowBoxes;
			RowBoxes.Init(NumChains);
			// The box of the rows of a chain without free joints, which no visit reads.
			const FPointBox NoRows(FVector::ZeroVector);
			for (int32 Round = 0; Round < HardCollisionRounds; ++Round)
			{
				for (int32 ChainIndex = Due.NextChain(0); ChainIndex != INDEX_NONE; ChainIndex = Due.NextChain(ChainIndex + 1))
				{
					const FHardCollideChain& Info = InfoData[ChainIndex];
					FQVPhysicsChain& Chain = ChainData[ChainIndex];
					Visit.bHair = Info.bHair;
					Visit.Group = Info.bHair ? HairGroup : ClothGroup;
					Visit.Kind = ReachKindOf(Info.bHair, Chain.bIsCape);
					Visit.Chain = &Chain;
					Visit.ChainB = nullptr;
					// The last round leaves the lengths as the collision made them.
					const FPointBox& RowBox = Info.NumJoints > Info.Pin ? RowBoxes.Of(Chain, Info, ChainIndex, ChangeData[ChainIndex]) : NoRows;
					const bool bChanged =
						VisitChain(Visit, Kinds[static_cast<int32>(Visit.Kind)], Chain, Info, RowBox, Round < HardCollisionRounds - 1);
					if (bChanged)
					{
						++ChangeData[ChainIndex];
						Due.Changed(ChainIndex, Info);
					}
					else
					{
						Due.ChainQuiet(ChainIndex);
					}
				}

				for (int32 ChainIndex = Due.NextPair(0); ChainIndex != INDEX_NONE; ChainIndex = Due.NextPair(ChainIndex + 1))
				{
					const FHardCollideChain& Info = InfoData[ChainIndex];
					const int32 OtherIndex = Info.Partner;
					FQVPhysicsChain& Chain = ChainData[ChainIndex];
					Visit.bHair = false;
					Visit.Group = ClothGroup;
					// The points between the chains take this chain's margin.
					Visit.Kind = ReachKindOf(false, Chain.bIsCape);
					Visit.Chain = &Chain;
					Visit.ChainB = &ChainData[OtherIndex];
					FQVPhysicsChain& Other = ChainData[OtherIndex];
					FPointBox PairBox;
					if (Info.NumJoints > Info.Pin)
					{
						// Both chains' rows from this chain's pin on: the other's kept box holds them when its pin is the same
						// (its joint count is).
						const FHardCollideChain& OtherInfo = InfoData[OtherIndex];
						PairBox = RowBoxes.Of(Chain, Info, ChainIndex, ChangeData[ChainIndex]);
						if (OtherInfo.Pin == Info.Pin)
						{
							PairBox.Add(RowBoxes.Of(Other, OtherInfo, OtherIndex, ChangeData[OtherIndex]));
						}
						else
						{
							check(Other.Positions.Num() > Info.NumJoints);
							PairBox.Add(FPointBox::Of(Other.Positions.GetData(), Info.Pin + 1, Info.NumJoints));
						}
					}
					const bool bChanged = VisitPair(Visit, Kinds[static_cast<int32>(Visit.Kind)], Chain, Other, Info, PairBox);
					if (bChanged)
					{
						++ChangeData[ChainIndex];
						++ChangeData[OtherIndex];
						Due.Changed(ChainIndex, Info);
						Due.Changed(OtherIndex, InfoData[OtherIndex]);
					}
					else
					{
						Due.PairQuiet(ChainIndex);
					}
				}
			}
		}
	}

	namespace
	{
		/**
		 * What of the chain list follows from the chains and kinds alone (FHardCollidePlan): every chain's entry without a
		 * partner, and the cloth chains with a ring neighbour of the same joint count, which they pair with while their
		 * roots are near enough: per such chain its index and the neighbour's.
		 */
		void PlanHardCollideChains(const FSimContext& Ctx, FHardCollideChainList& OutChains, TArray<int32, TInlineAllocator<64>>& OutNeighbours)
		{
			const int32 NumChains = Ctx.Chains.Num();
			OutChains.SetNum(NumChains);
			OutNeighbours.Reset();
			// Both hold NumChains entries: read through their data.
			const FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
			FHardCollideChain* InfoData = OutChains.GetData();
			const FChainKind* KindData = Ctx.Kinds.GetData();
			const int32 NumKinds = Ctx.Kinds.Num();
			// Per kind (and, last, for an index that names none) what a chain of it is, worked out once.
			TArray<FHardCollideChain, TInlineAllocator<16>> KindInfos;
			KindInfos.SetNum(NumKinds + 1);
			FHardCollideChain* KindInfoData = KindInfos.GetData();
			for (int32 KindIndex = 0; KindIndex <= NumKinds; ++KindIndex)
			{
				const FChainKind Kind = KindIndex < NumKinds ? KindData[KindIndex] : FChainKind();
				FHardCollideChain& Info = KindInfoData[KindIndex];
				Info.bCollides = Kind.bValid && !Kind.IsBody();
				Info.bHair = Kind.IsHair();
				Info.bCloth = Kind.bValid && Kind.IsCloth();
				Info.Pin = Kind.Pin();
			}
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				// As Ctx.Kind.
				const uint32 KindIndex = static_cast<uint32>(ChainData[ChainIndex].KindIndex);
				FHardCollideChain& Info = InfoData[ChainIndex];
				Info = KindInfoData[KindIndex < static_cast<uint32>(NumKinds) ? KindIndex : NumKinds];
				Info.NumJoints = ChainData[ChainIndex].BoneIndices.Num();
			}
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = InfoData[ChainIndex];
				if (!Info.bCloth)
				{
					continue;
				}
				const int32 OtherIndex = RingNeighbour(Ctx.Chains, ChainIndex);
				if (OtherIndex != ChainIndex && ChainData[OtherIndex].BoneIndices.Num() == Info.NumJoints)
				{
					OutNeighbours.Add(ChainIndex);
					OutNeighbours.Add(OtherIndex);
				}
			}
		}

		/** Sets the partner of every planned chain with a neighbour: the neighbour while their animated roots are near enough, else none. */
		void SetHardCollidePartners(const FSimContext& Ctx, FHardCollideChainList& Chains, const TArray<int32, TInlineAllocator<64>>& Neighbours)
		{
			const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
			check(Chains.Num() == Ctx.Chains.Num());
			const FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
			FHardCollideChain* InfoData = Chains.GetData();
			const int32* NeighbourData = Neighbours.GetData();
			for (int32 Entry = 0; Entry + 1 < Neighbours.Num(); Entry += 2)
			{
				const int32 ChainIndex = NeighbourData[Entry];
				const int32 OtherIndex = NeighbourData[Entry + 1];
				InfoData[ChainIndex].Partner =
					static_cast<float>((ChainData[ChainIndex].AnimPositions[0] - ChainData[OtherIndex].AnimPositions[0]).Size()) > MaxRootDistance
					? INDEX_NONE
					: OtherIndex;
			}
		}

		/** The pass over a chain list whose partners are set. */
		void HardCollideChains(FSimContext& Ctx, const FHardCollideChainList& Infos)
		{
			// The reach of the cape kind is read by the visits of cape chains alone.
			bool bCapes = false;
			for (const FQVPhysicsChain& Chain : Ctx.Chains)
			{
				bCapes |= Chain.bIsCape;
			}
			FPassCapsuleList Capsules;
			BuildPassCapsules(Ctx, Capsules, bCapes);
			HardCollideRounds(Ctx, Infos, Capsules);
		}
	}

	void PrepareHardCollide(const FSimContext& Ctx, FHardCollideChainList& OutChains)
	{
		TArray<int32, TInlineAllocator<64>> Neighbours;
		PlanHardCollideChains(Ctx, OutChains, Neighbours);
		SetHardCollidePartners(Ctx, OutChains, Neighbours);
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
		HardCollideChains(Ctx, Infos);
	}

	void HardCollide(FSimContext& Ctx, FHardCollidePlan& Plan)
	{
		if (!Ctx.Settings.bCollide || Ctx.NumCapsules() == 0)
		{
			return;
		}
		if (!Plan.bPlanned || Plan.Chains.Num() != Ctx.Chains.Num())
		{
			PlanHardCollideChains(Ctx, Plan.Chains, Plan.Neighbours);
			Plan.bPlanned = true;
		}
		SetHardCollidePartners(Ctx, Plan.Chains, Plan.Neighbours);
		HardCollideChains(Ctx, Plan.Chains);
	}
}
