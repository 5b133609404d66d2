// Bad input for the gait node and the ride component: broken rigs (missing, duplicated or zero-length bones), absurd
// owner velocities, a zero component scale, and components without a world, an owner or a movement component. The
// node either leaves the pose alone or keeps producing a finite pose; nothing crashes.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Gait/QVMultiLegRig.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/ComponentMotionScript.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "InputCoreTypes.h"
#include "QuivaraRideComponent.h"
#include "gait/GaitNodeTestAccess.h"
#include "gait/GaitTestMeshes.h"
#include "gait/GaitTestRigs.h"

#include <limits>

namespace
{
	using FAccess = FQuivaraGaitNodeTestAccess;

	constexpr float Dt = 1.0f / 60.0f;

	// Capsule half height of the host's default character; the mesh hangs this far below the capsule centre.
	constexpr double HalfHeight = 88.0;

	enum class ERig
	{
		None,
		FourLegged,
		ManyLegged,
	};

	/** The skeleton rebuilt without some bones; their children hang from the nearest kept ancestor. */
	FTestSkeleton Without(const FTestSkeleton& Source, const TArray<FString>& Dropped)
	{
		FTestSkeleton Result;
		Result.Skipped = Dropped;
		for (int32 Bone = 0; Bone < Source.Names.Num(); ++Bone)
		{
			const int32 Parent = Source.Parents[Bone];
			const FString ParentName = Parent == INDEX_NONE ? FString() : Source.Names[Parent].ToString();
			Result.Add(Source.Names[Bone].ToString(), Parent == INDEX_NONE ? nullptr : *ParentName, Source.Positions[Bone]);
		}
		return Result;
	}

	/** Every bone whose name contains Piece moved to the position of the bone named At. */
	FTestSkeleton Collapsed(FTestSkeleton Skeleton, const TCHAR* Piece, const TCHAR* At)
	{
		const FVector Target = Skeleton.Positions[Skeleton.Find(At)];
		for (int32 Bone = 0; Bone < Skeleton.Names.Num(); ++Bone)
		{
			if (Skeleton.Names[Bone].ToString().Contains(Piece))
			{
				Skeleton.Positions[Bone] = Target;
			}
		}
		return Skeleton;
	}

	/** Every leg of the four-legged test rig folded into its thigh_b: legs of zero length. */
	FTestSkeleton HorseWithoutLegLengths()
	{
		FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
		for (const TCHAR* Leg : { TEXT("_fore_l"), TEXT("_fore_r"), TEXT("_hind_l"), TEXT("_hind_r") })
		{
			for (const TCHAR* Segment : { TEXT("thigh"), TEXT("leg"), TEXT("foot"), TEXT("toes") })
			{
				Skeleton.Positions[Skeleton.Find(FString(Segment) + Leg)] = Skeleton.Positions[Skeleton.Find(FString(TEXT("thigh_b")) + Leg)];
			}
		}
		return Skeleton;
	}

	/** A copy of the bone named Name added again, under Parent at Position. */
	FTestSkeleton WithDuplicate(FTestSkeleton Skeleton, const TCHAR* Name, const TCHAR* Parent, const FVector& Position)
	{
		Skeleton.Add(Name, Parent, Position);
		return Skeleton;
	}

	bool IsFinite(const FVector& V)
	{
		return !V.ContainsNaN();
	}

	/** Whether everything the node carries from frame to frame that bad input could reach is still finite. */
	bool StateIsFinite(FAnimNode_QuivaraGait& Node)
	{
		bool bFinite = IsFinite(FAccess::OwnerVelocity(Node)) && FMath::IsFinite(FAccess::TurnRate(Node));
		for (int32 Leg = 0; Leg < 4; ++Leg)
		{
			bFinite = bFinite && IsFinite(FAccess::FootTarget(Node)[Leg]) && FMath::IsFinite(FAccess::FootPhase(Node)[Leg])
				&& FMath::IsFinite(FAccess::GroundHeight(Node)[Leg]) && IsFinite(FAccess::GroundNormal(Node)[Leg]);
		}
		if (const FMultiLegSolver* Solver = FAccess::MultiLeg(Node))
		{
			bFinite = bFinite && FMath::IsFinite(Solver->CyclePhase) && FMath::IsFinite(Solver->SpeedFraction) && FMath::IsFinite(Solver->BodyHeight)
				&& FMath::IsFinite(Solver->BodyPitch) && FMath::IsFinite(Solver->HeadYaw);
			for (int32 Limb = 0; Limb < Solver->Limbs.Num(); ++Limb)
			{
				bFinite = bFinite && FMath::IsFinite(Solver->LimbPhase[Limb]) && FMath::IsFinite(Solver->LimbGround[Limb])
					&& IsFinite(Solver->LimbFootTarget[Limb]);
			}
		}
		return bFinite;
	}

	bool AllFinite(const TArray<FBoneTransform>& Out)
	{
		for (const FBoneTransform& Bone : Out)
		{
			if (Bone.Transform.ContainsNaN())
			{
				return false;
			}
		}
		return true;
	}

	bool AllFinite(const TArray<FTransform>& Pose)
	{
		for (const FTransform& Transform : Pose)
		{
			if (Transform.ContainsNaN())
			{
				return false;
			}
		}
		return true;
	}

	struct FRigCase
	{
		const char* Name;
		FTestSkeleton Skeleton;
		ERig Expected;
	};

	TArray<FRigCase> RigCases()
	{
		const FTestSkeleton Horse = MakeQuadrupedSkeleton();
		const FTestSkeleton Spider = MakeSpiderSkeleton();
		TArray<FRigCase> Cases;
		Cases.Add({ "no pelvis", Without(Horse, { TEXT("pelvis") }), ERig::None });
		Cases.Add({ "no head", Without(Horse, { TEXT("head") }), ERig::None });
		Cases.Add({ "a hoof missing", Without(Horse, { TEXT("toes_hind_r") }), ERig::None });
		Cases.Add({ "no optional bones", Without(Horse, { TEXT("spine_01"), TEXT("spine_02"), TEXT("neck"), TEXT("tail_01"), TEXT("tail_02"), TEXT("ear_01_l"), TEXT("ear_01_r") }), ERig::FourLegged });
		Cases.Add({ "pelvis twice", WithDuplicate(Horse, TEXT("pelvis"), TEXT("head"), FVector(90.0, 0.0, 150.0)), ERig::FourLegged });
		Cases.Add({ "a hoof twice", WithDuplicate(Horse, TEXT("toes_fore_l"), TEXT("head"), FVector(80.0, 10.0, 150.0)), ERig::FourLegged });
		Cases.Add({ "a tail joint twice", WithDuplicate(Horse, TEXT("tail_01"), TEXT("tail_02"), FVector(-90.0, 0.0, 80.0)), ERig::FourLegged });
		Cases.Add({ "one leg of zero length", Collapsed(Horse, TEXT("_fore_l"), TEXT("thigh_b_fore_l")), ERig::FourLegged });
		Cases.Add({ "every leg of zero length", HorseWithoutLegLengths(), ERig::None });
		Cases.Add({ "a zero-length neck", Collapsed(Horse, TEXT("neck"), TEXT("spine_02")), ERig::FourLegged });
		Cases.Add({ "everything at one point", Collapsed(Horse, TEXT(""), TEXT("root")), ERig::None });
		Cases.Add({ "spider limb of one joint", Without(Spider, { TEXT("leg_l2_02"), TEXT("leg_l2_03") }), ERig::None });
		Cases.Add({ "spider with one limb", Without(MakeSpiderSkeleton(1), { TEXT("leg_r1_01"), TEXT("leg_r1_02"), TEXT("leg_r1_03") }), ERig::None });
		Cases.Add({ "spider joint twice", WithDuplicate(Spider, TEXT("leg_l1_02"), TEXT("leg_l1_03"), FVector(10.0, 40.0, 0.0)), ERig::ManyLegged });
		Cases.Add({ "spider pelvis twice", WithDuplicate(Spider, TEXT("pelvis"), TEXT("head"), FVector(25.0, 0.0, 20.0)), ERig::ManyLegged });
		Cases.Add({ "spider limb of zero length", Collapsed(Spider, TEXT("leg_r2"), TEXT("leg_r2_01")), ERig::ManyLegged });
		Cases.Add({ "spider with every limb at the pelvis", Collapsed(Spider, TEXT("leg_"), TEXT("pelvis")), ERig::ManyLegged });
		return Cases;
	}

	/** A character on flat ground at the origin, facing +X, its mesh animated by the gait node alone. */
	struct FGaitCharacter
	{
		FHostWorld World;
		ACharacter* Character = nullptr;
		USkeletalMeshComponent* Mesh = nullptr;
		FAnimNode_QuivaraGait* Node = nullptr;

		explicit FGaitCharacter(const FTestSkeleton& Skeleton, const FVector& MeshScale = FVector::OneVector)
		{
			World.GetCollision().AddGround(0.0);
			Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
			Mesh = Character->GetMesh();
			Mesh->SetRelativeTransform(FTransform(FQuat::Identity, FVector(0.0, 0.0, -HalfHeight), MeshScale));
			Mesh->SetSkeletalMesh(MakeMesh(Skeleton));
			Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
			Node = &static_cast<UHostAnimInstance*>(Mesh->GetAnimInstance())->AddComponentSpaceNode<FAnimNode_QuivaraGait>();
			World.BeginPlay();
		}
	};
}

TEST(GaitBadInput, BrokenRigsPassThroughOrStayFinite)
{
	FAnimInstanceProxy Proxy;
	for (const FRigCase& Case : RigCases())
	{
		SCOPED_TRACE(Case.Name);
		FAnimNode_QuivaraGait Node;
		Node.SpeedOverride = 250.0f;
		FAccess::SetBones(Node, Case.Skeleton.Names, Case.Skeleton.Parents, Case.Skeleton.ComponentPose());
		const FBoneContainer Unused;
		const bool bValid = FAccess::IsValidToEvaluate(Node, Unused);
		EXPECT_EQ(bValid, Case.Expected != ERig::None);
		EXPECT_EQ(FAccess::Quadruped(Node).bValid, Case.Expected == ERig::FourLegged);
		EXPECT_EQ(FAccess::MultiLeg(Node) != nullptr, Case.Expected == ERig::ManyLegged);

		// Walking, then a long hitch and a zero frame, then standing: the output stays finite throughout.
		TArray<FBoneTransform> Out;
		const float Steps[] = { Dt, Dt, 0.5f, 0.0f, Dt };
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			Node.SpeedOverride = Frame < 60 ? 250.0f : 0.0f;
			FAccess::Evaluate(Node, Proxy, Steps[Frame % 5], Out);
			if (Case.Expected == ERig::None)
			{
				ASSERT_EQ(Out.Num(), 0) << "a skeleton that is no rig leaves the pose alone";
				continue;
			}
			ASSERT_GT(Out.Num(), 0) << Frame;
			ASSERT_TRUE(AllFinite(Out)) << Frame;
		}
		EXPECT_TRUE(StateIsFinite(Node));
		EXPECT_EQ(Node.CurrentGait.IsNone(), Case.Expected == ERig::None);
	}
}

TEST(GaitBadInput, DuplicatedBonesUseTheFirstOfTheName)
{
	const FTestSkeleton Horse = MakeQuadrupedSkeleton();
	FAnimNode_QuivaraGait Plain;
	FAccess::SetBones(Plain, Horse.Names, Horse.Parents, Horse.ComponentPose());
	const FTestSkeleton Twice = WithDuplicate(WithDuplicate(Horse, TEXT("toes_fore_l"), TEXT("head"), FVector(80.0, 10.0, 150.0)), TEXT("pelvis"), TEXT("head"),
		FVector(90.0, 0.0, 150.0));
	FAnimNode_QuivaraGait Duplicated;
	FAccess::SetBones(Duplicated, Twice.Names, Twice.Parents, Twice.ComponentPose());

	const FQuadrupedSolver& A = FAccess::Quadruped(Plain);
	const FQuadrupedSolver& B = FAccess::Quadruped(Duplicated);
	ASSERT_TRUE(B.bValid);
	EXPECT_EQ(B.PelvisBone, A.PelvisBone);
	EXPECT_EQ(B.Legs[0].ToesBone, A.Legs[0].ToesBone);
	EXPECT_EQ(B.HipHeight, A.HipHeight);
	EXPECT_EQ(B.Legs[0].RestPoint, A.Legs[0].RestPoint);
}

TEST(GaitBadInput, PreUpdateWithoutInstanceOrComponentChangesNothing)
{
	const FTestSkeleton Horse = MakeQuadrupedSkeleton();
	FAnimNode_QuivaraGait Node;
	FAccess::SetBones(Node, Horse.Names, Horse.Parents, Horse.ComponentPose());
	FAccess::Scale(Node) = 1.5;
	Node.PreUpdate(nullptr);
	// An anim instance that belongs to no skeletal mesh component.
	Node.PreUpdate(NewObject<UHostAnimInstance>());
	EXPECT_EQ(FAccess::Scale(Node), 1.5);
	EXPECT_EQ(FAccess::OwnerVelocity(Node), FVector::ZeroVector);
	EXPECT_EQ(FAccess::TurnRate(Node), 0.0);
}

TEST(GaitBadInput, AbsurdOwnerVelocities)
{
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
	constexpr double Inf = std::numeric_limits<double>::infinity();
	constexpr double Largest = std::numeric_limits<double>::max();
	struct FCase
	{
		const char* Name;
		FVector Velocity;
		/** A velocity the node cannot use counts as none: the character stands still, so it measures zero. */
		bool bUnusable;
	};
	const FCase Cases[] = {
		{ "NaN", FVector(NaN, 0.0, 0.0), true },
		{ "NaN upward", FVector(100.0, 0.0, NaN), true },
		{ "infinite", FVector(Inf, -Inf, 0.0), true },
		{ "largest double", FVector(Largest, Largest, 0.0), true },
		{ "beyond squaring", FVector(1e200, 0.0, 0.0), true },
		{ "a teleport", FVector(2e6, -1e6, 0.0), false },
		{ "1e30 sideways", FVector(0.0, 1e30, 0.0), false },
		{ "largest float", FVector(3.4e38, 0.0, 3.4e38), false },
	};
	for (const bool bSpider : { false, true })
	{
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << (bSpider ? "spider, " : "horse, ") << Case.Name);
			FGaitCharacter Scene(bSpider ? MakeSpiderSkeleton() : MakeQuadrupedSkeleton());
			// The movement stops ticking, so it keeps reporting the velocity it is given without moving the character.
			UCharacterMovementComponent* Movement = Scene.Character->GetCharacterMovement();
			Scene.World.Run(10, Dt);
			Movement->SetComponentTickEnabled(false);
			Movement->Velocity = Case.Velocity;
			Scene.World.Run(20, Dt);

			const FVector Used = FAccess::OwnerVelocity(*Scene.Node);
			if (Case.bUnusable)
			{
				EXPECT_EQ(Used, FVector::ZeroVector);
			}
			else
			{
				EXPECT_EQ(Used, Case.Velocity);
			}
			EXPECT_TRUE(StateIsFinite(*Scene.Node));
			EXPECT_TRUE(AllFinite(Scene.Mesh->GetComponentSpaceTransforms()));

			// Back to a sane velocity: the gait recovers.
			Movement->Velocity = FVector(150.0, 0.0, 0.0);
			Scene.World.Run(60, Dt);
			EXPECT_TRUE(StateIsFinite(*Scene.Node));
			EXPECT_TRUE(AllFinite(Scene.Mesh->GetComponentSpaceTransforms()));
			EXPECT_NE(Scene.Node->CurrentGait, FName(TEXT("stand")));
		}
	}
}

TEST(GaitBadInput, AbsurdSpeedOverride)
{
	// An override that is not a number or infinite counts as none: the owner's velocity, zero here, is used.
	struct FCase
	{
		float Speed;
		bool bStands;
	};
	const FCase Cases[] = {
		{ std::numeric_limits<float>::max(), false },
		{ std::numeric_limits<float>::infinity(), true },
		{ std::numeric_limits<float>::quiet_NaN(), true },
	};
	FAnimInstanceProxy Proxy;
	for (const FTestSkeleton& Skeleton : { MakeQuadrupedSkeleton(), MakeSpiderSkeleton() })
	{
		for (const FCase& Case : Cases)
		{
			const float Speed = Case.Speed;
			SCOPED_TRACE(testing::Message() << Skeleton.Names.Num() << " bones, speed " << Speed);
			FAnimNode_QuivaraGait Node;
			FAccess::SetBones(Node, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose());
			Node.SpeedOverride = Speed;
			TArray<FBoneTransform> Out;
			for (int32 Frame = 0; Frame < 30; ++Frame)
			{
				FAccess::Evaluate(Node, Proxy, Dt, Out);
				ASSERT_GT(Out.Num(), 0);
				ASSERT_TRUE(AllFinite(Out)) << Frame;
			}
			EXPECT_TRUE(StateIsFinite(Node));
			EXPECT_EQ(Node.CurrentGait == FName(TEXT("stand")), Case.bStands) << TCHAR_TO_UTF8(*Node.CurrentGait.ToString());
		}
	}
}

TEST(GaitBadInput, ZeroComponentScale)
{
	for (const FTestSkeleton& Skeleton : { MakeQuadrupedSkeleton(), MakeSpiderSkeleton() })
	{
		SCOPED_TRACE(Skeleton.Names.Num());
		FGaitCharacter Scene(Skeleton, FVector::ZeroVector);
		Scene.World.Run(30, Dt, [&Scene](int32, double) { Scene.Character->AddMovementInput(FVector(1.0, 0.0, 0.0)); });
		EXPECT_EQ(FAccess::Scale(*Scene.Node), 0.001);
		EXPECT_EQ(FAccess::BuiltScale(*Scene.Node), 0.001);
		EXPECT_TRUE(StateIsFinite(*Scene.Node));
		EXPECT_TRUE(AllFinite(Scene.Mesh->GetComponentSpaceTransforms()));
	}
}

TEST(GaitBadInput, NoWorldAndNoOwnerMeansFlatGroundAndMeasuredMotion)
{
	for (const FTestSkeleton& Skeleton : { MakeQuadrupedSkeleton(), MakeSpiderSkeleton() })
	{
		SCOPED_TRACE(Skeleton.Names.Num());
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(MakeMesh(Skeleton));
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		FAnimNode_QuivaraGait& Node = static_cast<UHostAnimInstance*>(Component->GetAnimInstance())->AddComponentSpaceNode<FAnimNode_QuivaraGait>();
		ASSERT_EQ(Component->GetWorld(), nullptr);
		ASSERT_EQ(Component->GetOwner(), nullptr);

		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		FHostComponentMotion Motion;
		Motion.Run(100.0, 120.0);
		Runner.AddComponent(Component, Motion);
		Runner.Run(30, Dt);

		// The feet are valid, so with a world the node would have traced.
		const FMultiLegSolver* Solver = FAccess::MultiLeg(Node);
		EXPECT_TRUE(Solver != nullptr ? Solver->bFeetValid : FAccess::FeetValid(Node));
		EXPECT_NEAR(FAccess::OwnerVelocity(Node).X, 120.0, 1e-3);
		for (int32 Leg = 0; Leg < 4; ++Leg)
		{
			EXPECT_EQ(FAccess::GroundHeight(Node)[Leg], 0.0);
			EXPECT_EQ(FAccess::GroundNormal(Node)[Leg], FVector(0.0, 0.0, 1.0));
		}
		if (Solver != nullptr)
		{
			for (const double Ground : Solver->LimbGround)
			{
				EXPECT_EQ(Ground, 0.0);
			}
		}
		EXPECT_NE(Node.CurrentGait, FName(TEXT("stand")));
		EXPECT_TRUE(AllFinite(Component->GetComponentSpaceTransforms()));
	}
}

TEST(GaitBadInput, CharacterWithoutMovementIsMeasuredAndRideDoesNothing)
{
	FGaitCharacter Scene(MakeQuadrupedSkeleton());
	Scene.Character->HostRemoveCharacterMovement();
	UQuivaraRideComponent* Ride = NewObject<UQuivaraRideComponent>(Scene.Character);
	Ride->RegisterComponent();
	APlayerController* Player = Scene.World.SpawnPlayerController(Scene.Character);
	FHostWorld::PressKey(Player, EKeys::LeftShift);
	// Moved by a script, 4 cm per frame along +Y.
	Scene.World.Run(20, Dt, [&Scene](int32 Frame, double) { Scene.Character->SetActorLocation(FVector(0.0, 4.0 * (Frame + 1), HalfHeight)); });
	EXPECT_NEAR(FAccess::OwnerVelocity(*Scene.Node).Y, 4.0 / Dt, 1e-2);
	EXPECT_FALSE(Ride->bSprinting);
	EXPECT_TRUE(StateIsFinite(*Scene.Node));
	EXPECT_TRUE(AllFinite(Scene.Mesh->GetComponentSpaceTransforms()));
}

TEST(GaitBadInput, RideComponentWithoutUsableOwner)
{
	// No owner at all: its play and tick find nothing to drive.
	UQuivaraRideComponent* Orphan = NewObject<UQuivaraRideComponent>();
	Orphan->BeginPlay();
	Orphan->TickComponent(Dt, LEVELTICK_All, nullptr);
	EXPECT_FALSE(Orphan->bSprinting);

	// A Character whose movement goes away after play began, with the sprint key held.
	FHostWorld World;
	World.GetCollision().AddGround(0.0);
	ACharacter* Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
	UQuivaraRideComponent* Ride = NewObject<UQuivaraRideComponent>(Character);
	Ride->RegisterComponent();
	APlayerController* Player = World.SpawnPlayerController(Character);
	World.BeginPlay();
	FHostWorld::PressKey(Player, EKeys::LeftShift);
	World.Run(2, Dt);
	EXPECT_TRUE(Ride->bSprinting);
	Character->HostRemoveCharacterMovement();
	World.Run(2, Dt);
	FHostWorld::ReleaseKey(Player, EKeys::LeftShift);
	World.Run(2, Dt);
	EXPECT_EQ(Character->GetCharacterMovement(), nullptr);
}
