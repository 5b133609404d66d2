// The exact output of the gait node on the sample Horse and Spider over a fixed scripted ride: standing, a walk, a
// faster gait, onto a ramp, a turn across the slope, turning on the spot and stopping. Every bone transform the node
// hands back, every frame, is folded bit by bit into one digest.
//
// The expected digests below were recorded from the node itself, on purpose: this test pins the node's results to the
// last bit, so that work on its speed (caching, inlining, fewer conversions) cannot change what it computes without
// notice. A change that is meant to alter the motion changes the digest too; re-record the value then (the failure
// message prints the new one). The values hold for the default and the sanitizer builds alike: both compile without
// fast-math at the same optimisation level, so the floating-point operations and their order are the same.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "HostOnly/StringConversion.h"
#include "Misc/Paths.h"
#include "gait/GaitNodeTestAccess.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
	constexpr float Dt = 1.0f / 60.0f;

	// Capsule half height of the host's default character; the mesh hangs this far below the capsule centre.
	constexpr double HalfHeight = 88.0;

	// A 12 degree ramp rising along +X from X = 300; the character starts at the origin facing +X.
	constexpr double RampStartX = 300.0;
	constexpr double RampDegrees = 12.0;
	constexpr double RampSize = 8000.0;

	/** Frames of the scripted ride. */
	constexpr int32 RideFrames = 930;

	/** FNV-1a, 64 bits, over raw bytes. */
	struct FDigest
	{
		uint64_t Value = 14695981039346656037ull;

		void AddBytes(const void* Data, size_t Size)
		{
			const unsigned char* Bytes = static_cast<const unsigned char*>(Data);
			for (size_t Index = 0; Index < Size; ++Index)
			{
				Value = (Value ^ Bytes[Index]) * 1099511628211ull;
			}
		}

		void AddDouble(double X)
		{
			uint64_t Bits = 0;
			std::memcpy(&Bits, &X, sizeof(Bits));
			AddBytes(&Bits, sizeof(Bits));
		}

		void AddInt(int64_t X) { AddBytes(&X, sizeof(X)); }
	};

	/** The gait node, with every evaluation's output folded into a digest. */
	struct FDigestedGaitNode : public FAnimNode_QuivaraGait
	{
		FDigest Digest;
		int32 Evaluations = 0;
		int32 Transforms = 0;

	protected:
		virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override
		{
			const int32 First = OutBoneTransforms.Num();
			FAnimNode_QuivaraGait::EvaluateSkeletalControl_AnyThread(Output, OutBoneTransforms);
			++Evaluations;
			Digest.AddInt(OutBoneTransforms.Num() - First);
			for (int32 Index = First; Index < OutBoneTransforms.Num(); ++Index)
			{
				const FBoneTransform& Bone = OutBoneTransforms[Index];
				const FQuat Rotation = Bone.Transform.GetRotation();
				const FVector Translation = Bone.Transform.GetTranslation();
				const FVector Scale = Bone.Transform.GetScale3D();
				Digest.AddInt(Bone.BoneIndex.GetInt());
				for (const double X : { Rotation.X, Rotation.Y, Rotation.Z, Rotation.W, Translation.X, Translation.Y, Translation.Z, Scale.X, Scale.Y, Scale.Z })
				{
					Digest.AddDouble(X);
				}
				++Transforms;
			}
			const FString Gait = CurrentGait.ToString();
			Digest.AddBytes(*Gait, Gait.Len() * sizeof(TCHAR));
		}
	};

	struct FDigestResult
	{
		uint64_t Digest = 0;
		int32 Evaluations = 0;
		int32 Transforms = 0;
	};

	/**
	 * One sample through the scripted ride at its walk and fast speeds (cm/s), as a character on the ground with the
	 * ramp ahead, turning toward its movement.
	 */
	FDigestResult RideSample(const TCHAR* RelativePath, float WalkSpeed, float FastSpeed)
	{
		FString Error;
		USkeletalMesh* Asset = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), RelativePath), Error);
		EXPECT_NE(Asset, nullptr) << UE::HostOnly::ToStdString(Error);
		if (Asset == nullptr)
		{
			return FDigestResult();
		}

		FHostWorld World;
		World.GetCollision().AddGround(0.0);
		World.GetCollision().AddRamp(FVector(RampStartX, 0.0, 0.0), FVector(1.0, 0.0, 0.0), RampDegrees, RampSize, RampSize);
		ACharacter* Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->bOrientRotationToMovement = true;
		Movement->RotationRate = FRotator(0.0, 120.0, 0.0);
		USkeletalMeshComponent* Mesh = Character->GetMesh();
		Mesh->SetRelativeTransform(FTransform(FVector(0.0, 0.0, -HalfHeight)));
		Mesh->SetSkeletalMesh(Asset);
		Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		FDigestedGaitNode& Node = static_cast<UHostAnimInstance*>(Mesh->GetAnimInstance())->AddComponentSpaceNode<FDigestedGaitNode>();
		World.BeginPlay();

		// Frame ranges of the script, 60 frames a second.
		constexpr int32 StandEnd = 60;    // idle
		constexpr int32 WalkEnd = 300;    // walk straight ahead, reaching the ramp
		constexpr int32 FastEnd = 480;    // the faster gait, up the ramp
		constexpr int32 CurveEnd = 720;   // a walking turn across the slope
		constexpr int32 SpinEnd = 810;    // turning on the spot
		constexpr int32 StopEnd = RideFrames; // stopped on the ramp
		World.Run(StopEnd, Dt, [&](int32 Frame, double)
		{
			if (Frame < StandEnd || Frame >= SpinEnd)
			{
				return;
			}
			if (Frame < SpinEnd && Frame >= CurveEnd)
			{
				Character->SetActorRotation(Character->GetActorRotation() + FRotator(0.0, 1.5, 0.0));
				return;
			}
			Movement->MaxWalkSpeed = Frame < WalkEnd || Frame >= FastEnd ? WalkSpeed : FastSpeed;
			const double Heading = Frame < FastEnd ? 0.0 : 0.9 * (Frame - FastEnd) * Dt;
			Character->AddMovementInput(FVector(FMath::Cos(Heading), FMath::Sin(Heading), 0.0));
		});

		return FDigestResult{ Node.Digest.Value, Node.Evaluations, Node.Transforms };
	}

	void ExpectDigest(const FDigestResult& Result, int32 ExpectedEvaluations, uint64_t Expected, int32 ExpectedTransforms)
	{
		char Hex[32];
		std::snprintf(Hex, sizeof(Hex), "0x%016llxull", static_cast<unsigned long long>(Result.Digest));
		EXPECT_EQ(Result.Evaluations, ExpectedEvaluations);
		EXPECT_EQ(Result.Transforms, ExpectedTransforms);
		EXPECT_EQ(Result.Digest, Expected) << "digest of this run: " << Hex;
	}
}

TEST(GaitOutputDigest, HorseWalkWithStalledDecaysIsBitIdentical)
{
	// Left alone, idle life, the hind rests, the smoothed acceleration and the acceleration pitch of a long steady walk
	// on flat ground would decay to a few units of the smallest subnormal and stall there; they are snapped to zero
	// once below 1e-30 instead. The state is set to such stalled values directly, and the walk goes on for 25 seconds
	// (through the hind rests' and the neck dip's windows): the values settle on zero and the walk is as before.
	FString Error;
	USkeletalMesh* Asset = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Horse/Horse.fbx")), Error);
	ASSERT_NE(Asset, nullptr) << UE::HostOnly::ToStdString(Error);
	FHostWorld World;
	World.GetCollision().AddGround(0.0);
	ACharacter* Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
	Character->GetCharacterMovement()->MaxWalkSpeed = 150.0f;
	USkeletalMeshComponent* Mesh = Character->GetMesh();
	Mesh->SetRelativeTransform(FTransform(FVector(0.0, 0.0, -HalfHeight)));
	Mesh->SetSkeletalMesh(Asset);
	Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
	FDigestedGaitNode& Node = static_cast<UHostAnimInstance*>(Mesh->GetAnimInstance())->AddComponentSpaceNode<FDigestedGaitNode>();
	World.BeginPlay();
	const auto Walk = [Character](int32, double) { Character->AddMovementInput(FVector(1.0, 0.0, 0.0)); };
	World.Run(240, Dt, Walk);

	const double Unit = std::numeric_limits<double>::denorm_min();
	FQuivaraGaitNodeTestAccess::SetDecayingValues(Node, 12.0 * Unit, 7.0 * Unit, 7.0 * Unit, 4.0 * Unit, -6.0 * Unit);
	Node.Digest = FDigest();
	Node.Evaluations = 0;
	Node.Transforms = 0;
	World.Run(1500, Dt, Walk);
	ExpectDigest(FDigestResult{ Node.Digest.Value, Node.Evaluations, Node.Transforms }, 1500, 0x231f0cdd0187af02ull, 55500);
}

TEST(GaitOutputDigest, HorseRideIsBitIdentical)
{
	// Walks at 150 cm/s and trots at 320 cm/s (hip height 140 cm).
	ExpectDigest(RideSample(TEXT("Horse/Horse.fbx"), 150.0f, 320.0f), RideFrames, 0x44e9ded24a60757cull, 34410);
}

TEST(GaitOutputDigest, SpiderRideIsBitIdentical)
{
	// Walks (wave gait) at a tenth of its natural top speed and runs (tripod gait) at 0.8 of it.
	FDigestResult Result;
	{
		FString Error;
		USkeletalMesh* Asset = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Spider/Spider.fbx")), Error);
		ASSERT_NE(Asset, nullptr) << UE::HostOnly::ToStdString(Error);
		const float TopSpeed = FAnimNode_QuivaraGait::MaxNaturalSpeed(Asset->GetRefSkeleton(), 1.0f);
		ASSERT_GT(TopSpeed, 0.0f);
		Result = RideSample(TEXT("Spider/Spider.fbx"), 0.1f * TopSpeed, 0.8f * TopSpeed);
	}
	ExpectDigest(Result, RideFrames, 0x2f14946425cd7579ull, 33480);
}
