/*
 * Holds neighbouring cloth strips at their animated spacing and pushes the edges within and
 * between strips out of the capsules, by moving joint positions in the shared context. The ring
 * pass gathers the strips into a plan, joins each to a partner, then alternates spacing
 * corrections with length restores, using change counters to leave out settled work. The edge pass
 * finds the closest points of an edge and a capsule axis and splits the push between the edge's
 * two joints; a point-sampled pass tests fixed points along the cross edges instead. Collision and
 * spacing moves also shift the previous positions, so the bounce setting decides how much of a
 * move turns into velocity.
 */
#include "Physics/QVClothConstraints.h"

#include "Physics/QVCapsuleContact.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVLengthRestore.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"
#include "Physics/QVSegmentMath.h"

namespace QVPhysics
{
	namespace
	{
		/** RingCorrection, inline for the ring pass. */
		FORCEINLINE FVector RingCorrectionOf(const FVector& Edge, float Length, float Rest, const FSolverSettings& Settings)
		{
			// Lengths between the two limits leave the error at zero, so the spacing has slack.
			// The error is positive when stretched and negative when compressed, which turns the
			// correction round without a separate case.
			float Error = 0.0f;
			if (Length > Rest * Settings.RingStretchLimit)
			{
				Error = Length - Rest * Settings.RingStretchLimit;
			}
			else if (Length < Rest * Settings.RingCompressLimit)
			{
				Error = Length - Rest * Settings.RingCompressLimit;
			}
			if (FMath::Abs(Error) <= RingMinError)
			{
				return FVector::ZeroVector;
			}
			// Half the error goes to each side, since the caller adds this to one joint and
			// subtracts it from the other. With a rest of 10, a stretch limit of 1.1, stiffness 1
			// and a length of 13, the error is 2 and each joint moves 1, which leaves 11. Length
			// must not be zero here; SolveRingRowAt rejects short edges first.
			return Edge / Length * (Error * Settings.RingStiffness * 0.5f);
		}
	}

	// Roots picks which position array the root distance is measured in, so a caller can join by
	// any of a chain's point sets; row 0 of that array must exist. Equal joint counts are required
	// because callers use one joint number for both chains. A distance of exactly MaxRootDistance
	// still joins.
	int32 JoinableNeighbour(TConstArrayView<FQVPhysicsChain> Chains, int32 ChainIndex, float MaxRootDistance, TArray<FVector> FQVPhysicsChain::*Roots)
	{
		const int32 OtherIndex = RingNeighbour(Chains, ChainIndex);
		if (OtherIndex == ChainIndex || Chains[OtherIndex].BoneIndices.Num() != Chains[ChainIndex].BoneIndices.Num())
		{
			return INDEX_NONE;
		}
		const float RootDistance = static_cast<float>(((Chains[OtherIndex].*Roots)[0] - (Chains[ChainIndex].*Roots)[0]).Size());
		return RootDistance > MaxRootDistance ? INDEX_NONE : OtherIndex;
	}

	FVector RingCorrection(const FVector& Edge, float Length, float Rest, const FSolverSettings& Settings)
	{
		return RingCorrectionOf(Edge, Length, Rest, Settings);
	}

	// Shares a push so that the contact point at S, not the joints, moves by Depth: (1 - S) *
	// MoveA + S * MoveB gives Direction * Depth. With S 0.25, both weights 1 and Depth 1, Alpha is
	// 0.75, Beta 0.25 and Den 0.625, so A moves 1.2 and B 0.4, and 0.75 * 1.2 + 0.25 * 0.4 = 1.
	// Once a cap below applies, the contact moves less than Depth.
	bool EdgeContactShares(const FVector& Direction, float S, float WeightA, float WeightB, float Depth, float MaxPush, FVector& OutMoveA,
		FVector& OutMoveB)
	{
		const float Alpha = (1.0f - S) * WeightA;
		const float Beta = S * WeightB;
		const float Den = Alpha * (1.0f - S) + Beta * S;
		// Den falls toward zero when the contact lies at, or very near, an end that may not move;
		// dividing by it would throw the free end far away.
		if (Den < EdgeMinWeight)
		{
			return false;
		}
		OutMoveA = Direction * Alpha * Depth / Den;
		OutMoveB = Direction * Beta * Depth / Den;
		// A pinned end makes the free one do all the work: with WeightA 0 the move of B is Depth /
		// S, ten times the depth at S 0.1. The cap limits each joint separately.
		const double LengthA = OutMoveA.Size();
		if (LengthA > MaxPush)
		{
			OutMoveA *= MaxPush / LengthA;
		}
		const double LengthB = OutMoveB.Size();
		if (LengthB > MaxPush)
		{
			OutMoveB *= MaxPush / LengthB;
		}
		return true;
	}

	namespace
	{
		/** The rows of one chain as the ring pass reads and writes them. */
		struct FRingRows
		{
			// Raw pointers into the chain's arrays, valid only while those arrays are not resized.
			FVector* Positions;
			FVector* PrevPositions;
			const FVector* AnimPositions;
		};

		/** The rows of a chain; the caller checks first (HoldsRingRows) that they hold the joints it reads. */
		FORCEINLINE FRingRows RingRowsOf(FQVPhysicsChain& Chain)
		{
			return FRingRows{Chain.Positions.GetData(), Chain.PrevPositions.GetData(), Chain.AnimPositions.GetData()};
		}

		/** Whether a chain holds rows 0..LastJoint in its positions, previous and animated positions. */
		FORCEINLINE bool HoldsRingRows(const FQVPhysicsChain& Chain, int32 LastJoint)
		{
			return Chain.Positions.Num() > LastJoint && Chain.PrevPositions.Num() > LastJoint && Chain.AnimPositions.Num() > LastJoint;
		}

		/** The animated spacing of a row, which the ring constraint keeps. */
		FORCEINLINE float RingRestOf(const FRingRows& Chain, const FRingRows& Other, int32 Joint)
		{
			return static_cast<float>((Other.AnimPositions[Joint] - Chain.AnimPositions[Joint]).Size());
		}

		/** SolveRingRow over checked rows, the row's animated spacing Rest (RingRestOf) given. */
		FORCEINLINE bool SolveRingRowAt(
			const FRingRows& Chain, const FRingRows& Other, int32 Joint, float Rest, const FSolverSettings& Settings, float Keep)
		{
			// Rows that nearly meet in the animation are left alone.
			if (Rest < RingMinSpacingCm * Settings.WorldScale)
			{
				return false;
			}
			const FVector Edge = Other.Positions[Joint] - Chain.Positions[Joint];
			const float Length = static_cast<float>(Edge.Size());
			if (Length < MinLengthCm)
			{
				return false;
			}
			const FVector Correction = RingCorrectionOf(Edge, Length, Rest, Settings);
			if (Correction.IsZero())
			{
				return false;
			}
			Chain.Positions[Joint] += Correction;
			Other.Positions[Joint] -= Correction;
			// Velocity is the position less the previous position, so moving the previous one by
			// Keep of the correction leaves only the bounce share as velocity: none at bounce 0.
			Chain.PrevPositions[Joint] += Correction * Keep;
			Other.PrevPositions[Joint] -= Correction * Keep;
			return true;
		}

		/** SolveRingRow over checked rows. */
		FORCEINLINE bool SolveRingRowOf(const FRingRows& Chain, const FRingRows& Other, int32 Joint, const FSolverSettings& Settings, float Keep)
		{
			return SolveRingRowAt(Chain, Other, Joint, RingRestOf(Chain, Other, Joint), Settings, Keep);
		}
	}

	bool SolveRingRow(FQVPhysicsChain& Chain, FQVPhysicsChain& Other, int32 Joint, const FSolverSettings& Settings, float Keep)
	{
		check(Joint >= 0 && HoldsRingRows(Chain, Joint) && HoldsRingRows(Other, Joint));
		return SolveRingRowOf(RingRowsOf(Chain), RingRowsOf(Other), Joint, Settings, Keep);
	}

	// Collects the cloth strips first and joins them afterwards, because a strip's partner can
	// come later in the chain array and its strip number must be known by then. StripOf maps a
	// chain to its strip, or INDEX_NONE when it is no cloth; FirstOfKind holds the chain that
	// closes each kind's ring.
	void PlanRings(const FSimContext& Ctx, FRingPlan& Out)
	{
		Out.Strips.Reset();
		Out.bPlanned = true;
		const int32 NumChains = Ctx.Chains.Num();
		const FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
		const FChainKind* KindData = Ctx.Kinds.GetData();
		const int32 NumKinds = Ctx.Kinds.Num();
		Out.StripOf.SetNumUninitialized(NumChains);
		Out.FirstOfKind.Init(INDEX_NONE, NumKinds);
		for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
		{
			// As Ctx.Kind, without the copy: a chain whose kind index names no kind is no cloth.
			const int32 KindIndex = ChainData[ChainIndex].KindIndex;
			const bool bValid = KindIndex >= 0 && KindIndex < NumKinds;
			Out.StripOf[ChainIndex] = INDEX_NONE;
			if (bValid && KindData[KindIndex].bValid && KindData[KindIndex].IsCloth())
			{
				Out.StripOf[ChainIndex] = Out.Strips.Num();
				FRingPlan::FStrip& Strip = Out.Strips.AddDefaulted_GetRef();
				Strip.Chain = ChainIndex;
				Strip.Pin = KindData[KindIndex].Pin();
				Out.FirstOfKind[KindIndex] = Out.FirstOfKind[KindIndex] == INDEX_NONE ? ChainIndex : Out.FirstOfKind[KindIndex];
			}
		}
		JoinRings(Ctx, Out);
	}

	// Renews the partners and the rest offsets from the current animated roots while keeping the
	// collected strips. It depends on StripOf and FirstOfKind, so the chain set must be the one
	// PlanRings saw.
	void JoinRings(const FSimContext& Ctx, FRingPlan& Plan)
	{
		check(Plan.bPlanned && Plan.StripOf.Num() == Ctx.Chains.Num());
		Plan.bJoined = true;
		Plan.NumRests = 0;
		const int32 NumChains = Ctx.Chains.Num();
		const FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
		const float MaxRootDistance = RingMaxRootDistanceCm * Ctx.Settings.WorldScale;
		for (FRingPlan::FStrip& Strip : Plan.Strips)
		{
			// JoinableNeighbour over the chains' data: the ring neighbour (RingNeighbour: the next chain when of the same
			// kind, else the kind's first), when another chain of the same joint count whose animated root lies near enough.
			Strip.Partner = INDEX_NONE;
			Strip.RestsAt = 0;
			const FQVPhysicsChain& Chain = ChainData[Strip.Chain];
			const int32 Next = Strip.Chain + 1;
			// The same joining rule as JoinableNeighbour, so a change to one has to be made in the
			// other. With two strips of a kind, each is the other's partner and the pair is solved
			// from both sides.
			const int32 OtherIndex = Next < NumChains && ChainData[Next].KindIndex == Chain.KindIndex ? Next : Plan.FirstOfKind[Chain.KindIndex];
			const FQVPhysicsChain& Other = ChainData[OtherIndex];
			if (OtherIndex == Strip.Chain || Other.BoneIndices.Num() != Chain.BoneIndices.Num()
				|| static_cast<float>((Other.AnimTargetPositions[0] - Chain.AnimTargetPositions[0]).Size()) > MaxRootDistance)
			{
				continue;
			}
			// The partner has the same kind and is therefore cloth too, so this is a real strip
			// number.
			Strip.Partner = Plan.StripOf[OtherIndex];
			// The animated spacing of every free row of the pair, taken when the first iteration visits it.
			Strip.RestsAt = Plan.NumRests;
			// One slot per free joint: with 5 joints and a pin of 1, joints 2 to 5 take four
			// slots. The lower bound of zero covers a chain that is pinned to its tip.
			Plan.NumRests += FMath::Max(0, Chain.BoneIndices.Num() - Strip.Pin);
		}
	}

	// Plans afresh on every call; callers that run several steps can keep a plan and pass it to
	// the other overload.
	void SolveRings(FSimContext& Ctx)
	{
		FRingPlan Plan;
		SolveRings(Ctx, Plan);
	}

	// Each iteration corrects the rows of all pairs that may still move, then restores the segment
	// lengths those corrections disturbed. A strip without a partner takes no corrections but
	// still gets its lengths restored in the first iteration.
	void SolveRings(FSimContext& Ctx, FRingPlan& Plan)
	{
		const FSolverSettings& Settings = Ctx.Settings;
		// Written as a negated comparison so that a NaN stiffness also ends the pass. The plan
		// stays unmade in this case.
		if (!Settings.bRingConstraint || !(Settings.RingStiffness > 0.0f))
		{
			return;
		}
		if (!Plan.bPlanned)
		{
			PlanRings(Ctx, Plan);
		}
		else if (!Plan.bJoined)
		{
			// The strips are already known and only the pairing is out of date.
			JoinRings(Ctx, Plan);
		}
		const float Keep = 1.0f - Settings.CollisionBounce;
		const int32 NumStrips = Plan.Strips.Num();
		const FRingPlan::FStrip* Strips = Plan.Strips.GetData();
		// Per strip a count of the changes made to it, and the counts after the last quiet visit of its rows (its own and its
		// neighbour's) and of its restore.
		struct FRingState
		{
			int32 Changes = 0;
			// Starting at -1 while Changes starts at 0 means nothing counts as quiet, so the first
			// iteration visits every pair and every strip.
			int32 RowsQuietAt = -1;
			int32 PartnerRowsQuietAt = -1;
			int32 RestoreQuietAt = -1;
		};
		TArray<FRingState, TInlineAllocator<64>> StateList;
		StateList.SetNum(NumStrips);
		FRingState* States = StateList.GetData();
		FQVPhysicsChain* ChainData = Ctx.Chains.GetData();
		// The animated spacings, taken when the first iteration visits a pair (it visits them all) and read by the later
		// ones: the animated points do not move during the pass.
		TArray<float, TInlineAllocator<256>> RestList;
		// Left uninitialized because iteration 0 writes each joined pair's slots before they are
		// read.
		RestList.SetNumUninitialized(Plan.NumRests);
		float* Rests = RestList.GetData();
		for (int32 Iteration = 0; Iteration < RingIterations; ++Iteration)
		{
			for (int32 StripIndex = 0; StripIndex < NumStrips; ++StripIndex)
			{
				const FRingPlan::FStrip& Strip = Strips[StripIndex];
				const int32 OtherStrip = Strip.Partner;
				FRingState& Ring = States[StripIndex];
				// A pair is skipped only if neither strip changed since a visit that moved
				// nothing, as the same positions would give the same result. For example, a quiet
				// visit at count 3 stores 3; a restore that then moves the strip raises the count
				// to 4, and the pair is visited again.
				if (OtherStrip == INDEX_NONE || (Ring.RowsQuietAt == Ring.Changes && Ring.PartnerRowsQuietAt == States[OtherStrip].Changes))
				{
					continue;
				}
				FQVPhysicsChain& Chain = ChainData[Strip.Chain];
				FQVPhysicsChain& Other = ChainData[Strips[OtherStrip].Chain];
				const int32 NumJoints = Chain.BoneIndices.Num();
				// One size check per pair, then the rows are read through their data.
				check(NumJoints <= Strip.Pin || (HoldsRingRows(Chain, NumJoints) && HoldsRingRows(Other, NumJoints)));
				const FRingRows ChainRows = RingRowsOf(Chain);
				const FRingRows OtherRows = RingRowsOf(Other);
				bool bMoved = false;
				float* RowRests = Rests + Strip.RestsAt;
				for (int32 Joint = Strip.Pin + 1; Joint <= NumJoints; ++Joint)
				{
					float& Rest = RowRests[Joint - (Strip.Pin + 1)];
					if (Iteration == 0)
					{
						Rest = RingRestOf(ChainRows, OtherRows, Joint);
					}
					// The call stands before the || so that it runs for every row; the other way
					// round, the first moved row would stop the rest from being solved.
					bMoved = SolveRingRowAt(ChainRows, OtherRows, Joint, Rest, Settings, Keep) || bMoved;
				}
				if (bMoved)
				{
					// A correction moves both strips, so both counts rise, which also wakes the
					// other pairs they belong to and their restores.
					++Ring.Changes;
					++States[OtherStrip].Changes;
				}
				// A visit that moved something is never quiet: the correction may have been
				// partial, so the next iteration looks again.
				Ring.RowsQuietAt = bMoved ? -1 : Ring.Changes;
				Ring.PartnerRowsQuietAt = bMoved ? -1 : States[OtherStrip].Changes;
			}
			for (int32 StripIndex = 0; StripIndex < NumStrips; ++StripIndex)
			{
				FRingState& Ring = States[StripIndex];
				if (Ring.RestoreQuietAt == Ring.Changes)
				{
					continue;
				}
				const int32 Pin = Strips[StripIndex].Pin;
				FQVPhysicsChain& Chain = ChainData[Strips[StripIndex].Chain];
				bool bChanged = false;
				if (Ring.Changes == 0)
				{
					// Rows the pass has not moved: most likely already at their lengths, four joints checked at a time.
					bChanged = RestoreLengthsChange(Chain, Pin + 1, Chain.BoneIndices.Num());
				}
				else
				{
					for (int32 Joint = Pin + 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
					{
						// Called before the || for the same reason as in the row loop: every joint
						// must be restored.
						bChanged = RestoreLengthChanges(Chain, Joint) || bChanged;
					}
				}
				// A restore that moved joints may have upset the spacing, so the raised count
				// brings the strip's pairs back in the next iteration.
				Ring.Changes += bChanged ? 1 : 0;
				Ring.RestoreQuietAt = bChanged ? -1 : Ring.Changes;
			}
		}
	}

	// Handles the capsules one after another, each seeing the positions the earlier ones left.
	// Reach is read by capsule index, so it must have been built for the same capsule array.
	void EdgePush(FSimContext& Ctx, const FCapsuleReachList& Reach, FQVPhysicsChain& A, int32 RowA, FQVPhysicsChain& B, int32 RowB)
	{
		const FChainKind KindA = Ctx.Kind(A);
		const FChainKind KindB = Ctx.Kind(B);
		if (!KindA.bValid || !KindB.bValid)
		{
			return;
		}
		// The root and the pinned joints follow the animation and get weight 0, which hands the
		// whole push to the other end.
		const float WeightA = (RowA < 1 || RowA <= KindA.Pin()) ? 0.0f : 1.0f;
		const float WeightB = (RowB < 1 || RowB <= KindB.Pin()) ? 0.0f : 1.0f;
		if (WeightA + WeightB <= 0.0f)
		{
			return;
		}
		const float Keep = 1.0f - Ctx.Settings.CollisionBounce;
		const float WorldScale = Ctx.Settings.WorldScale;
		const float MaxPush = WorldScale * Ctx.Settings.MaxPushPerStepCm;
		for (int32 CapsuleIndex = 0; CapsuleIndex < Ctx.NumCapsules(); ++CapsuleIndex)
		{
			const FQVRuntimeCapsule& Capsule = Ctx.Capsules[CapsuleIndex];
			if (!Capsule.bCollidesCloth || IsBeyondReach(Reach[CapsuleIndex], A.Positions[RowA], B.Positions[RowB]))
			{
				continue;
			}
			float S = 0.0f;
			float T = 0.0f;
			FVector OnEdge;
			FVector OnAxis;
			// S runs along the edge, 0 at A and 1 at B, and sets the split between the joints; T
			// runs along the capsule axis and picks the radius there.
			const float Distance = ClosestPointsOnSegments(A.Positions[RowA], B.Positions[RowB], Capsule.AxisA, Capsule.AxisB, S, T, OnEdge, OnAxis);
			// The EdgeRestFloor value can lower the clearance but not raise it. The margin is
			// taken from A alone, so the order of the two chains can matter when their margins
			// differ.
			const float Allowed = FMath::Min((Ctx.CapRadius(Capsule, T, false) + Ctx.MarginFor(false, Capsule, A)) * WorldScale,
				EdgeRestFloor(Ctx, A, RowA, B, RowB, CapsuleIndex));
			if (Distance >= Allowed)
			{
				continue;
			}
			// An edge through the axis has no normal: push it sideways.
			const FVector Direction = Distance > MinLengthCm ? (OnEdge - OnAxis) / Distance : FVector(0.0, 1.0, 0.0);
			// This caps how far the contact point moves; EdgeContactShares caps each joint again,
			// since a lever near a pinned end can enlarge the move.
			const float Depth = FMath::Min(Allowed - Distance, MaxPush);
			FVector MoveA;
			FVector MoveB;
			if (!EdgeContactShares(Direction, S, WeightA, WeightB, Depth, MaxPush, MoveA, MoveB))
			{
				continue;
			}
			A.Positions[RowA] += MoveA;
			B.Positions[RowB] += MoveB;
			A.PrevPositions[RowA] += MoveA * Keep;
			B.PrevPositions[RowB] += MoveB * Keep;
		}
	}

	// Pushes all edges of all strips and only then restores the lengths, so that a strip is not
	// shortened or stretched for its neighbour's edges. Restoring can bring an edge back into a
	// capsule, which the next iteration takes up.
	void SolveEdges(FSimContext& Ctx)
	{
		FCapsuleReachList Reach;
		BuildCapsuleReach(Ctx, Reach);
		const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
		for (int32 Iteration = 0; Iteration < EdgeIterations; ++Iteration)
		{
			for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
			{
				FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				const int32 NumJoints = Chain.BoneIndices.Num();
				for (int32 Joint = 1; Joint <= NumJoints; ++Joint)
				{
					// The strip's own segments, starting with the one from the root to joint 1.
					EdgePush(Ctx, Reach, Chain, Joint - 1, Chain, Joint);
				}
				const int32 OtherIndex = JoinableNeighbour(Ctx.Chains, ChainIndex, MaxRootDistance, &FQVPhysicsChain::AnimPositions);
				if (OtherIndex == INDEX_NONE)
				{
					continue;
				}
				FQVPhysicsChain& Other = Ctx.Chains[OtherIndex];
				for (int32 Joint = 1; Joint <= NumJoints; ++Joint)
				{
					// The level edge and both diagonals, so a capsule cannot slip through the quad
					// between two rows unnoticed by its diagonals. Two strips of 3 joints give 7
					// edges: 1-1, 1-2, 2-2, 2-3, 2-1, 3-3 and 3-2. The two conditions keep the
					// diagonals off the root row and within the last joint.
					EdgePush(Ctx, Reach, Chain, Joint, Other, Joint);
					if (Joint < NumJoints)
					{
						EdgePush(Ctx, Reach, Chain, Joint, Other, Joint + 1);
					}
					if (Joint > 1)
					{
						EdgePush(Ctx, Reach, Chain, Joint, Other, Joint - 1);
					}
				}
			}
			for (FQVPhysicsChain& Chain : Ctx.Chains)
			{
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				for (int32 Joint = FMath::Max(1, Kind.Pin() + 1); Joint <= Chain.BoneIndices.Num(); ++Joint)
				{
					RestoreLength(Chain, Joint);
				}
			}
		}
	}

	void RestoreClothLengths(FSimContext& Ctx)
	{
		for (FQVPhysicsChain& Chain : Ctx.Chains)
		{
			const FChainKind Kind = Ctx.Kind(Chain);
			if (!Kind.bValid || !Kind.IsCloth())
			{
				continue;
			}
			for (int32 Joint = 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
			{
				RestoreLength(Chain, Joint);
			}
		}
	}

	// Tests fixed fractions along the level edges between joined strips; diagonals and the
	// segments down a strip are not sampled, and a strip without a joinable neighbour is passed
	// over.
	void SolvePointSampledEdges(FSimContext& Ctx)
	{
		FCapsuleReachList Reach;
		BuildCapsuleReach(Ctx, Reach);
		const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
		const float Keep = 1.0f - Ctx.Settings.CollisionBounce;
		for (int32 Iteration = 0; Iteration < EdgeIterations; ++Iteration)
		{
			for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
			{
				FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				const int32 OtherIndex = JoinableNeighbour(Ctx.Chains, ChainIndex, MaxRootDistance, &FQVPhysicsChain::AnimPositions);
				if (OtherIndex == INDEX_NONE)
				{
					continue;
				}
				FQVPhysicsChain& Other = Ctx.Chains[OtherIndex];
				for (int32 Joint = 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
				{
					for (const float Fraction : EdgeSampleFractions)
					{
						for (int32 CapsuleIndex = 0; CapsuleIndex < Ctx.NumCapsules(); ++CapsuleIndex)
						{
							const FQVRuntimeCapsule& Capsule = Ctx.Capsules[CapsuleIndex];
							if (!Capsule.bCollidesCloth)
							{
								continue;
							}
							// Taken anew for each capsule, because an earlier capsule's push may
							// have moved either joint.
							const FVector Sample = Chain.Positions[Joint] + (Other.Positions[Joint] - Chain.Positions[Joint]) * Fraction;
							if (IsBeyondReach(Reach[CapsuleIndex], Sample))
							{
								continue;
							}
							FVector Push;
							if (Penetration(Ctx, Sample, Capsule, Push, EdgeRestFloor(Ctx, Chain, Joint, Other, Joint, CapsuleIndex),
									Ctx.MarginFor(false, Capsule, Chain), false))
							{
								// The nearer joint takes the larger share, and the factor 2 makes
								// up for splitting. At fraction 0.5 both joints move by Push and
								// so does the sample; at 0.25 they move 1.5 and 0.5 times Push,
								// and the sample 0.75 * 1.5 + 0.25 * 0.5 = 1.25 times.
								const FVector MoveA = Push * (2.0f * (1.0f - Fraction));
								const FVector MoveB = Push * (2.0f * Fraction);
								Chain.Positions[Joint] += MoveA;
								Other.Positions[Joint] += MoveB;
								Chain.PrevPositions[Joint] += MoveA * Keep;
								Other.PrevPositions[Joint] += MoveB * Keep;
								RestoreLength(Chain, Joint);
								RestoreLength(Other, Joint);
							}
						}
					}
				}
				RestoreClothLengths(Ctx);
			}
		}
	}

	// Builds the reach list for this one edge; loops over many edges build it once and use the
	// other overload.
	void EdgePush(FSimContext& Ctx, FQVPhysicsChain& A, int32 RowA, FQVPhysicsChain& B, int32 RowB)
	{
		FCapsuleReachList Reach;
		BuildCapsuleReach(Ctx, Reach);
		EdgePush(Ctx, Reach, A, RowA, B, RowB);
	}
}
