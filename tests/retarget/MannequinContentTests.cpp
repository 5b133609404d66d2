// The Mannequin set made in code: every retarget chain bone is there, and the locomotion cycles
// plant their feet (level, at the reference height, travelling back at the cycle's ground speed)
// and swing them forward on an arc, each foot half a cycle after the other; the Animation
// Blueprint plays the walk, also after the set was saved and loaded back from its files.
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "FileHelpers.h"
#include "HostOnly/HostEditor.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Testing/ScopedTestProject.h"
#include "Engine/SkeletalMesh.h"
#include "HostContent/MannequinContent.h"
#include "HostContent/MannequinRig.h"
#include "FootTrack.h"
#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

namespace
{
	using namespace HostContent;

	TEST(MannequinContent, SkeletonHasTheMannequinBones)
	{
		const FMannequinContent Content = CreateMannequinContent(TEXT("/Game"));
		ASSERT_NE(Content.Mesh, nullptr);
		const FReferenceSkeleton& Ref = Content.Mesh->GetRefSkeleton();
		// The count catches an added or lost bone; the names below only sample the branches of the
		// skeleton.
		EXPECT_EQ(Ref.GetNum(), 64);
		for (const TCHAR* Bone : { TEXT("root"), TEXT("pelvis"), TEXT("spine_05"), TEXT("neck_01"), TEXT("head"), TEXT("clavicle_l"), TEXT("middle_metacarpal_r"),
				 TEXT("thumb_03_l"), TEXT("pinky_03_r"), TEXT("thigh_l"), TEXT("foot_r"), TEXT("ball_l") })
		{
			EXPECT_NE(Ref.FindBoneIndex(Bone), INDEX_NONE) << UE::HostOnly::ToStdString(Bone);
		}
		// These compare pointers: mesh and walk must share the one skeleton object of the set, not
		// just have equal bones.
		EXPECT_EQ(Content.Mesh->GetSkeleton(), Content.Skeleton);
		EXPECT_EQ(Content.Walk->GetSkeleton(), Content.Skeleton);
		EXPECT_EQ(Content.Skeleton->GetPathName(), TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin.SK_Mannequin"));
	}

	TEST(MannequinContent, CyclesPlantAndLiftTheFeetInTurn)
	{
		const FMannequinContent Content = CreateMannequinContent(TEXT("/Game"));
		struct FCase
		{
			const TCHAR* Name;
			UAnimSequence* Sequence;
			FLocomotionCycle Cycle;
		};
		for (const FCase& Case : { FCase{ TEXT("idle"), Content.Idle, IdleCycle() }, FCase{ TEXT("walk"), Content.Walk, WalkCycle() }, FCase{ TEXT("run"), Content.Run, RunCycle() } })
		{
			SCOPED_TRACE(UE::HostOnly::ToStdString(Case.Name));
			// A whole number of frames per cycle is needed for the phase and for the modulo of the
			// lift-off gap below.
			const int32 FramesPerCycle = FMath::RoundToInt32(Case.Cycle.PeriodSeconds * LocomotionFrameRate);
			EXPECT_NEAR(Case.Sequence->GetPlayLength(), Case.Cycle.PeriodSeconds, 1e-6);
			// Two cycles sampled at the sequence's own frames.
			const RetargetTest::FFootTrack Track = RetargetTest::TrackFeet(Content.Mesh, Case.Sequence, 2 * FramesPerCycle, float(1.0 / LocomotionFrameRate));
			for (int32 Side = 0; Side < 2; ++Side)
			{
				double Peak = 0.0;
				for (int32 Frame = 0; Frame < Track.Height[Side].Num(); ++Frame)
				{
					// The runner samples after each update: frame i shows time (i + 1) / rate.
					const double Phase = double(Frame + 1) / FramesPerCycle + 0.5 * Side;
					// P is the position within the foot's own cycle, from 0 up to but not
					// including 1; the right foot runs half a cycle ahead. With 30 frames per
					// cycle, for example, frame 20 of the right foot has phase 21/30 + 0.5 = 1.2,
					// so P is 0.2.
					const double P = Phase - FMath::FloorToDouble(Phase);
					// Stance opens the cycle, from P = 0 to StanceFraction inclusive. Swing frames
					// get no height check of their own and count only through the peak.
					const bool bStance = P <= Case.Cycle.StanceFraction;
					if (bStance)
					{
						EXPECT_NEAR(Track.Height[Side][Frame], 0.0, 0.01) << "planted, frame " << Frame << " side " << Side;
					}
					Peak = FMath::Max(Peak, Track.Height[Side][Frame]);
				}
				// Sampled frames can miss the top of the arc, so 5 % of the lift is allowed: 0.61
				// cm for a 12 cm lift. The fixed 0.01 cm keeps a usable tolerance when the lift is
				// 0.
				EXPECT_NEAR(Peak, Case.Cycle.FootLiftCm, 0.05 * Case.Cycle.FootLiftCm + 0.01) << "side " << Side;
			}
			// A cycle without lift has no lift-offs to index and no stride to time, so it stops at
			// the height checks.
			if (Case.Cycle.FootLiftCm > 0.0)
			{
				// Lift-offs once per cycle per foot, the right half a cycle after the left.
				const TArray<int32> Left = RetargetTest::LiftOffFrames(Track.Height[0], 0.5);
				const TArray<int32> Right = RetargetTest::LiftOffFrames(Track.Height[1], 0.5);
				ASSERT_GE(Left.Num(), 1);
				ASSERT_GE(Right.Num(), 1);
				// C++ keeps the sign of the dividend in %, so the cycle is added and the remainder
				// taken again to get a gap from 0 to FramesPerCycle - 1. With 30 frames per cycle,
				// Right 5 and Left 20 give -15, then 15: half a cycle, whichever foot lifts first.
				const int32 Gap = ((Right[0] - Left[0]) % FramesPerCycle + FramesPerCycle) % FramesPerCycle;
				// Lift-offs fall on whole frames, so the gap may be one frame off, and half of an
				// odd cycle is not a whole number.
				EXPECT_NEAR(Gap, FramesPerCycle / 2.0, 1.0);
				// A planted foot travels back at the ground speed the cycle is made for.
				const int32 StanceFrame = 2;
				// Both frames must lie in the left foot's stance, which starts at time 0. Earlier
				// minus later makes backward travel positive, and the frame rate turns cm per
				// frame into cm per second.
				const double Speed = (Track.Forward[0][StanceFrame - 1] - Track.Forward[0][StanceFrame]) * LocomotionFrameRate;
				EXPECT_NEAR(Speed, Case.Cycle.GetGroundSpeed(), 1e-3 * Case.Cycle.GetGroundSpeed());
			}
		}
	}

	// The same walk is tracked twice, once through the Blueprint's generated class and once
	// through a bare sequence player, so the player's result serves as the expected value.
	TEST(MannequinContent, AnimBlueprintPlaysTheWalk)
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		const FMannequinContent Content = CreateMannequinContent(TEXT("/Game"));
		ASSERT_NE(Content.AnimBlueprint, nullptr);
		ASSERT_NE(Content.AnimBlueprint->GeneratedClass, nullptr);
		EXPECT_EQ(Content.AnimBlueprint->TargetSkeleton, Content.Skeleton);

		const int32 Frames = 40;
		const float Step = float(1.0 / LocomotionFrameRate);
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(Content.Mesh);
		Component->SetAnimInstanceClass(Content.AnimBlueprint->GeneratedClass);
		// This call destroys Component, so the pointer must not be used after it; the second run
		// makes a component of its own.
		const RetargetTest::FFootTrack ByBlueprint = RetargetTest::TrackFeet(Component, Frames, Step);
		const RetargetTest::FFootTrack ByPlayer = RetargetTest::TrackFeet(Content.Mesh, Content.Walk, Frames, Step);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			// One axis per foot is compared: height for the left, forward position for the right.
			EXPECT_NEAR(ByBlueprint.Height[0][Frame], ByPlayer.Height[0][Frame], 1e-6) << Frame;
			EXPECT_NEAR(ByBlueprint.Forward[1][Frame], ByPlayer.Forward[1][Frame], 1e-6) << Frame;
		}
		RetargetTest::DestroyAssetPackages(Content.GetAssets());
	}

	// Tracks the walk on the fresh set, saves and destroys that set, then loads it by path and
	// tracks it again. The numbers must agree.
	TEST(MannequinContent, SetLoadedFromItsFilesPlaysAsMade)
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		const int32 Frames = 40;
		const float Step = float(1.0 / LocomotionFrameRate);
		// Declared outside the block because they are all that is kept of the first set once its
		// packages are destroyed.
		RetargetTest::FFootTrack Before;
		int32 WalkKeys = 0;
		{
			const FMannequinContent Content = CreateMannequinContent(TEXT("/Game"));
			ASSERT_NE(Content.AnimBlueprint, nullptr);
			TArray<UPackage*> Packages;
			for (UObject* Asset : Content.GetAssets())
			{
				Packages.Add(Asset->GetPackage());
			}
			// The two false arguments save the packages whether or not they are dirty, and without
			// asking the user.
			ASSERT_EQ(FEditorFileUtils::PromptForCheckoutAndSave(Packages, false, false), FEditorFileUtils::PR_Success);
			WalkKeys = Content.Walk->GetNumberOfSampledKeys();
			USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
			Component->SetSkeletalMesh(Content.Mesh);
			Component->SetAnimInstanceClass(Content.AnimBlueprint->GeneratedClass);
			Before = RetargetTest::TrackFeet(Component, Frames, Step);
			// The set must leave memory before the load below, or the files would not be what is
			// tested.
			RetargetTest::DestroyAssetPackages(Content.GetAssets());
		}
		// FindObject looks only in memory. If the walk were still there, LoadObject would return
		// that object and the comparison would prove nothing about the file.
		ASSERT_EQ(FindObject<UAnimSequence>(nullptr, TEXT("/Game/Characters/Mannequins/Animations/Manny/MM_Walk_Fwd.MM_Walk_Fwd")), nullptr);

		UAnimBlueprint* Blueprint = LoadObject<UAnimBlueprint>(nullptr, TEXT("/Game/Characters/Mannequins/Animations/ABP_Manny.ABP_Manny"));
		USkeletalMesh* Mesh = LoadObject<USkeletalMesh>(nullptr, TEXT("/Game/Characters/Mannequins/Meshes/SKM_Manny.SKM_Manny"));
		UAnimSequence* Walk = LoadObject<UAnimSequence>(nullptr, TEXT("/Game/Characters/Mannequins/Animations/Manny/MM_Walk_Fwd.MM_Walk_Fwd"));
		ASSERT_NE(Blueprint, nullptr);
		ASSERT_NE(Mesh, nullptr);
		ASSERT_NE(Walk, nullptr);
		// The mesh and its skeleton asset each have a reference skeleton, so both are counted.
		EXPECT_EQ(Mesh->GetRefSkeleton().GetNum(), 64);
		ASSERT_NE(Mesh->GetSkeleton(), nullptr);
		EXPECT_EQ(Mesh->GetSkeleton()->GetReferenceSkeleton().GetNum(), 64);
		// Assets loaded by separate calls must still resolve their references to one shared
		// skeleton object.
		EXPECT_EQ(Walk->GetSkeleton(), Mesh->GetSkeleton());
		EXPECT_EQ(Walk->GetNumberOfSampledKeys(), WalkKeys);
		// The tolerance is tight enough to notice a bound rounded to single precision on the way:
		// at this size neighbouring floats lie about 1.5e-5 apart.
		EXPECT_NEAR(Mesh->GetImportedBounds().GetBox().Max.Z, 180.0 * MannequinScale, 1e-9);
		ASSERT_NE(Blueprint->GeneratedClass, nullptr);

		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(Blueprint->GeneratedClass);
		const RetargetTest::FFootTrack After = RetargetTest::TrackFeet(Component, Frames, Step);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			for (int32 Side = 0; Side < 2; ++Side)
			{
				// Tighter than the 1e-6 used between Blueprint and player: the same graph plays
				// the same keys here, so saving and loading may not cost precision.
				EXPECT_NEAR(After.Height[Side][Frame], Before.Height[Side][Frame], 1e-9) << Frame;
				EXPECT_NEAR(After.Forward[Side][Frame], Before.Forward[Side][Frame], 1e-9) << Frame;
			}
		}
		// The list is written by hand because loading gives single assets, not a content struct.
		// The skeleton is fetched while the list is built, before the mesh is destroyed.
		RetargetTest::DestroyAssetPackages({ Blueprint, Mesh, Walk, Mesh->GetSkeleton() });
	}
}
