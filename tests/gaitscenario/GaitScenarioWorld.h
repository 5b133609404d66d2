// A sample character walking in a host world for the gait scenarios: flat ground at Z = 0 plus any terrain a test
// adds, an ACharacter with the host's kinematic walking movement, the sample's mesh animated by the gait node alone,
// and a player controller whose keys the test holds.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "HostOnly/HostWorld.h"

class ACharacter;
class APlayerController;
class FHostCollisionScene;
class UCharacterMovementComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
struct FAnimNode_QuivaraGait;

namespace GaitScenario
{
	/** The frame time of every scenario, seconds. */
	constexpr float Dt = 1.0f / 60.0f;

	/** Capsule half height of the host's default character; the mesh hangs this far below the capsule centre. */
	constexpr double HalfHeight = 88.0;

	/** A sample's skeletal mesh imported from samples/<RelativePath>, once per path for the whole run. */
	USkeletalMesh* SampleMesh(const TCHAR* RelativePath);

	using FTerrain = TFunction<void(FHostCollisionScene&)>;

	/** The character, spawned at the origin facing +X with the mesh's origin on the ground; one frame has run. */
	struct FGaitCharacter
	{
		FHostWorld World;
		ACharacter* Character = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
		USkeletalMeshComponent* Mesh = nullptr;
		FAnimNode_QuivaraGait* Node = nullptr;
		APlayerController* Player = nullptr;

		/** BeforePlay runs after the character and its controller exist and before play begins (to add components). */
		FGaitCharacter(USkeletalMesh* Asset, const FTerrain& AddTerrain = nullptr, const TFunction<void(ACharacter&)>& BeforePlay = nullptr);

		/** The mesh's bone index of a bone, INDEX_NONE when it has none. */
		int32 MeshBone(const FName& Bone) const;

		/** Where a mesh bone is in the world, in the pose the last frame evaluated. */
		FVector BoneWorld(int32 MeshBoneIndex) const;

		/** Holds forward (W) for Frames frames; PerFrame runs before each and sees the pose the previous frame evaluated. */
		void HoldForward(int32 Frames, const TFunction<void(int32, double)>& PerFrame = nullptr);

		/** Runs Frames frames with whatever keys are held. */
		void Run(int32 Frames, const TFunction<void(int32, double)>& PerFrame = nullptr);
	};
}
