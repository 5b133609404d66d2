// The projection of the blended output of a hair or cloth chain out of the capsules, before the bones are written.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleContact.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVPassCapsules.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * One capsule's part of the output projection of joint Joint of a chain, at Point, reading the capsule from a pass
	 * table (Pass is the entry of capsule CapsuleIndex): the arithmetic of ProjectOutput on the same values. The rest
	 * clearances are looked up only for a point inside the capsule's radius plus margin, as they only ever lower it.
	 * Returns whether Point moved.
	 */
	template <typename CtxT>
	FORCEINLINE bool ProjectOntoPassCapsule(const CtxT& Ctx, const FPassCapsule& Pass, int32 CapsuleIndex, FVector& Point, bool bHair,
		EReachKind Kind, const typename CtxT::FChainType& Chain, int32 Joint)
	{
		const float WorldScale = Ctx.Settings.WorldScale;
		float T = 0.0f;
		FVector Q;
		float Distance = 0.0f;
		if (!ClosestOnPassAxis(Pass, static_cast<int32>(Kind), Point, T, Q, Distance))
		{
			return false;
		}
		float Allowed = 0.0f;
		if (bHair)
		{
			Allowed = (Pass.Radius + Ctx.Settings.Margins.MarginCm) * WorldScale;
			if (Distance >= Allowed)
			{
				return false;
			}
			const typename CtxT::FCapsuleType& Capsule = Ctx.Capsules[CapsuleIndex];
			if (Capsule.bHairPoseFloor)
			{
				float PoseFloor = 0.0f;
				if (AnimatedPoseFloor(Chain, Joint, Capsule, PoseFloor))
				{
					Allowed = FMath::Min(Allowed, PoseFloor);
				}
				else if (IsClearanceListValid(Chain.InitClearance, Joint, Ctx.NumCapsules()))
				{
					Allowed = FMath::Min(Allowed, Chain.InitClearance[Joint][CapsuleIndex]);
				}
			}
		}
		else
		{
			const float Radius = Pass.bProfiled ? CapsuleRadiusAt(Pass.Radius, *Pass.Profile, T, false) : Pass.Radius;
			Allowed = (Radius + (Chain.bIsCape ? Pass.CapeMargin : Pass.ClothMargin)) * WorldScale;
			if (Distance >= Allowed)
			{
				return false;
			}
			Allowed = FMath::Min(Allowed, RestFloor(Ctx, Chain, Joint, CapsuleIndex, 0));
		}
		if (Distance < Allowed)
		{
			const FVector Direction = Distance <= MinLengthCm ? FVector(0.0, 0.0, 1.0) : (Point - Q) / Distance;
			Point = Q + Direction * Allowed;
			return true;
		}
		return false;
	}

	/** The output projection of one joint over a pass table and a region of candidates (see ForEachPassCapsule). */
	template <typename CtxT, typename AllocatorT>
	FORCENOINLINE bool ProjectOntoPassCapsules(const CtxT& Ctx, const TArray<FPassCapsule, AllocatorT>& Capsules, const FRegionCandidates& Region,
		FVector& Point, bool bHair, EReachKind Kind, const typename CtxT::FChainType& Chain, int32 Joint)
	{
		const FPassCapsule* PassCapsules = Capsules.GetData();
		return ForEachPassCapsule(Capsules, Region, Point, bHair, Kind,
			[&](int32 CapsuleIndex) { return ProjectOntoPassCapsule(Ctx, PassCapsules[CapsuleIndex], CapsuleIndex, Point, bHair, Kind, Chain, Joint); });
	}

	/** How far around a chain's output its region of candidate capsules extends, cm before world scale. */
	inline constexpr float OutputRegionGrowCm = 2.0f;

	/**
	 * ProjectOutput reading the capsules from a pass table of their current axes (BuildPassCapsules), skipping those that
	 * cannot reach a point: the same result bit for bit.
	 */
	template <typename CtxT, typename AllocatorT>
	void ProjectOutput(const CtxT& Ctx, const TArray<FPassCapsule, AllocatorT>& Capsules, const typename CtxT::FChainType& Chain,
		const FChainKind& Kind, TArray<FVector>& Out)
	{
		const bool bHair = Kind.IsHair();
		const int32 NumJoints = Chain.BoneIndices.Num();
		const int32 FirstJoint = Kind.Pin() + 1;
		if (FirstJoint > NumJoints)
		{
			return;
		}
		const EReachKind ReachKind = ReachKindOf(bHair, Chain.bIsCape);
		const FRegionCandidates Region = GatherRegionCandidates(Capsules, GroupMask(Capsules, bHair), ReachKind, Out, FirstJoint, NumJoints,
			OutputRegionGrowCm * Ctx.Settings.WorldScale);
		for (int32 Round = 0; Round < OutputProjectionRounds; ++Round)
		{
			bool bMoved = false;
			for (int32 Joint = FirstJoint; Joint <= NumJoints; ++Joint)
			{
				FVector& Point = Out[Joint];
				// Most points lie beyond every candidate's reach: let them go without setting up the projection.
				if (MayReach(Capsules, Region, Point, ReachKind))
				{
					bMoved = ProjectOntoPassCapsules(Ctx, Capsules, Region, Point, bHair, ReachKind, Chain, Joint) || bMoved;
				}
			}
			if (!bMoved)
			{
				break;
			}
		}
	}

	/**
	 * Keeps the blended output of one hair or cloth chain out of the capsules: up to 16 rounds, each moving every free
	 * point that lies inside its allowed distance onto it (a point on an axis goes straight up); a round that moves
	 * nothing ends it.
	 */
	template <typename CtxT>
	void ProjectOutput(const CtxT& Ctx, const typename CtxT::FChainType& Chain, const FChainKind& Kind, TArray<FVector>& Out)
	{
		FPassCapsuleList Capsules;
		BuildPassCapsules(Ctx, Capsules);
		ProjectOutput(Ctx, Capsules, Chain, Kind, Out);
	}

	/** As above; Reach, when given, holds the capsules' reach boxes for the current axes and lets far capsules be skipped. */
	template <typename CtxT>
	void ProjectOutput(const CtxT& Ctx, const FCapsuleReach* Reach, const typename CtxT::FChainType& Chain, const FChainKind& Kind,
		TArray<FVector>& Out)
	{
		const bool bHair = Kind.IsHair();
		const int32 NumCapsules = Ctx.NumCapsules();
		const int32 NumJoints = Chain.BoneIndices.Num();
		const float WorldScale = Ctx.Settings.WorldScale;
		FCapsuleCandidates Candidates;
		if (Reach != nullptr)
		{
			GatherCandidates(Ctx, Reach, bHair, RegionAround(Out, CandidateRegionGrowCm * WorldScale), Candidates);
		}
		for (int32 Round = 0; Round < OutputProjectionRounds; ++Round)
		{
			bool bMoved = false;
			for (int32 Joint = Kind.Pin() + 1; Joint <= NumJoints; ++Joint)
			{
				FVector& Point = Out[Joint];
				auto Project = [&](int32 CapsuleIndex) -> bool
				{
					const typename CtxT::FCapsuleType& Capsule = Ctx.Capsules[CapsuleIndex];
					const float T = AxisParameter(Out[Joint], Capsule.AxisA, Capsule.AxisB);
					const FVector Q = PointOnAxis(Capsule.AxisA, Capsule.AxisB, T);
					float Allowed = 0.0f;
					if (bHair)
					{
						Allowed = (Ctx.CapRadius(Capsule, T, true) + Ctx.Settings.Margins.MarginCm) * WorldScale;
						if (Capsule.bHairPoseFloor)
						{
							float PoseFloor = 0.0f;
							if (AnimatedPoseFloor(Chain, Joint, Capsule, PoseFloor))
							{
								Allowed = FMath::Min(Allowed, PoseFloor);
							}
							else if (IsClearanceListValid(Chain.InitClearance, Joint, NumCapsules))
							{
								Allowed = FMath::Min(Allowed, Chain.InitClearance[Joint][CapsuleIndex]);
							}
						}
					}
					const float Distance = static_cast<float>((Out[Joint] - Q).Size());
					if (!bHair)
					{
						Allowed = (Ctx.CapRadius(Capsule, T, false) + Ctx.MarginFor(false, Capsule, Chain)) * WorldScale;
						if (!(Distance >= Allowed))
						{
							// The rest clearance only ever lowers the allowed distance.
							Allowed = FMath::Min(Allowed, RestFloor(Ctx, Chain, Joint, CapsuleIndex, 0));
						}
					}
					if (Distance < Allowed)
					{
						const FVector Direction = Distance <= MinLengthCm ? FVector(0.0, 0.0, 1.0) : (Out[Joint] - Q) / Distance;
						Point = Q + Direction * Allowed;
						return true;
					}
					return false;
				};
				bMoved = ForEachCapsuleInReach(Ctx, Reach, Reach != nullptr ? &Candidates : nullptr, Point, bHair, Project) || bMoved;
			}
			if (!bMoved)
			{
				break;
			}
		}
	}
}
