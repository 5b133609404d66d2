// The sample characters as the scenario tests drive them: an imported sample mesh on a skeletal
// mesh component, a procedural run cycle, then the physics node, on the host animation runner.
#pragma once

#include "CoreMinimal.h"
#include "QuivaraPhysicsTypes.h"
#include "QuivaraWindSettings.h"

class USkeletalMesh;
class USkeletalMeshComponent;
class UHostAnimInstance;
struct FAnimNode_QuivaraPhysics;
struct FHostRunCyclePoseSource;

namespace Scenario
{
	/** The Hero sample's mesh, imported once per process. */
	USkeletalMesh* HeroMesh();

	/** Absolute path of the Hero's collider preset. */
	FString HeroPresetPath();

	/** One chain the node simulates, found from the bone names as the node names them. */
	struct FChain
	{
		FString Kind;
		EQVGroup Group = EQVGroup::Hair;
		int32 PinnedSegments = 0;
		/** Mesh bone indices, root first. */
		TArray<int32> Bones;
	};

	struct FCharacter
	{
		USkeletalMeshComponent* Component = nullptr;
		UHostAnimInstance* Instance = nullptr;
		FHostRunCyclePoseSource* Body = nullptr;
		FAnimNode_QuivaraPhysics* Node = nullptr;

		/** The simulated chains (the node's kinds resolved, jiggle kinds included after the first evaluation). */
		TArray<FChain> FindChains() const;

		/** World position of a bone from the last evaluation. */
		FVector BoneWorld(int32 Bone) const;
	};

	/**
	 * A Hero with the node's defaults and, when bWithPreset, the sample's collider preset as
	 * PresetFile. bRunCycle plays the run cycle under it, else the reference pose.
	 */
	FCharacter MakeHero(bool bWithPreset = true, bool bRunCycle = true);

	/** Component-space reference pose of a mesh. */
	TArray<FTransform> ReferencePose(const USkeletalMesh& Mesh);

	/** Sets the project's scene wind for a scope and puts the previous values back. */
	class FScopedSceneWind
	{
	public:
		explicit FScopedSceneWind(const UQuivaraWindSettings::FValues& Values);
		~FScopedSceneWind();

		/** The wind switched off. */
		static UQuivaraWindSettings::FValues Calm();

	private:
		UQuivaraWindSettings::FValues Previous;
	};
}
