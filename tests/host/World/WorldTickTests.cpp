// The world's frame: BeginPlay once before the first tick, TickComponent each frame while the
// tick can and is enabled, tick groups and prerequisites deciding the order, intervals, and a
// mesh's animation pre-update running on the game thread after its character's movement and
// before its update and evaluation (which may run on the workers).
#include "host/Engine/AnimTestRig.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimNodeBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostTickProbeComponent.h"
#include "HostOnly/HostWorld.h"
#include "Testing/ScopedWorkerCount.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
	constexpr float Dt = 1.f / 60.f;

	UHostTickProbeComponent* AddProbe(AActor* Actor, FHostCallJournal& Journal, const TCHAR* Label, ETickingGroup Group = TG_DuringPhysics)
	{
		UHostTickProbeComponent* Probe = NewObject<UHostTickProbeComponent>(Actor, UHostTickProbeComponent::StaticClass(), FName(Label));
		Probe->Journal = &Journal;
		Probe->Label = Label;
		Probe->PrimaryComponentTick.TickGroup = Group;
		Probe->RegisterComponent();
		return Probe;
	}

	/** Records when the graph calls it and what it saw, with the thread of each call. */
	struct FJournalNode : public FAnimNode_Base
	{
		FComponentSpacePoseLink ComponentPose;
		FHostCallJournal* Journal = nullptr;
		std::thread::id* GameThread = nullptr;
		int32 NumOffGameThreadPreUpdates = 0;
		/** The owner's location as PreUpdate saw it. */
		FVector SeenOwnerLocation = FVector::ZeroVector;
		FVector SeenOwnerVelocity = FVector::ZeroVector;

		virtual bool HasPreUpdate() const override { return true; }
		virtual void PreUpdate(const UAnimInstance* InAnimInstance) override
		{
			if (std::this_thread::get_id() != *GameThread)
			{
				++NumOffGameThreadPreUpdates;
			}
			const AActor* Owner = InAnimInstance->GetOwningActor();
			SeenOwnerLocation = Owner ? Owner->GetActorLocation() : FVector::ZeroVector;
			SeenOwnerVelocity = Owner ? Owner->GetVelocity() : FVector::ZeroVector;
			Journal->Add(TEXT("PreUpdate"));
		}
		virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override { ComponentPose.Initialize(Context); }
		virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override { ComponentPose.CacheBones(Context); }
		virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override
		{
			ComponentPose.Update(Context);
			Journal->Add(TEXT("Update"));
		}
		virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output) override
		{
			ComponentPose.EvaluateComponentSpace(Output);
			Journal->Add(TEXT("Evaluate"));
		}
	};
}

TEST(WorldTick, BeginPlayOnceBeforeTheFirstTickThenOneTickPerFrame)
{
	// The journal outlives the world: play ends (and is recorded) as the world goes.
	FHostCallJournal Journal;
	FHostWorld World;
	AActor* Actor = World.Spawn<AActor>();
	UHostTickProbeComponent* Probe = AddProbe(Actor, Journal, TEXT("Probe"));
	// Not playing yet: registered, but neither begun nor ticking.
	World->Tick(LEVELTICK_All, Dt);
	EXPECT_EQ(Probe->NumBeginPlay, 0);
	EXPECT_EQ(Probe->NumTicks, 0);
	EXPECT_EQ(Probe->GetWorld(), World.Get());

	World.Run(5, Dt);
	EXPECT_EQ(Probe->NumBeginPlay, 1);
	EXPECT_EQ(Probe->NumTicks, 5);
	EXPECT_EQ(Probe->NumTicksBeforeBeginPlay, 0);
	EXPECT_FLOAT_EQ(Probe->LastDeltaTime, Dt);
	EXPECT_EQ(Journal.Find(TEXT("Probe:BeginPlay")), 0);

	// A component added while its actor plays begins play at once and ticks from the next frame.
	UHostTickProbeComponent* Late = AddProbe(Actor, Journal, TEXT("Late"));
	EXPECT_EQ(Late->NumBeginPlay, 1);
	World.Run(2, Dt);
	EXPECT_EQ(Late->NumTicks, 2);

	// Disabled ticks stop; zero-length frames still tick.
	Probe->SetComponentTickEnabled(false);
	World.Run(3, 0.f);
	EXPECT_EQ(Probe->NumTicks, 7);
	EXPECT_EQ(Late->NumTicks, 5);
	EXPECT_FLOAT_EQ(Late->LastDeltaTime, 0.f);

	// Destroying the actor ends play for its components; they tick no more.
	Actor->Destroy();
	EXPECT_EQ(Probe->NumEndPlay, 1);
	EXPECT_EQ(Late->NumEndPlay, 1);
	World.Run(2, Dt);
	EXPECT_EQ(Late->NumTicks, 5);
	EXPECT_EQ(Probe->NumBeginPlay, 1);
}

TEST(WorldTick, ComponentsThatCannotTickNeverDo)
{
	// The journal outlives the world: play ends (and is recorded) as the world goes.
	FHostCallJournal Journal;
	FHostWorld World;
	AActor* Actor = World.Spawn<AActor>();
	UHostTickProbeComponent* Probe = NewObject<UHostTickProbeComponent>(Actor);
	Probe->PrimaryComponentTick.bCanEverTick = false;
	Probe->RegisterComponent();
	Probe->SetComponentTickEnabled(true);
	World.Run(3, Dt);
	EXPECT_EQ(Probe->NumBeginPlay, 1);
	EXPECT_EQ(Probe->NumTicks, 0);

	// Starting disabled: no ticks until enabled.
	UHostTickProbeComponent* Dormant = NewObject<UHostTickProbeComponent>(Actor);
	Dormant->PrimaryComponentTick.bStartWithTickEnabled = false;
	Dormant->RegisterComponent();
	World.Run(2, Dt);
	EXPECT_EQ(Dormant->NumTicks, 0);
	Dormant->SetComponentTickEnabled(true);
	World.Run(2, Dt);
	EXPECT_EQ(Dormant->NumTicks, 2);
}

TEST(WorldTick, GroupsThenPrerequisitesThenRegistrationOrder)
{
	// The journal outlives the world: play ends (and is recorded) as the world goes.
	FHostCallJournal Journal;
	FHostWorld World;
	AActor* Actor = World.Spawn<AActor>();
	UHostTickProbeComponent* Post = AddProbe(Actor, Journal, TEXT("Post"), TG_PostPhysics);
	UHostTickProbeComponent* During = AddProbe(Actor, Journal, TEXT("During"), TG_DuringPhysics);
	UHostTickProbeComponent* First = AddProbe(Actor, Journal, TEXT("First"), TG_PrePhysics);
	UHostTickProbeComponent* Second = AddProbe(Actor, Journal, TEXT("Second"), TG_PrePhysics);
	// First waits for Second; Waiter (pre-physics) waits for Post and so runs with it, after it.
	First->AddTickPrerequisiteComponent(Second);
	UHostTickProbeComponent* Waiter = AddProbe(Actor, Journal, TEXT("Waiter"), TG_PrePhysics);
	Waiter->AddTickPrerequisiteComponent(Post);
	World.BeginPlay();
	Journal.Reset();
	World.Tick(Dt);
	const TArray<FString> Expected = { TEXT("Second:Tick"), TEXT("First:Tick"), TEXT("During:Tick"), TEXT("Post:Tick"), TEXT("Waiter:Tick") };
	EXPECT_EQ(Journal.GetEntries(), Expected);
	EXPECT_EQ(During->NumTicks, 1);
}

TEST(WorldTick, IntervalsPassTheTimeSinceTheLastTick)
{
	// The journal outlives the world: play ends (and is recorded) as the world goes.
	FHostCallJournal Journal;
	FHostWorld World;
	AActor* Actor = World.Spawn<AActor>();
	UHostTickProbeComponent* Probe = AddProbe(Actor, Journal, TEXT("Probe"));
	Probe->SetComponentTickInterval(0.1f);
	World.Run(12, 0.025f);
	// The first frame ticks at once, then every fourth frame: frames 1, 5, 9.
	EXPECT_EQ(Probe->NumTicks, 3);
	EXPECT_NEAR(Probe->LastDeltaTime, 0.1f, 1e-6f);
}

TEST(WorldTick, PreUpdateRunsOnTheGameThreadAfterMovementAndBeforeUpdateAndEvaluation)
{
	const FScopedWorkerCount Workers(3);
	std::thread::id GameThread = std::this_thread::get_id();
	// The journal outlives the world: play ends (and is recorded) as the world goes.
	FHostCallJournal Journal;
	FHostWorld World;
	World.GetCollision().AddGround(0.0);
	ACharacter* Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, 88.0));
	APlayerController* Player = World.SpawnPlayerController(Character);
	ASSERT_NE(Player, nullptr);
	USkeletalMeshComponent* Mesh = Character->GetMesh();
	Mesh->SetSkeletalMesh(AnimTestRig::MakeMesh());
	Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
	UHostAnimInstance* Instance = AnimTestRig::GetHostInstance(Mesh);
	ASSERT_NE(Instance, nullptr);
	FJournalNode& Node = Instance->AddComponentSpaceNode<FJournalNode>();
	Node.Journal = &Journal;
	Node.GameThread = &GameThread;
	UHostTickProbeComponent* Probe = AddProbe(Character, Journal, TEXT("Ride"));

	World.Run(4, Dt, [Character](int32, double) { Character->AddMovementInput(FVector(1.0, 0.0, 0.0)); });

	// Each frame: the ride-like component (TG_DuringPhysics) and the pre-update on the game
	// thread, then update and evaluation; never a pre-update while an evaluation is pending.
	const TArray<FString> Entries = Journal.GetEntries();
	int32 Cursor = Journal.Find(TEXT("Ride:BeginPlay"));
	ASSERT_NE(Cursor, INDEX_NONE);
	for (int32 Frame = 0; Frame < 4; ++Frame)
	{
		const int32 PreUpdate = Journal.Find(TEXT("PreUpdate"), Cursor);
		const int32 Update = Journal.Find(TEXT("Update"), Cursor);
		const int32 Evaluate = Journal.Find(TEXT("Evaluate"), Cursor);
		const int32 Ride = Journal.Find(TEXT("Ride:Tick"), Cursor);
		ASSERT_NE(PreUpdate, INDEX_NONE) << "frame " << Frame;
		EXPECT_LT(PreUpdate, Update) << "frame " << Frame;
		EXPECT_LT(Update, Evaluate) << "frame " << Frame;
		EXPECT_LT(Ride, Evaluate) << "frame " << Frame;
		const int32 NextPreUpdate = Journal.Find(TEXT("PreUpdate"), PreUpdate + 1);
		if (NextPreUpdate != INDEX_NONE)
		{
			EXPECT_GT(NextPreUpdate, Evaluate) << "frame " << Frame;
		}
		Cursor = Evaluate + 1;
	}
	EXPECT_EQ(Journal.Count(TEXT("PreUpdate")), 4);
	EXPECT_EQ(Journal.Count(TEXT("Evaluate")), 4);
	EXPECT_EQ(Node.NumOffGameThreadPreUpdates, 0);
	EXPECT_EQ(Probe->NumTicks, 4);
	// The pre-update saw where this frame's movement put the character, and its velocity.
	EXPECT_EQ(Node.SeenOwnerLocation, Character->GetActorLocation());
	EXPECT_NEAR(Node.SeenOwnerVelocity.X, 4 * Dt * 2048.0, 1e-3);
	// The proxy copied the mesh's world transform in the same pre-update.
	EXPECT_TRUE(AnimTestRig::NearlyEqual(Instance->GetProxyOnGameThread<FAnimInstanceProxy>().GetComponentTransform(), Mesh->GetComponentTransform()));
}

TEST(WorldTick, AnimationResultsDoNotDependOnWorkers)
{
	auto RunCrowd = [](bool bOnWorkers, int32 Workers)
	{
		const FScopedWorkerCount WorkerCount(Workers);
		FHostWorld World;
		World->HostSetAnimationOnWorkers(bOnWorkers);
		World.GetCollision().AddGround(0.0);
		USkeletalMesh* Asset = AnimTestRig::MakeMesh();
		TArray<ACharacter*> Characters;
		for (int32 Index = 0; Index < 5; ++Index)
		{
			ACharacter* Character = World.Spawn<ACharacter>(FVector(0.0, 200.0 * Index, 88.0));
			Character->GetMesh()->SetSkeletalMesh(Asset);
			Character->GetMesh()->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
			Characters.Add(Character);
		}
		World.Run(20, Dt, [&Characters](int32 Frame, double)
		{
			for (int32 Index = 0; Index < Characters.Num(); ++Index)
			{
				Characters[Index]->AddMovementInput(FVector(1.0, 0.1 * Index, 0.0));
			}
		});
		TArray<FTransform> Bones;
		for (ACharacter* Character : Characters)
		{
			Bones.Append(Character->GetMesh()->GetComponentSpaceTransforms());
			Bones.Add(Character->GetActorTransform());
		}
		return Bones;
	};
	const TArray<FTransform> Inline = RunCrowd(false, 0);
	const TArray<FTransform> Pooled = RunCrowd(true, 4);
	ASSERT_EQ(Inline.Num(), Pooled.Num());
	for (int32 Index = 0; Index < Inline.Num(); ++Index)
	{
		EXPECT_TRUE(AnimTestRig::NearlyEqual(Inline[Index], Pooled[Index], 0.0)) << Index;
	}
}
