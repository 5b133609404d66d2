// Small synthetic skeletons for the gait tests, built in code: a four-legged animal, a many-legged one and a biped.
// Component space is X forward, Y left, Z up, in cm; every bone's reference rotation is the identity.
#pragma once

#include "CoreMinimal.h"

#include <ostream>

struct FTestSkeleton
{
	TArray<FName> Names;
	TArray<int32> Parents;
	TArray<FVector> Positions;

	/** Names left out while building; their children hang from the nearest kept ancestor. */
	TArray<FString> Skipped;

	/** Adds a bone at a component-space position under Parent (nullptr for a root); returns its index or INDEX_NONE when skipped. */
	int32 Add(const FString& Name, const TCHAR* Parent, const FVector& Position);

	/** Index of the bone, or INDEX_NONE. */
	int32 Find(const FString& Name) const;

	/** Component-space reference pose, translations multiplied by Scale. */
	TArray<FTransform> ComponentPose(double Scale = 1.0) const;

	/** Parent-relative reference pose (as a reference skeleton holds it). */
	TArray<FTransform> LocalPose() const;

	/** Renames every bone through Map (keeps parents). */
	void RenameAll(FString (*Map)(const FString&));

private:
	/** Bone index each added or skipped name stands for. */
	TArray<TPair<FString, int32>> Effective;
};

/** Shape knobs of the synthetic four-legged animal. */
struct FQuadrupedShape
{
	/** Names to leave out. */
	TArray<FString> Skip;

	/** Horizontal knee offset, cm: 10 gives bent legs with room to reach, 0 straight legs at full stretch. */
	double KneeOffset = 10.0;

	/** Head position (the pelvis is at (-40, 0, 100)). */
	FVector Head = FVector(75.0, 0.0, 140.0);
};

/**
 * A horse-like rig: root, pelvis at 100 cm, spine_01, spine_02, neck, head, two ears, tail_01 and tail_02, and four
 * legs of thigh_b, thigh, leg, foot and toes with the toes on the ground (hip height 100 cm).
 */
FTestSkeleton MakeQuadrupedSkeleton(const FQuadrupedShape& Shape = FQuadrupedShape());

/**
 * A spider-like rig: root, pelvis at Height cm, head ahead of it, abdomen_01 behind, and Pairs pairs of limbs named
 * leg_<l|r><pair>_<01..Joints>, each reaching out to the side and down to the ground. Limb pair p sits at X = 20 - 10 p.
 */
FTestSkeleton MakeSpiderSkeleton(int32 Pairs = 3, int32 Joints = 3, double Height = 20.0, bool bHead = true);

/** A two-legged rig that is neither four-legged nor many-legged. */
FTestSkeleton MakeBipedSkeleton();

/** Every name upper-cased. */
FString UpperCaseName(const FString& Name);

/** Lets test failures show engine names as text. */
void PrintTo(const FName& Name, std::ostream* Out);
