// Plain chain and capsule records for kernel tests, shaped like the physics node's own, and a small world to hold them.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVSimContext.h"

namespace QVPhysicsTest
{
	/** A chain record with the fields the kernels read (the node's FChain without the engine around it). */
	struct FTestChain
	{
		int32 KindIndex = 0;
		bool bIsCape = false;
		bool bOnTail = false;
		TArray<int32> BoneIndices;
		TArray<FVector> AnimPositions;
		TArray<FVector> Positions;
		TArray<FVector> PrevPositions;
		TArray<FVector> StepStartPositions;
		TArray<float> RestLengths;
		TArray<TArray<float>> InitClearance;
		TArray<FVector> RefPositions;
		TArray<TArray<float>> RefClearance;
		bool bInitialized = false;
		TArray<FVector> AnimTargetPositions;
		TArray<FVector> AnimStartPositions;
		FVector PrevRootPosition = FVector::ZeroVector;
		FVector PrevRootVelocity = FVector::ZeroVector;
		bool bHasRootHistory = false;
	};

	/** A runtime capsule record with the fields the kernels read. */
	struct FTestCapsule
	{
		FVector AxisA = FVector::ZeroVector;
		FVector AxisB = FVector::ZeroVector;
		float Radius = 8.0f;
		TArray<float> RadiusProfile;
		bool bCollidesHair = false;
		bool bCollidesCloth = false;
		bool bFixedRadius = false;
		bool bHairPoseFloor = false;
	};

	/** Kind lookup over a plain array; out-of-range indices give an invalid kind, as the node's lookup does. */
	struct FTestKinds
	{
		const TArray<QVPhysics::FChainKind>* Kinds = nullptr;

		QVPhysics::FChainKind operator()(int32 KindIndex) const
		{
			return Kinds != nullptr && Kinds->IsValidIndex(KindIndex) ? (*Kinds)[KindIndex] : QVPhysics::FChainKind();
		}
	};

	using FTestContext = QVPhysics::TSimContext<FTestChain, FTestCapsule, FTestKinds>;

	/** Chains, capsules, kinds and settings of one test. */
	struct FTestWorld
	{
		TArray<FTestChain> Chains;
		TArray<FTestCapsule> Capsules;
		TArray<FVector> RefCapsuleA;
		TArray<FVector> RefCapsuleB;
		TArray<QVPhysics::FChainKind> Kinds;
		QVPhysics::FSolverSettings Settings;

		FTestContext Context()
		{
			return FTestContext{Chains, Capsules, RefCapsuleA, RefCapsuleB, FTestKinds{&Kinds}, Settings};
		}
	};

	/** A valid kind of the group with the given pinned count and neutral material values (no stiffness, no gravity). */
	QVPhysics::FChainKind MakeKind(QVPhysics::EChainGroup Group, int32 PinnedSegments = 0);

	/**
	 * A chain at rest along a line: joints Root + Step * j for j = 0..NumJoints-1, the tip half a step further; animated,
	 * simulated, step-start, target and start positions all equal; rest lengths measured; no clearance tables.
	 */
	FTestChain MakeLineChain(const FVector& Root, const FVector& Step, int32 NumJoints, int32 KindIndex = 0);

	/** A capsule along A..B. */
	FTestCapsule MakeCapsule(const FVector& A, const FVector& B, float Radius, bool bHair, bool bCloth);

	/** Largest difference between a chain's segment lengths and its rest lengths, cm. */
	double MaxLengthError(const FTestChain& Chain);
}
