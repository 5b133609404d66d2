#include "DemoImportPlay.h"

#include "Import/QVAnimalImport.h"
#include "Import/QVThirdPersonSetup.h"

#include "Components/SkeletalMeshComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/HostUtf.h"
#include "HostOnly/HostWorld.h"
#include "HostViewport/HostViewportFrame.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"

#include <cstdlib>
#include <string>

namespace
{
	constexpr float Dt = 1.f / 60.f;
	const TCHAR* const Mannequin = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");
	const TCHAR* const Folder = TEXT("/Game/Quivara");

	/** One key schedule step: from Time on, these keys are held. */
	struct FKeyStep
	{
		double Time;
		TArray<FKey> Keys;
	};

	struct FPlayResult
	{
		double Distance = 0.0;
		TArray<double> SpeedsAtSteps;
		int32 Images = 0;
	};

	/** Plays the editor's level from its game mode and follows the player's pawn with the cameras. */
	bool Play(UWorld* Level, const TArray<FKeyStep>& Steps, double Seconds, const FString& FramePrefix, int32 Every, FPlayResult& Out, FString& OutError)
	{
		FHostWorld Game;
		Game.GetCollision().AddGround(0.0);
		APlayerController* Player = Game.StartGame(Level, FTransform(FVector(0, 0, 300)));
		ACharacter* Pawn = Player ? Cast<ACharacter>(Player->GetPawn()) : nullptr;
		if (!Pawn)
		{
			OutError = TEXT("Play gave the player no character");
			return false;
		}
		const FVector Start = Pawn->GetActorLocation();
		int32 NextStep = 0;
		const int32 Frames = int32(Seconds / Dt);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			const double Time = Frame * Dt;
			if (Steps.IsValidIndex(NextStep) && Time >= Steps[NextStep].Time)
			{
				if (NextStep > 0)
				{
					Out.SpeedsAtSteps.Add(Pawn->GetVelocity().Size());
				}
				for (const FKey& Key : Steps[NextStep].Keys)
				{
					FHostWorld::PressKey(Player, Key);
				}
				++NextStep;
			}
			Game.Tick(Dt);
			if (Frame % Every == 0)
			{
				FHostViewportFrame View;
				const FVector Location = Pawn->GetActorLocation();
				View.AddGroundGrid(FVector(Location.X, Location.Y, 0.0), 400.0, 50.0, 0.0);
				View.AddSkeleton(*Pawn->GetMesh());
				View.AddCaptionLine(FString::Printf(TEXT("%s  t = %5.2f s  speed %4.0f cm/s  (played from the imported game mode)"), *Pawn->GetClass()->GetName(),
					Time, Pawn->GetVelocity().Size()));
				// Framed to the mesh's size, so an animal imported at its natural size stays whole in the picture.
				double MeshHeight = 180.0;
				if (const USkeletalMesh* Mesh = Pawn->GetMesh()->GetSkeletalMeshAsset())
				{
					MeshHeight = 2.0 * Mesh->GetImportedBounds().BoxExtent.Z * Pawn->GetMesh()->GetComponentScale().Z;
				}
				const double ViewHeight = FMath::Max(230.0, 1.6 * MeshHeight);
				const double HalfHeight = Pawn->GetCapsuleComponent() ? Pawn->GetCapsuleComponent()->GetScaledCapsuleHalfHeight() : 90.0;
				const FVector Focus = FVector(Location.X, Location.Y, Location.Z - HalfHeight + 0.5 * MeshHeight);
				if (!View.WritePng(FString::Printf(TEXT("%s_%04d.png"), *FramePrefix, Frame), { FHostViewportCamera::Side(Focus, 0.0, ViewHeight) }, 640, 420, &OutError))
				{
					return false;
				}
				++Out.Images;
			}
		}
		Out.SpeedsAtSteps.Add(Pawn->GetVelocity().Size());
		Out.Distance = (Pawn->GetActorLocation() - Start).Size2D();
		return true;
	}
}

bool DemoImportPlay::Run(const FString& SamplesDir, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummaryLines, FString& OutError)
{
	std::string Scratch = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/qv-demo-import-XXXXXX";
	if (!mkdtemp(Scratch.data()))
	{
		OutError = TEXT("no scratch project folder");
		return false;
	}
	const FString ProjectDir = FString(UE::Host::Utf8ToTChar(Scratch).c_str()) + TEXT("/");
	IFileManager::Get().MakeDirectory(*(ProjectDir + TEXT("Content")), true);
	IFileManager::Get().MakeDirectory(*(ProjectDir + TEXT("Config")), true);
	const FString PreviousProject = UE::Host::GetProjectDirOverride();
	UE::Host::SetProjectDir(ProjectDir);
	UE::Host::ReloadConfig();
	UE::Host::SetEngineDir(FPaths::Combine(UE::Host::GetBinariesDir(), TEXT("Engine/")));
	FModuleManager::Get().LoadModule(TEXT("EnhancedInput"));
	IFileManager::Get().MakeDirectory(*FPaths::Combine(OutDir, TEXT("import_play")), true);
	const int32 Every = FMath::Max(ImageEveryFrames, 1) * 4;

	bool bOk = true;
	{
		UE::Editor::Host::FHostEditor Editor;
		FString Details;
		FString Error = ImportWithThirdPerson(FPaths::Combine(SamplesDir, TEXT("Hero/Hero.fbx")), FPaths::Combine(SamplesDir, TEXT("Hero/Hero_colliders.json")),
			Mannequin, Folder, TEXT("Hero"), true, true, Details, false);
		FPlayResult Hero;
		bOk = Error.IsEmpty()
			&& Play(Editor.GetEditorWorld(), { { 1.0, { EKeys::W } } }, 4.0, FPaths::Combine(OutDir, TEXT("import_play/hero")), Every, Hero, Error);
		if (bOk)
		{
			OutSummaryLines.Add(FString::Printf(TEXT("import and play: Hero with Third Person: \"%s\"; holding W it ran %.0f cm at %.0f cm/s (%d frames)"),
				*Details, Hero.Distance, Hero.SpeedsAtSteps.Last(), Hero.Images));
		}

		FPlayResult Horse;
		if (bOk)
		{
			Details.Empty();
			Error = ImportAnimalWithThirdPerson(FPaths::Combine(SamplesDir, TEXT("Horse/Horse.fbx")), Folder, TEXT("Horse"), true, false, Details, TEXT("horse"));
			bOk = Error.IsEmpty()
				&& Play(Editor.GetEditorWorld(), { { 1.0, { EKeys::W } }, { 1.5, {} }, { 8.0, { EKeys::LeftShift } } }, 14.0,
					FPaths::Combine(OutDir, TEXT("import_play/horse")), Every, Horse, Error);
		}
		if (bOk)
		{
			OutSummaryLines.Add(FString::Printf(TEXT("import and ride: Horse: \"%s\"; W held: %.0f cm/s after 0.5 s, %.0f cm/s at 7 s, %.0f cm/s with Left Shift (%d frames)"),
				*Details, Horse.SpeedsAtSteps[0], Horse.SpeedsAtSteps[1], Horse.SpeedsAtSteps.Last(), Horse.Images));
		}
		if (!bOk)
		{
			OutError = TEXT("import and play: ") + Error;
		}
	}
	UE::Host::SetEngineDir(FString());
	UE::Host::SetProjectDir(PreviousProject);
	UE::Host::ReloadConfig();
	IFileManager::Get().DeleteDirectory(*ProjectDir, false, true);
	return bOk;
}
