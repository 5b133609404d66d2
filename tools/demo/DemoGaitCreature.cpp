/*
 * Builds a playable character around a mesh animated by the gait node, and reports its feet, speed
 * and gait. Spawn has to succeed before the other methods are called, as they follow the pointers
 * it fills without checking them. Within Spawn the rig is checked before anything enters the
 * world, the anim class is set before its instance is fetched, and play begins only once the ride
 * component and the controller are in place.
 */
#include "DemoGaitCreature.h"

#include "AnimNode_QuivaraGait.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostWorld.h"
#include "QuivaraRideComponent.h"
#include "Templates/Casts.h"

bool FDemoGaitCreature::Spawn(FHostWorld& World, USkeletalMesh* SkeletalMesh, const FVector& Location, const FDemoCreatureOptions& Options, FString& OutError)
{
	if (SkeletalMesh == nullptr)
	{
		OutError = TEXT("no mesh to spawn");
		return false;
	}
	Feet = DemoFeet::Find(SkeletalMesh->GetRefSkeleton());
	HipHeight = DemoFeet::ReferenceHipHeight(SkeletalMesh->GetRefSkeleton(), Feet);
	if (Feet.Num() == 0 || HipHeight <= 0.0)
	{
		OutError = TEXT("the mesh is neither a four-legged nor a many-legged rig");
		return false;
	}
	// The actor's origin is the capsule's centre, so it is raised by the half height above the
	// floor point.
	Character = World.Spawn<ACharacter>(Location + FVector(0.0, 0.0, Options.CapsuleHalfHeight));
	if (Character == nullptr)
	{
		OutError = TEXT("the world spawned no character");
		return false;
	}
	Character->GetCapsuleComponent()->SetCapsuleSize(Options.CapsuleRadius, Options.CapsuleHalfHeight);
	Movement = Character->GetCharacterMovement();
	Movement->MaxWalkSpeed = Options.MaxWalkSpeed;
	Movement->MaxAcceleration = Options.MaxAcceleration;
	// With the default options, a stop from 600 cm/s at 2048 cm/s^2 takes about 0.29 s.
	Movement->BrakingDecelerationWalking = Options.BrakingDeceleration;
	// Slowing down is the braking deceleration alone, so a released key reads as a gradual stop.
	Movement->bUseSeparateBrakingFriction = true;
	Movement->BrakingFriction = 0.0f;
	Mesh = Character->GetMesh();
	// Cancels the raise given at spawning, which puts the mesh component's origin on the floor.
	// FloorLocation relies on this.
	Mesh->SetRelativeTransform(FTransform(FVector(0.0, 0.0, -Options.CapsuleHalfHeight)));
	Mesh->SetSkeletalMesh(SkeletalMesh);
	Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
	UHostAnimInstance* Instance = Cast<UHostAnimInstance>(Mesh->GetAnimInstance());
	if (Instance == nullptr)
	{
		OutError = TEXT("the mesh made no host anim instance");
		return false;
	}
	Gait = &Instance->AddComponentSpaceNode<FAnimNode_QuivaraGait>();
	// Without this option Ride stays null, so its users have to test it.
	if (Options.bWithRide)
	{
		Ride = NewObject<UQuivaraRideComponent>(Character);
		Ride->RegisterComponent();
	}
	Player = World.SpawnPlayerController(Character);
	Player->HostSetMoveKeysEnabled(true);
	World.BeginPlay();
	return true;
}

FVector FDemoGaitCreature::FootWorld(int32 Foot) const
{
	const TArray<FTransform>& Pose = Mesh->GetComponentSpaceTransforms();
	const int32 Bone = Feet[Foot].Bone;
	// Falls back to the mesh's origin while the pose has no entry for the bone.
	return Pose.IsValidIndex(Bone) ? Mesh->GetComponentTransform().TransformPosition(Pose[Bone].GetTranslation()) : Mesh->GetComponentLocation();
}

FVector FDemoGaitCreature::FloorLocation() const
{
	return Mesh->GetComponentLocation();
}

double FDemoGaitCreature::GetSpeed() const
{
	// Vertical motion is left out.
	return Character->GetVelocity().Size2D();
}

FString FDemoGaitCreature::GetGait() const
{
	return Gait->CurrentGait.IsNone() ? FString(TEXT("none")) : Gait->CurrentGait.ToString();
}
