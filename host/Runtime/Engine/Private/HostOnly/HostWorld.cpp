#include "HostOnly/HostWorld.h"

#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "GameMapsSettings.h"
#include "Templates/Casts.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostCollisionScene.h"

FHostWorld::FHostWorld(FName WorldName)
	: World(UWorld::CreateWorld(EWorldType::Game, false, WorldName))
{
}

FHostWorld::~FHostWorld()
{
	if (World)
	{
		World->DestroyWorld(false);
		World = nullptr;
	}
}

FHostCollisionScene& FHostWorld::GetCollision() const
{
	return World->HostGetCollisionScene();
}

void FHostWorld::BeginPlay()
{
	if (World && !World->HasBegunPlay())
	{
		World->BeginPlay();
	}
}

void FHostWorld::Tick(float DeltaSeconds)
{
	BeginPlay();
	if (World)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

void FHostWorld::Run(int32 NumFrames, float DeltaSeconds, TFunction<void(int32 Frame, double Time)> BeforeFrame)
{
	for (int32 Frame = 0; Frame < NumFrames; ++Frame)
	{
		if (BeforeFrame)
		{
			BeforeFrame(Frame, GetTime());
		}
		Tick(DeltaSeconds);
	}
}

void FHostWorld::RunFor(double Seconds, float DeltaSeconds, TFunction<void(int32 Frame, double Time)> BeforeFrame)
{
	if (DeltaSeconds <= 0.f)
	{
		return;
	}
	const double End = GetTime() + Seconds;
	for (int32 Frame = 0; GetTime() < End - 1.e-9; ++Frame)
	{
		if (BeforeFrame)
		{
			BeforeFrame(Frame, GetTime());
		}
		Tick(static_cast<float>(FMath::Min(double(DeltaSeconds), End - GetTime())));
	}
}

APlayerController* FHostWorld::SpawnPlayerController(APawn* Pawn)
{
	APlayerController* Player = Spawn<APlayerController>();
	if (Player && Pawn)
	{
		Player->Possess(Pawn);
	}
	return Player;
}

UClass* FHostWorld::FindGameModeClass(UWorld* LevelWorld)
{
	if (LevelWorld)
	{
		if (AWorldSettings* Settings = LevelWorld->GetWorldSettings())
		{
			if (UClass* Override = Settings->DefaultGameMode.Get())
			{
				return Override;
			}
		}
	}
	const FString& DefaultPath = UGameMapsSettings::GetGlobalDefaultGameMode();
	if (!DefaultPath.IsEmpty())
	{
		UClass* Class = LoadObject<UClass>(nullptr, *DefaultPath);
		if (Class && Class->IsChildOf(AGameModeBase::StaticClass()))
		{
			return Class;
		}
	}
	return AGameModeBase::StaticClass();
}

APlayerController* FHostWorld::StartGame(UWorld* LevelWorld, const FTransform& Start)
{
	UClass* GameModeClass = FindGameModeClass(LevelWorld);
	AGameModeBase* GameMode = World ? Cast<AGameModeBase>(World->SpawnActor(GameModeClass, &FTransform::Identity)) : nullptr;
	if (!GameMode)
	{
		return nullptr;
	}
	World->HostSetAuthGameMode(GameMode);
	APlayerController* Player = GameMode->HostLoginPlayer(Start);
	BeginPlay();
	return Player;
}

void FHostWorld::PressKey(APlayerController* Player, const FKey& Key)
{
	if (Player)
	{
		Player->InputKey(FInputKeyParams(Key, IE_Pressed, 1.0));
	}
}

void FHostWorld::ReleaseKey(APlayerController* Player, const FKey& Key)
{
	if (Player)
	{
		Player->InputKey(FInputKeyParams(Key, IE_Released, 0.0));
	}
}

void FHostWorld::SetAxis(APlayerController* Player, const FKey& Key, float Value)
{
	if (Player)
	{
		Player->InputKey(FInputKeyParams(Key, static_cast<double>(Value), 0.f, 1));
	}
}
