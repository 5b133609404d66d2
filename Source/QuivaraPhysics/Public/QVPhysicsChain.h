// Plain data of the physics simulation that the physics node holds by value: one simulated chain and one body capsule.
// Core only. The solver's passes over these records live with the physics kernels of the runtime module.
#pragma once

#include "CoreMinimal.h"

/** One simulated chain. Arrays of n + 1 entries end with a virtual tip point; positions are world space, cm. */
struct FQVPhysicsChain
{
	int32 KindIndex = 0;
	bool bIsCape = false;
	bool bOnTail = false;
	TArray<int32> BoneIndices;
	TArray<FVector> AnimPositions;
	TArray<FVector> Positions;
	TArray<FVector> PrevPositions;
	TArray<FVector> StepStartPositions;
	TArray<FQuat> AnimRotations;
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

/** One body capsule resolved against the current skeleton; axes are world space, radii cm before world scale. */
struct FQVRuntimeCapsule
{
	int32 BoneIndexA = -1;
	int32 BoneIndexB = -1;
	FVector AxisA = FVector::ZeroVector;
	FVector AxisB = FVector::ZeroVector;
	FVector StartA = FVector::ZeroVector;
	FVector StartB = FVector::ZeroVector;
	FVector TargetA = FVector::ZeroVector;
	FVector TargetB = FVector::ZeroVector;
	float Radius = 8.0f;
	TArray<float> RadiusProfile;
	float EndUpCm = 0.0f;
	bool bCollidesHair = false;
	bool bCollidesCloth = false;
	bool bFixedRadius = false;
	bool bHairPoseFloor = false;
};
