// The solver's view of one physics node: its chains and runtime capsules, their kinds and the settings of one step.
//
// The passes are templates over the chain and capsule records so that they read the node's own records in place
// (no copy per step) while this layer stays free of engine types beyond Core. A chain record provides KindIndex, bIsCape,
// bOnTail, BoneIndices, AnimPositions, AnimTargetPositions, Positions, PrevPositions, StepStartPositions, RestLengths,
// InitClearance, RefPositions, RefClearance, bInitialized, PrevRootPosition, PrevRootVelocity and bHasRootHistory; a
// capsule record provides AxisA, AxisB, Radius, RadiusProfile, bCollidesHair, bCollidesCloth, bFixedRadius and
// bHairPoseFloor.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleShape.h"

namespace QVPhysics
{
	/** Which capsule set a chain collides with: hair (head, neck, arms), cloth (pelvis, legs, spine) or none (body jiggle). */
	enum class EChainGroup : uint8
	{
		Hair,
		Cloth,
		Body,
	};

	/** A chain's kind with its material preset applied, as the solver reads it. */
	struct FChainKind
	{
		// False when the chain's kind index names no kind: the solver then leaves the chain alone.
		bool bValid = false;
		EChainGroup Group = EChainGroup::Hair;
		// As authored; read through Pin(), which never goes below 0.
		int32 PinnedSegments = 0;
		float Stiffness = 0.3f;
		float Damping = 0.12f;
		float GravityScale = 1.0f;
		float TipLoose = 0.6f;
		float SwingSpeed = 1.0f;
		float Coherence = 0.0f;
		float WorldInertia = 1.0f;
		// The kind is named bust: a rounder, bouncier jiggle.
		bool bBust = false;

		int32 Pin() const { return FMath::Max(0, PinnedSegments); }
		bool IsHair() const { return Group == EChainGroup::Hair; }
		bool IsCloth() const { return Group == EChainGroup::Cloth; }
		bool IsBody() const { return Group == EChainGroup::Body; }
	};

	/** Node settings and per-evaluation values that the passes read. */
	struct FSolverSettings
	{
		float WorldScale = 1.0f;
		FMarginSettings Margins;
		float MaxPushPerStepCm = 2.0f;
		float CollisionBounce = 0.05f;
		bool bCollide = true;
		bool bEdgeCollision = true;
		bool bRingConstraint = true;
		float RingStretchLimit = 1.12f;
		float RingCompressLimit = 0.75f;
		float RingStiffness = 0.5f;
		float VelocityLimitCmPerSec = 1000.0f;
		float WindTurbulence = 0.6f;
		float JiggleMaxAngleDeg = 20.0f;
		bool bGroundPlane = false;
		float GroundHeightCm = 1.0f;
		// World Z of the component this evaluation, cm.
		float ComponentHeight = 0.0f;
	};

	/**
	 * References to one node's simulation state plus the settings of the current step. KindLookupT is callable as
	 * FChainKind(int32 KindIndex). Built on the stack for each pass; holds nothing of its own.
	 */
	template <typename ChainT, typename CapsuleT, typename KindLookupT>
	struct TSimContext
	{
		using FChainType = ChainT;
		using FCapsuleType = CapsuleT;

		TArray<ChainT>& Chains;
		TArray<CapsuleT>& Capsules;
		// Reference-pose capsule axes, component space, unscaled: one entry per runtime capsule.
		const TArray<FVector>& RefCapsuleA;
		const TArray<FVector>& RefCapsuleB;
		KindLookupT KindOf;
		FSolverSettings Settings;

		FChainKind Kind(const ChainT& Chain) const
		{
			return KindOf(Chain.KindIndex);
		}

		int32 NumCapsules() const
		{
			return Capsules.Num();
		}

		bool CollidesWith(const CapsuleT& Capsule, bool bHair) const
		{
			return bHair ? Capsule.bCollidesHair : Capsule.bCollidesCloth;
		}

		float CapRadius(const CapsuleT& Capsule, float T, bool bHair) const
		{
			return CapsuleRadiusAt(Capsule.Radius, Capsule.RadiusProfile, T, bHair);
		}

		float MarginFor(bool bHair, const CapsuleT& Capsule, const ChainT& Chain) const
		{
			return CollisionMargin(bHair, Settings.Margins, Capsule.Radius, Capsule.bFixedRadius, Capsule.RadiusProfile.Num(), Chain.bIsCape);
		}
	};

	template <typename ChainT, typename CapsuleT, typename KindLookupT>
	TSimContext<ChainT, CapsuleT, KindLookupT> MakeSimContext(TArray<ChainT>& Chains, TArray<CapsuleT>& Capsules,
		const TArray<FVector>& RefCapsuleA, const TArray<FVector>& RefCapsuleB, KindLookupT KindOf, const FSolverSettings& Settings)
	{
		return TSimContext<ChainT, CapsuleT, KindLookupT>{Chains, Capsules, RefCapsuleA, RefCapsuleB, KindOf, Settings};
	}

	/** Copies Source into Target element by element, keeping Target's allocation when it is large enough. */
	template <typename T>
	void CopyInto(TArray<T>& Target, const TArray<T>& Source)
	{
		if (Target.Num() != Source.Num())
		{
			Target.SetNum(Source.Num());
		}
		for (int32 Index = 0; Index < Source.Num(); ++Index)
		{
			Target[Index] = Source[Index];
		}
	}
}
