/*
 * Sets up the scene a gait test drives and reads bones back from it. The constructor wires ground,
 * character, mesh, gait node and controller together, then begins play and advances one frame, so
 * a pose exists before a test asks for one. After that, HoldForward and Run step the same world by
 * the fixed Dt, and BoneWorld reads whatever pose the last step left.
 */
#include "gaitscenario/GaitScenarioWorld.h"

#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/StringConversion.h"
#include "InputCoreTypes.h"
#include "Misc/Paths.h"

namespace GaitScenario
{
	USkeletalMesh* SampleMesh(const TCHAR* RelativePath)
	{
		// The static map shares each imported mesh between scenarios. A failed import is stored as
		// null too, so a later request for that path returns null without a second import or a
		// second reported failure.
		static TMap<FString, USkeletalMesh*> Imported;
		if (USkeletalMesh** Found = Imported.Find(RelativePath))
		{
			return *Found;
		}
		FString Error;
		USkeletalMesh* Mesh = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), RelativePath), Error);
		EXPECT_NE(Mesh, nullptr) << UE::HostOnly::ToStdString(Error);
		Imported.Add(RelativePath, Mesh);
		return Mesh;
	}

	FGaitCharacter::FGaitCharacter(USkeletalMesh* Asset, const FTerrain& AddTerrain, const TFunction<void(ACharacter&)>& BeforePlay)
	{
		World.GetCollision().AddGround(0.0);
		if (AddTerrain)
		{
			AddTerrain(World.GetCollision());
		}
		Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
		Movement = Character->GetCharacterMovement();
		Mesh = Character->GetMesh();
		Mesh->SetRelativeTransform(FTransform(FVector(0.0, 0.0, -HalfHeight)));
		Mesh->SetSkeletalMesh(Asset);
		Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		UHostAnimInstance* Instance = static_cast<UHostAnimInstance*>(Mesh->GetAnimInstance());
		// The node lives inside the anim instance, so Node is a borrowed pointer; the cast relies
		// on the class set just above.
		Node = &Instance->AddComponentSpaceNode<FAnimNode_QuivaraGait>();
		Player = World.SpawnPlayerController(Character);
		Player->HostSetMoveKeysEnabled(true);
		if (BeforePlay)
		{
			BeforePlay(*Character);
		}
		World.BeginPlay();
		World.Run(1, Dt);
	}

	int32 FGaitCharacter::MeshBone(const FName& Bone) const
	{
		const USkeletalMesh* Asset = Mesh->GetSkeletalMeshAsset();
		return Asset != nullptr ? Asset->GetRefSkeleton().FindBoneIndex(Bone) : INDEX_NONE;
	}

	FVector FGaitCharacter::BoneWorld(int32 MeshBoneIndex) const
	{
		// Indexes without a check, so an INDEX_NONE from MeshBone must be caught by the caller
		// first.
		return Mesh->GetComponentTransform().TransformPosition(Mesh->GetComponentSpaceTransforms()[MeshBoneIndex].GetTranslation());
	}

	void FGaitCharacter::HoldForward(int32 Frames, const TFunction<void(int32, double)>& PerFrame)
	{
		// Nothing here releases the key, so W stays down for later Run calls as well.
		FHostWorld::PressKey(Player, EKeys::W);
		World.Run(Frames, Dt, PerFrame);
	}

	void FGaitCharacter::Run(int32 Frames, const TFunction<void(int32, double)>& PerFrame)
	{
		World.Run(Frames, Dt, PerFrame);
	}
}
