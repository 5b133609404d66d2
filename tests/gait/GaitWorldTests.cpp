// The gait node's game-thread pre-update in a host world: owner velocity (reported or measured from displacement),
// turn rate, component scale, and the ground traced under the feet (flat ground, a step, ground following off).
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "gait/GaitNodeTestAccess.h"
#include "gait/GaitTestMeshes.h"

namespace
{
	using FAccess = FQuivaraGaitNodeTestAccess;

	constexpr float Dt = 1.0f / 60.0f;

	// Capsule half height of the host's default character; the mesh hangs this far below the capsule centre.
	constexpr double HalfHeight = 88.0;

	/** A horse-rigged character standing on the ground at the origin, facing +X, animated by the gait node alone. */
	struct FGaitWorld
	{
		FHostWorld World;
		ACharacter* Character = nullptr;
		USkeletalMeshComponent* Mesh = nullptr;
		FAnimNode_QuivaraGait* Node = nullptr;

		explicit FGaitWorld(const FVector& MeshScale = FVector::OneVector)
		{
			World.GetCollision().AddGround(0.0);
			Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
			Mesh = Character->GetMesh();
			Mesh->SetRelativeTransform(FTransform(FQuat::Identity, FVector(0.0, 0.0, -HalfHeight), MeshScale));
			Mesh->SetSkeletalMesh(MakeMesh(MakeQuadrupedSkeleton()));
			Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
			UHostAnimInstance* Instance = static_cast<UHostAnimInstance*>(Mesh->GetAnimInstance());
			Node = &Instance->AddComponentSpaceNode<FAnimNode_QuivaraGait>();
			World.BeginPlay();
		}
	};
}

TEST(GaitWorld, OwnerVelocityAndFlatGround)
{
	FGaitWorld Scene;
	Scene.World.Run(60, Dt, [&Scene](int32, double) { Scene.Character->AddMovementInput(FVector(1.0, 0.0, 0.0)); });
	const FVector Velocity = Scene.Character->GetVelocity();
	ASSERT_GT(Velocity.X, 100.0);
	EXPECT_NEAR((FAccess::OwnerVelocity(*Scene.Node) - Velocity).Size(), 0.0, 1e-6);
	EXPECT_EQ(FAccess::Scale(*Scene.Node), 1.0);
	EXPECT_TRUE(FAccess::FeetValid(*Scene.Node));
	for (int32 Leg = 0; Leg < 4; ++Leg)
	{
		EXPECT_NEAR(FAccess::GroundHeight(*Scene.Node)[Leg], 0.0, 1e-6) << Leg;
		EXPECT_EQ(FAccess::GroundNormal(*Scene.Node)[Leg], FVector(0.0, 0.0, 1.0)) << Leg;
	}
	EXPECT_NE(Scene.Node->CurrentGait, FName(TEXT("stand")));
}

TEST(GaitWorld, MovedByScriptMeasuresDisplacementAndTurning)
{
	FGaitWorld Scene;
	Scene.World.Run(2, Dt);
	// Moved 5 cm and turned one degree per frame without any movement input: the character reports no velocity.
	Scene.World.Run(10, Dt, [&Scene](int32 Frame, double)
	{
		Scene.Character->SetActorLocationAndRotation(FVector(5.0 * (Frame + 1), 0.0, HalfHeight), FRotator(0.0, Frame + 1.0, 0.0));
	});
	EXPECT_TRUE(Scene.Character->GetVelocity().IsNearlyZero());
	const FVector Measured = FAccess::OwnerVelocity(*Scene.Node);
	EXPECT_NEAR(Measured.Size(), 5.0 / Dt, 0.5);
	EXPECT_NEAR(FAccess::TurnRate(*Scene.Node), FMath::DegreesToRadians(1.0) / Dt, 1e-3);
}

TEST(GaitWorld, ScaleIsTheLargestAxisAndRebuildsTheRig)
{
	FGaitWorld Mirrored(FVector(-2.0, 1.0, 1.0));
	Mirrored.World.Run(3, Dt);
	EXPECT_EQ(FAccess::Scale(*Mirrored.Node), 2.0);
	EXPECT_EQ(FAccess::BuiltScale(*Mirrored.Node), 2.0);
	EXPECT_NEAR(FAccess::Quadruped(*Mirrored.Node).HipHeight, 200.0, 1e-6);

	FGaitWorld Flat(FVector::ZeroVector);
	Flat.World.Run(2, Dt);
	EXPECT_NEAR(FAccess::Scale(*Flat.Node), 0.001, 1e-12);
}

TEST(GaitWorld, StepUnderTheForeLegs)
{
	for (const bool bFollowGround : { true, false })
	{
		FGaitWorld Scene;
		Scene.Node->bFollowGround = bFollowGround;
		// A 10 cm step under the fore hooves (at X = 44); the body's own ground, under X = 4, stays at 0.
		Scene.World.GetCollision().AddBox(FVector(120.0, 0.0, 5.0), FVector(90.0, 100.0, 5.0));
		Scene.World.Run(30, Dt);
		const double* Heights = FAccess::GroundHeight(*Scene.Node);
		EXPECT_NEAR(Heights[0], bFollowGround ? 10.0 : 0.0, 1e-6);
		EXPECT_NEAR(Heights[1], bFollowGround ? 10.0 : 0.0, 1e-6);
		EXPECT_NEAR(Heights[2], 0.0, 1e-6);
		EXPECT_NEAR(Heights[3], 0.0, 1e-6);
	}
}
