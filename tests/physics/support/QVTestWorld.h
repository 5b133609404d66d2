// A small world of the physics node's own chain and capsule records for kernel tests.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleContact.h"
#include "Physics/QVSimContext.h"
#include "QVPhysicsChain.h"

namespace QVPhysicsTest
{
	/** The solver settings of a physics node with its defaults, at world scale 1 and component height 0. */
	QVPhysics::FSolverSettings DefaultSettings();

	/**
	 * Collision settings for rows of cloth strips: world scale 1, margin 1 cm, cloth margin 0.5 cm, capsules at their
	 * own radius, pushes of at most 2 cm a step.
	 */
	void SetStripCollisionSettings(QVPhysics::FSolverSettings& Settings);

	/** Chains, capsules, kinds and settings of one test. */
	struct FTestWorld
	{
		TArray<FQVPhysicsChain> Chains;
		TArray<FQVRuntimeCapsule> Capsules;
		TArray<FVector> RefCapsuleA;
		TArray<FVector> RefCapsuleB;
		TArray<QVPhysics::FChainKind> Kinds;
		QVPhysics::FSolverSettings Settings = DefaultSettings();

		QVPhysics::FSimContext Context()
		{
			return QVPhysics::FSimContext{{Capsules, RefCapsuleA, RefCapsuleB, Settings}, Chains, Kinds};
		}
	};

	/** A valid kind of the group with the given pinned count and neutral material values (no stiffness, no gravity). */
	QVPhysics::FChainKind MakeKind(QVPhysics::EChainGroup Group, int32 PinnedSegments = 0);

	/**
	 * A chain at rest along a line: joints Root + Step * j for j = 0..NumJoints-1, the tip half a step further; animated,
	 * simulated, step-start, target and start positions all equal; rest lengths measured; no clearance tables.
	 */
	FQVPhysicsChain MakeLineChain(const FVector& Root, const FVector& Step, int32 NumJoints, int32 KindIndex = 0);

	/** A capsule along A..B. */
	FQVRuntimeCapsule MakeCapsule(const FVector& A, const FVector& B, float Radius, bool bHair, bool bCloth);

	/** Largest difference between a chain's segment lengths and its rest lengths, cm. */
	double MaxLengthError(const FQVPhysicsChain& Chain);

	/**
	 * The hard collision's push of one point of Chain as the product runs it (the pass table of the world's capsules and
	 * the candidates of a region around the point), for tests of single points. Returns whether X moved.
	 */
	bool PushPointOut(const QVPhysics::FCapsuleView& View, FVector& X, bool bHair, const FQVPhysicsChain& Chain, int32 Row, QVPhysics::EContactPoint Type,
		const FQVPhysicsChain* ChainB, float Fraction);
}
