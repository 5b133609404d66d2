#include "Engine/World.h"

#include "Async/ParallelFor.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/WorldLogs.h"
#include "Engine/WorldTickState.h"
#include "GameFramework/Actor.h"
#include "GameFramework/MovementComponent.h"

// ---- FHostAnimationTickFunction

void FHostAnimationTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Mesh && IsValid(Mesh) && Mesh->IsRegistered())
	{
		Mesh->TickAnimation(DeltaTime, false);
		// Only a mesh with an asset and an instance has a graph to update and evaluate.
		if (Mesh->GetSkeletalMeshAsset() && Mesh->GetAnimInstance())
		{
			World->HostQueueAnimationEvaluation(Mesh);
		}
	}
}

FString FHostAnimationTickFunction::DiagnosticMessage()
{
	return Mesh ? Mesh->GetFullName() + TEXT("[TickAnimation]") : FString(TEXT("[TickAnimation]"));
}

// ---- FHostWorldTickState

FHostWorldTickState::~FHostWorldTickState()
{
	RetireAll();
	FreeRetired();
}

FHostAnimationTickFunction* FHostWorldTickState::FindAnimationTick(const USkeletalMeshComponent* Mesh) const
{
	for (FHostAnimationTickFunction* Tick : AnimationTicks)
	{
		if (Tick->Mesh == Mesh)
		{
			return Tick;
		}
	}
	return nullptr;
}

void FHostWorldTickState::RetireAnimationTick(const USkeletalMeshComponent* Mesh)
{
	if (FHostAnimationTickFunction* Tick = FindAnimationTick(Mesh))
	{
		Tick->UnRegisterTickFunction();
		Tick->Mesh = nullptr;
		AnimationTicks.Remove(Tick);
		Retired.Add(Tick);
	}
	QueuedEvaluations.Remove(const_cast<USkeletalMeshComponent*>(Mesh));
}

void FHostWorldTickState::RetireAll()
{
	for (FHostAnimationTickFunction* Tick : AnimationTicks)
	{
		Tick->HostForgetWorld();
		Tick->Mesh = nullptr;
		Retired.Add(Tick);
	}
	AnimationTicks.Reset();
	QueuedEvaluations.Reset();
}

void FHostWorldTickState::FreeRetired()
{
	for (FHostAnimationTickFunction* Tick : Retired)
	{
		Tick->HostForgetWorld();
		delete Tick;
	}
	Retired.Reset();
}

// ---- UWorld ticking

namespace
{
	struct FTickItem
	{
		FTickFunction* Function = nullptr;
		float DeltaTime = 0.f;
		ETickingGroup Group = TG_PrePhysics;
		TArray<int32> Prerequisites;
		bool bDone = false;
	};

	/** The movement components of an actor: a mesh's animation reads where they moved it. */
	void AddMovementPrerequisites(const USkeletalMeshComponent* Mesh, TArray<FTickFunction*>& OutPrerequisites)
	{
		const AActor* Owner = Mesh->GetOwner();
		if (!Owner)
		{
			return;
		}
		TArray<UMovementComponent*> Movements;
		Owner->GetComponents(Movements);
		for (UMovementComponent* Movement : Movements)
		{
			OutPrerequisites.Add(&Movement->PrimaryComponentTick);
		}
	}
}

void UWorld::HostSetAnimationTick(USkeletalMeshComponent* Mesh, bool bRegister)
{
	if (!Mesh)
	{
		return;
	}
	if (!TickState)
	{
		TickState = new FHostWorldTickState();
	}
	if (!bRegister)
	{
		TickState->RetireAnimationTick(Mesh);
		return;
	}
	if (TickState->FindAnimationTick(Mesh))
	{
		return;
	}
	FHostAnimationTickFunction* Tick = new FHostAnimationTickFunction();
	Tick->Mesh = Mesh;
	Tick->World = this;
	// The engine ticks skeletal meshes before physics, after the movement of their actor.
	Tick->TickGroup = TG_PrePhysics;
	Tick->bCanEverTick = true;
	Tick->bStartWithTickEnabled = true;
	TickState->AnimationTicks.Add(Tick);
	Tick->RegisterTickFunction(this);
}

void UWorld::HostQueueAnimationEvaluation(USkeletalMeshComponent* Mesh)
{
	if (TickState && Mesh)
	{
		TickState->QueuedEvaluations.AddUnique(Mesh);
	}
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bIsTearingDown)
	{
		return;
	}
	const float DeltaTime = FMath::Max(0.f, DeltaSeconds);
	++FrameCount;
	DeltaTimeSeconds = DeltaTime;
	RealTimeSeconds += DeltaTime;
	UnpausedTimeSeconds += DeltaTime;
	if (TickType != LEVELTICK_PauseTick)
	{
		TimeSeconds += DeltaTime;
	}
	if (TickType == LEVELTICK_All || TickType == LEVELTICK_PauseTick)
	{
		RunTickFunctions(TickType, DeltaTime);
		EvaluateQueuedAnimations();
	}
	if (TickState)
	{
		TickState->FreeRetired();
	}
}

void UWorld::RunTickFunctions(ELevelTick TickType, float DeltaSeconds)
{
	// The functions of this frame, as registered now: those registered during the frame tick from the next.
	TArray<FTickItem> Items;
	TMap<FTickFunction*, int32> IndexOf;
	for (FTickFunction* Function : TickFunctions)
	{
		if (!Function->bCanEverTick || !Function->IsTickFunctionEnabled())
		{
			continue;
		}
		if (TickType == LEVELTICK_PauseTick && !Function->bTickEvenWhenPaused)
		{
			continue;
		}
		float FunctionDelta = DeltaSeconds;
		if (!Function->HostIsDue(DeltaSeconds, FunctionDelta))
		{
			Function->HostAdvance(DeltaSeconds);
			continue;
		}
		IndexOf.Add(Function, Items.Num());
		FTickItem& Item = Items.AddDefaulted_GetRef();
		Item.Function = Function;
		Item.DeltaTime = FunctionDelta;
		Item.Group = Function->TickGroup;
	}

	TArray<FTickFunction*> Prerequisites;
	for (FTickItem& Item : Items)
	{
		Prerequisites.Reset();
		Item.Function->HostGetPrerequisites(Prerequisites);
		if (TickState)
		{
			for (const FHostAnimationTickFunction* AnimationTick : TickState->AnimationTicks)
			{
				if (AnimationTick == Item.Function)
				{
					AddMovementPrerequisites(AnimationTick->Mesh, Prerequisites);
				}
			}
		}
		for (FTickFunction* Prerequisite : Prerequisites)
		{
			if (const int32* Found = IndexOf.Find(Prerequisite))
			{
				Item.Prerequisites.AddUnique(*Found);
			}
		}
	}

	// A function runs no earlier than the group of anything it waits for.
	for (bool bChanged = true; bChanged;)
	{
		bChanged = false;
		for (FTickItem& Item : Items)
		{
			for (const int32 Prerequisite : Item.Prerequisites)
			{
				if (Items[Prerequisite].Group > Item.Group)
				{
					Item.Group = Items[Prerequisite].Group;
					bChanged = true;
				}
			}
		}
	}

	for (int32 Group = TG_PrePhysics; Group < TG_MAX; ++Group)
	{
		for (;;)
		{
			// The first function (in registration order) whose prerequisites have run.
			int32 Next = INDEX_NONE;
			int32 FirstWaiting = INDEX_NONE;
			for (int32 Index = 0; Index < Items.Num() && Next == INDEX_NONE; ++Index)
			{
				const FTickItem& Item = Items[Index];
				if (Item.bDone || Item.Group != Group)
				{
					continue;
				}
				if (FirstWaiting == INDEX_NONE)
				{
					FirstWaiting = Index;
				}
				bool bReady = true;
				for (const int32 Prerequisite : Item.Prerequisites)
				{
					bReady &= Items[Prerequisite].bDone;
				}
				if (bReady)
				{
					Next = Index;
				}
			}
			if (FirstWaiting == INDEX_NONE)
			{
				break;
			}
			if (Next == INDEX_NONE)
			{
				UE_LOG(LogWorld, Warning, TEXT("Tick prerequisites form a cycle at %s; it runs first"), *Items[FirstWaiting].Function->DiagnosticMessage());
				Next = FirstWaiting;
			}
			FTickItem& Item = Items[Next];
			Item.bDone = true;
			// An earlier tick this frame may have removed it.
			if (TickFunctions.Contains(Item.Function) && Item.Function->IsTickFunctionEnabled())
			{
				Item.Function->HostRunTick(Item.DeltaTime, TickType);
			}
		}
	}
}

void UWorld::EvaluateQueuedAnimations()
{
	if (!TickState || TickState->QueuedEvaluations.Num() == 0)
	{
		return;
	}
	const TArray<USkeletalMeshComponent*> Batch = MoveTemp(TickState->QueuedEvaluations);
	TickState->QueuedEvaluations.Reset();
	// Each evaluation touches its own mesh only; the next pre-update waits for all of them.
	auto Evaluate = [&Batch](int32 Index)
	{
		Batch[Index]->ParallelAnimationEvaluation();
	};
	if (bAnimationOnWorkers)
	{
		ParallelFor(Batch.Num(), Evaluate);
	}
	else
	{
		for (int32 Index = 0; Index < Batch.Num(); ++Index)
		{
			Evaluate(Index);
		}
	}
	for (USkeletalMeshComponent* Mesh : Batch)
	{
		Mesh->CompleteParallelAnimationEvaluation(true);
	}
}
