// Cloth neighbourhood constraints: the ring constraint that keeps neighbouring strips at their animated spacing, and
// the two edge passes that keep the segments along, between and across strips out of the capsules.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * The ring neighbour of cloth chain ChainIndex when the pair may be joined: a different chain with the same joint
	 * count whose root lies within MaxRootDistance of this one's (Roots selects the animated points whose first entry is the root). INDEX_NONE
	 * otherwise.
	 */
	int32 JoinableNeighbour(TConstArrayView<FQVPhysicsChain> Chains, int32 ChainIndex, float MaxRootDistance, TArray<FVector> FQVPhysicsChain::*Roots);

	/**
	 * The ring correction of one row: moving strip i's point by the result and strip k's by its negative brings their
	 * spacing Edge (from i to k, length Length > 0) back within the stretch and compress limits of the animated spacing
	 * Rest, by the ring stiffness (each side takes half). Zero when the spacing is within the limits.
	 */
	FVector RingCorrection(const FVector& Edge, float Length, float Rest, const FSolverSettings& Settings);

	/**
	 * Shares an edge contact between its two ends: the contact at parameter S moves out by Depth along Direction; ends
	 * with weight 0 (pinned) do not move, the other takes more. Each end's move is at most MaxPush. Returns false when
	 * neither end can move.
	 */
	bool EdgeContactShares(const FVector& Direction, float S, float WeightA, float WeightB, float Depth, float MaxPush, FVector& OutMoveA,
		FVector& OutMoveB);

	/**
	 * One row of the ring constraint between cloth strip Chain and its ring neighbour Other: pulls their spacing back
	 * within the limits of the animated spacing. Returns whether it moved the points.
	 */
	bool SolveRingRow(FQVPhysicsChain& Chain, FQVPhysicsChain& Other, int32 Joint, const FSolverSettings& Settings, float Keep);

	/**
	 * Ring constraint: two iterations of pulling every free row of neighbouring cloth strips back within the stretch and
	 * compress limits of their animated spacing (a share of the correction becomes velocity, as with a bounce), each
	 * followed by a length restore of every cloth strip.
	 *
	 * Rows of a pair of strips are not visited again while both strips are as the last visit left them, when that visit
	 * moved nothing; nor is a strip's length restore repeated while the strip is as a restore that changed no bit left it.
	 * The same arithmetic on the same values would change nothing again, so the result is bit for bit that of
	 * visiting every row and restoring every strip in both iterations.
	 */
	void SolveRings(FSimContext& Ctx);

	/**
	 * What the ring constraint finds out about the chains before it pulls a row: the cloth strips in chain order with their
	 * pins, and per strip its joined ring neighbour (the strip's index in the plan) and where its rows' animated spacings
	 * go in the pass's list of them. The strips follow from the chains' kinds and joint counts; the joins also from the
	 * animated roots (the target row) and the world scale, which stay as they are for the steps of one evaluation. A plan
	 * kept for later evaluations of the same chains and kinds is joined again for each (bJoined cleared).
	 */
	struct FRingPlan
	{
		struct FStrip
		{
			int32 Chain = 0;
			int32 Pin = 0;
			// The joined neighbour's index among the strips, or INDEX_NONE.
			int32 Partner = INDEX_NONE;
			int32 RestsAt = 0;
		};
		TArray<FStrip, TInlineAllocator<64>> Strips;
		// Per chain its strip's index (INDEX_NONE for a chain that is no strip); per kind index its first chain.
		TArray<int32, TInlineAllocator<64>> StripOf;
		TArray<int32, TInlineAllocator<16>> FirstOfKind;
		int32 NumRests = 0;
		bool bPlanned = false;
		bool bJoined = false;
	};

	/** Plans the ring constraint of the view's chains as SolveRings reads them: the strips, then their joins (JoinRings). */
	void PlanRings(const FSimContext& Ctx, FRingPlan& Out);

	/** Joins the strips of a plan made for the view's chains and kinds to their ring neighbours. */
	void JoinRings(const FSimContext& Ctx, FRingPlan& Plan);

	/** SolveRings by a plan for this view's chains and kinds, made (PlanRings) or joined (JoinRings) first where it is not yet. */
	void SolveRings(FSimContext& Ctx, FRingPlan& Plan);

	/**
	 * Collides the edge from point RowA of A to point RowB of B with every cloth capsule, by exact segment-segment
	 * distance: the contact point moves out by the penetration depth (at most the per-step push), shared between the two
	 * ends by where the contact is; a pinned or root end does not move.
	 */
	void EdgePush(FSimContext& Ctx, FQVPhysicsChain& A, int32 RowA, FQVPhysicsChain& B, int32 RowB);

	/** As above, with the capsules' reach boxes for their current axes (BuildCapsuleReach): far capsules are skipped. */
	void EdgePush(FSimContext& Ctx, const FCapsuleReachList& Reach, FQVPhysicsChain& A, int32 RowA, FQVPhysicsChain& B, int32 RowB);

	/**
	 * Edge collision by exact segment distances: two iterations over every cloth strip's own segments and, with a close
	 * enough neighbour, the rungs and both diagonals between them, each followed by a length restore of the free joints.
	 */
	void SolveEdges(FSimContext& Ctx);

	/** Length restore of joints 1..n of every cloth strip, pinned joints included (the point-sampled edge pass). */
	void RestoreClothLengths(FSimContext& Ctx);

	/**
	 * The point-sampled edge pass (the in-loop alternative to SolveEdges): two iterations of sampling every row between neighbouring strips at its midpoint, a quarter and
	 * three quarters, pushing both strips out of the capsules by limited amounts. Treats pinned rows like free ones.
	 */
	void SolvePointSampledEdges(FSimContext& Ctx);
}
