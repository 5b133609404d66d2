// What the Hero's viewport frames show besides the bones: each body capsule as its outline at its
// radius, the body's velocity and the wind as arrows, and a legend of the colours; and how deep a
// chain joint went into a capsule.
#pragma once

#include "CoreMinimal.h"

class FHostViewportFrame;
class USkeletalMeshComponent;
struct FDemoChain;
struct FReferenceSkeleton;

/** One body capsule of the collider preset, between the joints of two mesh bones. */
struct FDemoCapsule
{
	int32 BoneA = INDEX_NONE;
	int32 BoneB = INDEX_NONE;
	double Radius = 0.0;
	bool bHair = false;
	bool bCloth = false;
};

namespace DemoHeroView
{
	/** Colours of the frame's own items (the legend names them). */
	extern const FColor CapsuleColor;
	extern const FColor VelocityColor;
	extern const FColor WindColor;

	/** Reads the preset's capsules and finds their bones on the skeleton; false with OutError set for a preset that cannot be read. */
	bool LoadCapsules(const FString& PresetPath, const FReferenceSkeleton& Skeleton, TArray<FDemoCapsule>& OutCapsules, FString& OutError);

	/** Each capsule as a wire outline at its radius around its axis in the component's pose: rings at both ends, four side lines, half circles over the ends. */
	void AddCapsules(FHostViewportFrame& Frame, const TArray<FDemoCapsule>& Capsules, const USkeletalMeshComponent& Component);

	/** An arrow from From along Vector (world space, cm) with a head. */
	void AddArrow(FHostViewportFrame& Frame, const FVector& From, const FVector& Vector, const FColor& Color);

	/** Legend lines for the colours of the bones, chains, capsules and arrows; SpeedScale and WindScale say how long the arrows are. */
	void AddLegend(FHostViewportFrame& Frame, double SpeedSeconds, double WindCmPerUnit);

	/**
	 * How far (cm) a chain joint lies inside the distance it may keep from a capsule it collides with: the capsule's
	 * radius, or the joint's distance from it in the reference pose when that is smaller (less 0.3 cm), whichever is
	 * less. Joints of the chains' roots are not judged (they follow the body). Negative: every joint is clear.
	 */
	double DeepestInCapsule(const TArray<FDemoChain>& Chains, const TArray<FDemoCapsule>& Capsules, const TArray<FTransform>& Pose,
		const TArray<FTransform>& RefPose, FString* OutWhere = nullptr);

	/** "idle in wind" as "idle_in_wind", for file names. */
	FString Slug(const FString& Label);
}
