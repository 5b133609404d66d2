// End to end in the host world: characters imported with Third Person, and animals imported to
// ride, played from the editor's level: the player's pawn is the imported character, holding W
// moves it, its skirt and hair move with the physics Animation Blueprint, and an animal goes from
// a walk to a gallop and sprints while Left Shift is held.
#include "ImportFixture.h"

#include "Import/QVAnimalImport.h"
#include "Import/QVThirdPersonSetup.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/Blueprint.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "HostOnly/StringConversion.h"
#include "QuivaraRideComponent.h"
#include "Templates/Casts.h"

#include <gtest/gtest.h>

namespace
{
	using namespace ImportTest;

	constexpr float Dt = 1.f / 60.f;
	const TCHAR* const Mannequin = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");

	/** The last joint of the first chain of a kind ("skirt_00_..."), or INDEX_NONE. */
	int32 FindChainTip(const FReferenceSkeleton& RefSkeleton, const TCHAR* Kind)
	{
		// Keeps overwriting the result, so the last match wins. That is the tip because a
		// reference skeleton stores parents before their children. The "_00_" in the prefix keeps
		// the search to the first chain.
		int32 Tip = INDEX_NONE;
		const FString Prefix = FString(Kind) + TEXT("_00_");
		for (int32 Index = 0; Index < RefSkeleton.GetNum(); ++Index)
		{
			if (RefSkeleton.GetBoneName(Index).ToString().StartsWith(Prefix))
			{
				Tip = Index;
			}
		}
		return Tip;
	}

	/** Where a bone is in the frame of another (cm), from the component's last pose. */
	FVector Relative(const USkeletalMeshComponent* Mesh, int32 Bone, int32 Frame)
	{
		// Measuring in the frame of another bone removes the pawn's own travel and turning, so
		// what remains is the movement of the chain against the body. Both indices must be valid,
		// as nothing is checked here.
		const TArray<FTransform>& Pose = Mesh->GetComponentSpaceTransforms();
		return Pose[Frame].InverseTransformPosition(Pose[Bone].GetTranslation());
	}

	struct FPlayedCharacter
	{
		ACharacter* Character = nullptr;
		// Distance along X only. The two swings are the largest offsets from the rest position
		// seen in any step, all in centimetres.
		double Moved = 0.0;
		double SkirtSwing = 0.0;
		double HairSwing = 0.0;
	};

	/** Plays the editor's level, stands a second, then holds W for a second and a half. */
	FPlayedCharacter PlayAndRun(FImportProject& Import, UClass* ExpectedPawnClass)
	{
		FPlayedCharacter Played;
		FHostWorld Game;
		// The pawn starts at a height of 100 above this ground and needs it to land and walk on.
		Game.GetCollision().AddGround(0.0);
		APlayerController* Player = Game.StartGame(Import.Editor.GetEditorWorld(), FTransform(FVector(0, 0, 100)));
		EXPECT_NE(Player, nullptr);
		Played.Character = Player ? Cast<ACharacter>(Player->GetPawn()) : nullptr;
		// The function returns a value, so the fatal ASSERT macros cannot be used. It records a
		// failure and returns with a null Character, which the tests check before going on.
		if (!Played.Character)
		{
			ADD_FAILURE() << "no character pawn";
			return Played;
		}
		EXPECT_EQ(Played.Character->GetClass(), ExpectedPawnClass);
		USkeletalMeshComponent* Mesh = Played.Character->GetMesh();
		const FReferenceSkeleton& Bones = Mesh->GetSkeletalMeshAsset()->GetRefSkeleton();
		const int32 Pelvis = Bones.FindBoneIndex(TEXT("pelvis"));
		const int32 Head = Bones.FindBoneIndex(TEXT("head"));
		const int32 SkirtTip = FindChainTip(Bones, TEXT("skirt"));
		const int32 HairTip = FindChainTip(Bones, TEXT("hair"));
		// A second without input lets the pawn land and the chains come to rest. The start point
		// and the rest positions are read after it, so neither the fall nor the first settling
		// counts as movement.
		Game.RunFor(1.0, Dt);
		const FVector Start = Played.Character->GetActorLocation();
		const FVector SkirtAtRest = SkirtTip != INDEX_NONE ? Relative(Mesh, SkirtTip, Pelvis) : FVector::ZeroVector;
		const FVector HairAtRest = HairTip != INDEX_NONE ? Relative(Mesh, HairTip, Head) : FVector::ZeroVector;
		// The key is pressed once and not released, so it stays held for the whole run below, 1.5
		// s or 90 steps.
		FHostWorld::PressKey(Player, EKeys::W);
		Game.RunFor(1.5, Dt, [&](int32, double)
		{
			if (SkirtTip != INDEX_NONE)
			{
				// Takes the peak over the steps and not the final value, because a chain can swing
				// out and be back near its rest position when the run ends.
				Played.SkirtSwing = FMath::Max(Played.SkirtSwing, (Relative(Mesh, SkirtTip, Pelvis) - SkirtAtRest).Size());
				Played.HairSwing = FMath::Max(Played.HairSwing, (Relative(Mesh, HairTip, Head) - HairAtRest).Size());
			}
		});
		// The start transform has no rotation, so forward is +X. Sideways drift or a fall does not
		// add to the distance.
		Played.Moved = (Played.Character->GetActorLocation() - Start).X;
		return Played;
	}

	TEST(PlayImported, HeroWithThirdPersonOnTheMannequin)
	{
		FImportProject Import;
		FString Details;
		// Passing the Mannequin path binds the mesh to that skeleton, and the final false means
		// that no skeleton of its own is kept. The colliders file goes in with the mesh.
		ASSERT_EQ(ImportWithThirdPerson(SamplePath(TEXT("Hero/Hero.fbx")), SamplePath(TEXT("Hero/Hero_colliders.json")), Mannequin, TEXT("/Game/Quivara"),
					  TEXT("Hero"), true, true, Details, false),
			FString())
			<< Details;
		UBlueprint* Character = LoadObject<UBlueprint>(nullptr, TEXT("/Game/Quivara/BP_Hero_ThirdPerson.BP_Hero_ThirdPerson"));
		ASSERT_NE(Character, nullptr);
		const FPlayedCharacter Played = PlayAndRun(Import, Character->GeneratedClass.Get());
		ASSERT_NE(Played.Character, nullptr);
		EXPECT_EQ(Played.Character->GetMesh()->GetSkeletalMeshAsset(), LoadObject<USkeletalMesh>(nullptr, TEXT("/Game/Quivara/Hero.Hero")));
		// 300 cm in 1.5 s is an average of 200 cm/s, start-up included, so a pawn that barely
		// creeps forward fails.
		EXPECT_GT(Played.Moved, 300.0) << "W moves the pawn forward";
		EXPECT_GT(Played.SkirtSwing, 1.0) << "the skirt swings with the physics Animation Blueprint";
		EXPECT_GT(Played.HairSwing, 1.0) << "the hair swings with the physics Animation Blueprint";
	}

	TEST(PlayImported, HeroWithItsOwnSkeletonAndRetargetedAnimation)
	{
		FImportProject Import;
		FString Details;
		// The empty skeleton path with the final true is the other way in: the mesh keeps its own
		// skeleton and the Mannequin animations are retargeted to it.
		ASSERT_EQ(ImportWithThirdPerson(SamplePath(TEXT("Hero/Hero.fbx")), SamplePath(TEXT("Hero/Hero_colliders.json")), FString(), TEXT("/Game/Quivara"),
					  TEXT("Hero"), true, false, Details, true),
			FString())
			<< Details;
		// The comparison ends at "RTG_", so the rest of the retargeter's name is left open.
		EXPECT_TRUE(Details.StartsWith(TEXT("Imported Hero with its own skeleton Hero_Skeleton, physics: ABP_Hero_Physics, retargeter RTG_"))) << Details;
		EXPECT_TRUE(Details.Contains(TEXT("animation assets retargeted, mesh replaced in BP_Hero_ThirdPerson"))) << Details;
		UBlueprint* Character = LoadObject<UBlueprint>(nullptr, TEXT("/Game/Quivara/BP_Hero_ThirdPerson.BP_Hero_ThirdPerson"));
		ASSERT_NE(Character, nullptr);
		const FPlayedCharacter Played = PlayAndRun(Import, Character->GeneratedClass.Get());
		ASSERT_NE(Played.Character, nullptr);
		USkeletalMeshComponent* Mesh = Played.Character->GetMesh();
		EXPECT_NE(Mesh->GetAnimClass(), nullptr);
		// The null test is repeated because EXPECT_NE above does not stop the test. The "_Hero" in
		// the class name tells the retargeted copy from the Mannequin's own animation class.
		EXPECT_TRUE(Mesh->GetAnimClass() && Mesh->GetAnimClass()->GetName().Contains(TEXT("_Hero"))) << "the retargeted copy plays";
		EXPECT_GT(Played.Moved, 300.0);
		EXPECT_GT(Played.SkirtSwing, 1.0);
	}

	// The first three are speeds measured while playing, in cm/s. The last two are the settings
	// read from the pawn before it moves, so a test can compare what was set with what was
	// reached.
	struct FRide
	{
		double WalkSpeed = 0.0;
		double TopSpeed = 0.0;
		double SprintSpeed = 0.0;
		float MaxWalkSpeed = 0.f;
		float SprintSetting = 0.f;
	};

	/** Imports an animal to ride and plays it: a short press, then W held, then Left Shift too. */
	FRide ImportAndRide(const TCHAR* Sample, const TCHAR* Name, const TCHAR* Species)
	{
		// Stays at zero when the import or the pawn fails. The tests then fail on their checks of
		// MaxWalkSpeed against 60 instead of passing by accident.
		FRide Ride;
		// Declared before the game world because the game starts from this project's editor world.
		// Locals are destroyed in reverse order, so the game ends first.
		FImportProject Import;
		FString Details;
		const FString Error = ImportAnimalWithThirdPerson(SamplePath(Sample), TEXT("/Game/Quivara"), Name, true, false, Details, Species);
		EXPECT_EQ(Error, FString()) << Details;
		if (!Error.IsEmpty())
		{
			return Ride;
		}
		FHostWorld Game;
		Game.GetCollision().AddGround(0.0);
		APlayerController* Player = Game.StartGame(Import.Editor.GetEditorWorld(), FTransform(FVector(0, 0, 300)));
		ACharacter* Animal = Player ? Cast<ACharacter>(Player->GetPawn()) : nullptr;
		if (!Animal)
		{
			ADD_FAILURE() << "no animal pawn";
			return Ride;
		}
		UQuivaraRideComponent* Sprint = Animal->FindComponentByClass<UQuivaraRideComponent>();
		EXPECT_NE(Sprint, nullptr);
		Ride.MaxWalkSpeed = Animal->GetCharacterMovement()->MaxWalkSpeed;
		// A missing component has already been reported above. The setting then reads 0 and the
		// ride goes on.
		Ride.SprintSetting = Sprint ? Sprint->SprintSpeed : 0.f;
		// The animal starts at a height of 300. At 980 cm/s² even a fall of the full 300 cm takes
		// only about 0.78 s, so it is down before W is pressed. This matters because the speeds
		// below are the size of the whole velocity, falling included.
		Game.RunFor(1.0, Dt);
		FHostWorld::PressKey(Player, EKeys::W);
		Game.RunFor(0.3, Dt);
		// Read 0.3 s after W, while the animal is still gaining speed. The placement tests expect
		// 17.14 cm/s² for a top speed of 60, which takes 3.5 s to reach, so this early value is a
		// small part of the top speed.
		Ride.WalkSpeed = Animal->GetVelocity().Size();
		// Eight more seconds are well beyond those 3.5 s, so the speed has levelled off when it is
		// read.
		Game.RunFor(8.0, Dt);
		Ride.TopSpeed = Animal->GetVelocity().Size();
		// W is still held, so Shift adds to it. With the placement numbers the step from 60 to 96
		// at 48 cm/s² takes 0.75 s, again far less than the run.
		FHostWorld::PressKey(Player, EKeys::LeftShift);
		Game.RunFor(8.0, Dt);
		Ride.SprintSpeed = Animal->GetVelocity().Size();
		return Ride;
	}

	TEST(PlayImported, HorseWalksThenGallopsAndSprints)
	{
		const FRide Ride = ImportAndRide(TEXT("Horse/Horse.fbx"), TEXT("Horse"), TEXT("horse"));
		// Strictly above 60, the value the placement tests expect when no speed is given, so the
		// horse must have got a speed of its own. The spider below may sit exactly at 60.
		EXPECT_GT(Ride.MaxWalkSpeed, 60.f);
		EXPECT_NEAR(Ride.SprintSetting, 1.6f * Ride.MaxWalkSpeed, 1e-3);
		// Holds the build-up of speed in place: an animal that jumped to full speed at once would
		// pass the checks on top speed and sprint but fail here.
		EXPECT_LT(Ride.WalkSpeed, 0.5 * Ride.TopSpeed) << "a walk first";
		EXPECT_NEAR(Ride.TopSpeed, Ride.MaxWalkSpeed, 1.0) << "held forward it reaches its natural top speed";
		EXPECT_NEAR(Ride.SprintSpeed, Ride.SprintSetting, 1.0) << "Left Shift sprints at 1.6 times the top speed";
	}

	TEST(PlayImported, SpiderRunsAndSprints)
	{
		const FRide Ride = ImportAndRide(TEXT("Spider/Spider.fbx"), TEXT("Spider"), TEXT("multileg"));
		EXPECT_GE(Ride.MaxWalkSpeed, 60.f);
		EXPECT_NEAR(Ride.TopSpeed, Ride.MaxWalkSpeed, 1.0);
		EXPECT_NEAR(Ride.SprintSpeed, Ride.SprintSetting, 1.0);
	}
}
