// The solver's view of one physics node: its chains and runtime capsules, their resolved kinds and the settings of one
// step. Every pass takes this view; the node builds it on the stack around its own records, the tests around theirs.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleShape.h"
#include "QVPhysicsChain.h"

namespace QVPhysics
{
	/** Which capsule set a chain collides with: hair (head, neck, arms), cloth (pelvis, legs, spine) or none (body jiggle). */
	enum class EChainGroup : uint8
	{
		Hair,
		Cloth,
		Body,
	};

	/** A chain's kind with its material preset applied, as the solver reads it; filled from the node's kinds. */
	struct FChainKind
	{
		// False when the chain's kind index names no kind: the solver then leaves the chain alone.
		bool bValid = false;
		EChainGroup Group = EChainGroup::Hair;
		// As authored; read through Pin(), which never goes below 0.
		int32 PinnedSegments = 0;
		float Stiffness = 0.0f;
		float Damping = 0.0f;
		float GravityScale = 0.0f;
		float TipLoose = 0.0f;
		float SwingSpeed = 0.0f;
		float Coherence = 0.0f;
		float WorldInertia = 0.0f;
		// The kind is named bust: a rounder, bouncier jiggle.
		bool bBust = false;

		int32 Pin() const { return FMath::Max(0, PinnedSegments); }
		bool IsHair() const { return Group == EChainGroup::Hair; }
		bool IsCloth() const { return Group == EChainGroup::Cloth; }
		bool IsBody() const { return Group == EChainGroup::Body; }
	};

	/** Node settings and per-evaluation values that the passes read; filled from the node (FQVPhysicsNodeSim::MakeSettings). */
	struct FSolverSettings
	{
		float WorldScale = 0.0f;
		FMarginSettings Margins;
		float MaxPushPerStepCm = 0.0f;
		float CollisionBounce = 0.0f;
		bool bCollide = false;
		bool bEdgeCollision = false;
		bool bRingConstraint = false;
		float RingStretchLimit = 0.0f;
		float RingCompressLimit = 0.0f;
		float RingStiffness = 0.0f;
		float VelocityLimitCmPerSec = 0.0f;
		float WindTurbulence = 0.0f;
		float JiggleMaxAngleDeg = 0.0f;
		bool bGroundPlane = false;
		float GroundHeightCm = 0.0f;
		// World Z of the component this evaluation, cm.
		float ComponentHeight = 0.0f;
	};

	/**
	 * What the queries read: the runtime capsules with their current axes, the reference-pose capsule axes (component
	 * space, unscaled, one entry per runtime capsule) and the settings. Holds references only.
	 */
	struct FCapsuleView
	{
		TConstArrayView<FQVRuntimeCapsule> Capsules;
		TConstArrayView<FVector> RefCapsuleA;
		TConstArrayView<FVector> RefCapsuleB;
		FSolverSettings Settings;

		int32 NumCapsules() const { return Capsules.Num(); }

		static bool CollidesWith(const FQVRuntimeCapsule& Capsule, bool bHair) { return bHair ? Capsule.bCollidesHair : Capsule.bCollidesCloth; }

		static float CapRadius(const FQVRuntimeCapsule& Capsule, float T, bool bHair)
		{
			return CapsuleRadiusAt(Capsule.Radius, Capsule.RadiusProfile, T, bHair);
		}

		float MarginFor(bool bHair, const FQVRuntimeCapsule& Capsule, const FQVPhysicsChain& Chain) const
		{
			return CollisionMargin(bHair, Settings.Margins, Capsule.Radius, Capsule.bFixedRadius, Capsule.RadiusProfile.Num(), Chain.bIsCape);
		}
	};

	/** What the passes read and write: the capsule view, the chains (written) and every chain kind resolved (by kind index). */
	struct FSimContext : FCapsuleView
	{
		TArrayView<FQVPhysicsChain> Chains;
		TConstArrayView<FChainKind> Kinds;

		/** The chain's resolved kind; an invalid kind when its index names none. */
		FChainKind Kind(const FQVPhysicsChain& Chain) const
		{
			return Kinds.IsValidIndex(Chain.KindIndex) ? Kinds[Chain.KindIndex] : FChainKind();
		}
	};

	/** Copies Source into Target element by element, keeping Target's allocation when it is large enough. */
	template <typename T>
	void CopyInto(TArray<T>& Target, const TArray<T>& Source)
	{
		if (Target.Num() != Source.Num())
		{
			Target.SetNum(Source.Num());
		}
		T* To = Target.GetData();
		const T* From = Source.GetData();
		for (int32 Index = 0; Index < Source.Num(); ++Index)
		{
			To[Index] = From[Index];
		}
	}
}
