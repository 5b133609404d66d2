// What the Hero's viewport frames show besides the bones: each body capsule as its outline at the
// radius the chains meet, the body's velocity and the wind as arrows, and a legend of the colours;
// and how deep a chain joint went into a capsule.
#pragma once

#include "CoreMinimal.h"

class FHostViewportFrame;
class USkeletalMeshComponent;
struct FAnimNode_QuivaraPhysics;
struct FDemoChain;
struct FReferenceSkeleton;

/**
 * One body capsule of the physics node, between the joints of two mesh bones (the end raised by EndUpCm), with the
 * radii the chains meet: the node's capsule scales applied, and for cloth the radius profile where the preset has one.
 */
struct FDemoCapsule
{
	int32 BoneA = INDEX_NONE;
	int32 BoneB = INDEX_NONE;
	double EndUpCm = 0.0;
	double HairRadius = 0.0;
	double ClothRadius = 0.0;
	// Cloth radii evenly spaced from BoneA to BoneB; empty when cloth meets ClothRadius all along.
	TArray<double> ClothProfile;
	bool bHair = false;
	bool bCloth = false;

	/** The radius cloth meets at fraction T of the axis. */
	double ClothRadiusAt(double T) const;
};

namespace DemoHeroView
{
	/** Colours of the frame's own items (the legend names them). */
	extern const FColor CapsuleColor;
	extern const FColor VelocityColor;
	extern const FColor WindColor;

	/** The node's enabled capsules (those its preset loaded) with their bones found on the skeleton and the radii its settings give them. */
	TArray<FDemoCapsule> CapsulesOf(const FAnimNode_QuivaraPhysics& Node, const FReferenceSkeleton& Skeleton);

	/**
	 * Each capsule as a wire outline around its axis in the component's pose at the radius cloth meets (rings along the
	 * profile, side lines, half circles over the ends), and at the hair radius too where hair meets a different one.
	 */
	void AddCapsules(FHostViewportFrame& Frame, const TArray<FDemoCapsule>& Capsules, const USkeletalMeshComponent& Component);

	/** An arrow from From along Vector (world space, cm) with a head. */
	void AddArrow(FHostViewportFrame& Frame, const FVector& From, const FVector& Vector, const FColor& Color);

	/** Legend lines for the colours of the bones, chains, capsules and arrows; SpeedScale and WindScale say how long the arrows are. */
	void AddLegend(FHostViewportFrame& Frame, double SpeedSeconds, double WindCmPerUnit);

	/**
	 * How far (cm) a chain joint lies inside the distance it may keep from a capsule it collides with: the radius its
	 * kind of chain meets there, or the joint's distance from it in the reference pose when that is smaller (less
	 * 0.3 cm), whichever is less. Joints of the chains' roots are not judged (they follow the body). Negative: every joint is clear.
	 */
	double DeepestInCapsule(const TArray<FDemoChain>& Chains, const TArray<FDemoCapsule>& Capsules, const TArray<FTransform>& Pose,
		const TArray<FTransform>& RefPose, FString* OutWhere = nullptr);

	/** "idle in wind" as "idle_in_wind", for file names. */
	FString Slug(const FString& Label);
}
