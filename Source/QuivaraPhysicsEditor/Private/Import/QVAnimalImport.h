// Animal import and ride setup: a four-legged or many-legged animal becomes a rideable character
// at a natural size, with a gait Animation Blueprint, a fitted Third Person character copy, the
// sprint component and a game mode.
#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;
struct FReferenceSkeleton;

/**
 * Imports the animal with its own skeleton into DestPath and sets it up to ride (see the file
 * comment). Species is the portal's species text ("horse", "multileg", ...). Returns the error
 * text, empty on success; Details holds the summary. Editor game thread only.
 */
QUIVARAPHYSICSEDITOR_API FString ImportAnimalWithThirdPerson(const FString& FbxPath, const FString& DestPath, const FString& AssetName,
	bool bUseInLevel, bool bSetDefaultGameMode, FString& Details, const FString& Species);

/**
 * Uniform mesh scale that brings the animal to a natural size for its class (1 when it already is,
 * within 2 %). OutText is emptied, then holds the size sentence when the scale is not 1.
 */
QUIVARAPHYSICSEDITOR_API float NaturalSizeScale(USkeletalMesh* Mesh, const FString& Species, FString& OutText);

/** Component-space reference-pose location of a bone (cm); the zero vector when there is no such bone. */
QUIVARAPHYSICSEDITOR_API FVector FindRefPoseBoneLocation(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& ComponentSpaceRefPose,
	const TCHAR* BoneName);
