// The batch retarget of the Mannequin's Animation Blueprint onto the sample Hero (its own
// skeleton): the copy plays on the Hero with the retargeted sequences and the Hero's feet follow
// the Mannequin's stride; a later run takes, counts and saves only what it made itself, reports a
// save that failed, and finds no copy when the batch made none (taking out what it made for it).
#include "Import/QVRetarget.h"

#include "Animation/AnimBlueprint.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "FileHelpers.h"
#include "FootTrack.h"
#include "HostContent/MannequinContent.h"
#include "HostContent/MannequinRig.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/IKRigEditorSeams.h"
#include "HostOnly/StringConversion.h"
#include "Misc/PackageName.h"
#include "RetargetEditor/IKRetargetBatchOperation.h"
#include "Retargeter/IKRetargeter.h"
#include "Rig/IKRigDefinition.h"
#include "RetargetTestAssets.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedTestProject.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
	using UE::HostOnly::ToStdString;

	struct FRetargetScene
	{
		HostContent::FMannequinContent Mannequin;
		USkeletalMesh* Hero = nullptr;
		UIKRetargeter* Retargeter = nullptr;
	};

	FRetargetScene MakeScene()
	{
		FRetargetScene Scene;
		Scene.Mannequin = HostContent::CreateMannequinContent(TEXT("/Game"));
		Scene.Hero = RetargetTest::ImportHero(TEXT("Hero"));
		FString Error;
		if (Scene.Hero && Scene.Mannequin.Mesh)
		{
			Scene.Retargeter = QVRetarget::CreateIKRetargeter(Scene.Mannequin.Mesh, Scene.Hero, TEXT("/Game/Hero"), TEXT("Hero"), Error);
		}
		EXPECT_NE(Scene.Retargeter, nullptr) << ToStdString(Error);
		return Scene;
	}

	/** Everything the test made, with the copies' sequences and the retargeter's rigs. */
	void DestroyScene(const FRetargetScene& Scene, const TArray<UObject*>& More)
	{
		TArray<UObject*> Assets = Scene.Mannequin.GetAssets();
		Assets.Append(More);
		for (UObject* Asset : More)
		{
			if (UAnimBlueprint* Blueprint = Cast<UAnimBlueprint>(Asset))
			{
				Assets.Append(UIKRetargetBatchOperation::HostGatherReferencedSequences(Blueprint));
			}
		}
		Assets.Add(Scene.Retargeter);
		if (Scene.Retargeter)
		{
			Assets.Add(Scene.Retargeter->GetIKRigWriteable(ERetargetSourceOrTarget::Source));
			Assets.Add(Scene.Retargeter->GetIKRigWriteable(ERetargetSourceOrTarget::Target));
		}
		RetargetTest::DestroyAssetPackages(Assets);
	}

	RetargetTest::FFootTrack PlayBlueprint(USkeletalMesh* Mesh, UAnimBlueprint* Blueprint, int32 Frames)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(Blueprint->GeneratedClass);
		return RetargetTest::TrackFeet(Component, Frames, float(1.0 / HostContent::LocomotionFrameRate));
	}

	TEST(QVBatchRetarget, MannequinBlueprintPlaysOnTheHeroWithItsStride)
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		const FRetargetScene Scene = MakeScene();
		ASSERT_NE(Scene.Retargeter, nullptr);
		UAnimBlueprint* Source = Scene.Mannequin.AnimBlueprint;
		ASSERT_NE(Source, nullptr);

		int32 Count = -1;
		FString Error;
		UAnimBlueprint* Copy = QVRetarget::RunBatchRetarget(Source, Scene.Mannequin.Mesh, Scene.Hero, Scene.Retargeter, TEXT("/Game/Hero"), TEXT("Hero"), Count, Error);
		ASSERT_NE(Copy, nullptr) << ToStdString(Error);
		EXPECT_TRUE(Error.IsEmpty());
		EXPECT_EQ(Copy->GetName(), TEXT("ABP_Manny_Hero"));
		EXPECT_EQ(Copy->TargetSkeleton, Scene.Hero->GetSkeleton());
		ASSERT_NE(Copy->GeneratedClass, nullptr);
		EXPECT_EQ(Count, 3) << "idle, walk and run";

		// The copy plays copies of the three sequences made for the Hero's skeleton, all saved; the original keeps its own.
		TArray<UAnimSequence*> Played = UIKRetargetBatchOperation::HostGatherReferencedSequences(Copy);
		ASSERT_EQ(Played.Num(), 3);
		TSet<FString> Names;
		for (UAnimSequence* Sequence : Played)
		{
			Names.Add(Sequence->GetName());
			EXPECT_EQ(Sequence->GetSkeleton(), Scene.Hero->GetSkeleton());
			EXPECT_EQ(Sequence->GetPackage()->GetName(), TEXT("/Game/Hero/") + Sequence->GetName());
			EXPECT_TRUE(FPackageName::DoesPackageExist(Sequence->GetPackage()->GetName())) << ToStdString(Sequence->GetName());
			EXPECT_EQ(Sequence->HostGetBoneTracks().Num(), Scene.Hero->GetRefSkeleton().GetNum());
		}
		EXPECT_TRUE(Names.Contains(TEXT("MM_Idle_Hero")) && Names.Contains(TEXT("MM_Walk_Fwd_Hero")) && Names.Contains(TEXT("MM_Run_Fwd_Hero")));
		EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Hero/ABP_Manny_Hero")));
		for (UAnimSequence* Sequence : UIKRetargetBatchOperation::HostGatherReferencedSequences(Source))
		{
			EXPECT_EQ(Sequence->GetSkeleton(), Scene.Mannequin.Skeleton);
		}

		// Two walk cycles, frame by frame, on both characters.
		const int32 FramesPerCycle = FMath::RoundToInt32(HostContent::WalkCycle().PeriodSeconds * HostContent::LocomotionFrameRate);
		const int32 Frames = 2 * FramesPerCycle;
		const RetargetTest::FFootTrack Mannequin = PlayBlueprint(Scene.Mannequin.Mesh, Source, Frames);
		const RetargetTest::FFootTrack Hero = PlayBlueprint(Scene.Hero, Copy, Frames);
		const RetargetTest::FFootTrack HeroWithOriginal = PlayBlueprint(Scene.Hero, Source, Frames);

		// The Hero's legs are the Mannequin's scaled by the ratio of their pelvis heights (97 cm against
		// 97 × 0.94), so copying the leg rotations one to one and scaling the root's motion by that
		// ratio must scale every foot height by it too. What is left is rounding: the Hero's bone
		// positions as read back from its FBX file (two decimals, 0.005 cm) and the single-precision
		// keys (1e-5 cm), so the heights must agree to 0.05 cm, about 0.4 % of the walk's 12 cm lift.
		const double Scale = RetargetTest::RefPosition(*Scene.Hero, TEXT("pelvis")).Z / RetargetTest::RefPosition(*Scene.Mannequin.Mesh, TEXT("pelvis")).Z;
		EXPECT_NEAR(Scale, 1.0 / HostContent::MannequinScale, 1e-3);
		double PeakLift = 0.0;
		for (int32 Side = 0; Side < 2; ++Side)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				EXPECT_NEAR(Hero.Height[Side][Frame], Mannequin.Height[Side][Frame] * Scale, 0.05) << "side " << Side << " frame " << Frame;
				PeakLift = FMath::Max(PeakLift, Hero.Height[Side][Frame]);
				// The original plays nothing on the Hero's skeleton: its feet stay where they are.
				EXPECT_NEAR(HeroWithOriginal.Height[Side][Frame], 0.0, 1e-6);
			}
			// Step timing: each foot leaves the ground on the same frames on both characters.
			const TArray<int32> MannequinLiftOffs = RetargetTest::LiftOffFrames(Mannequin.Height[Side], 0.5);
			const TArray<int32> HeroLiftOffs = RetargetTest::LiftOffFrames(Hero.Height[Side], 0.5 * Scale);
			EXPECT_EQ(HeroLiftOffs, MannequinLiftOffs) << "side " << Side;
			EXPECT_EQ(MannequinLiftOffs.Num(), 2) << "one lift-off per cycle";
		}
		EXPECT_NEAR(PeakLift, HostContent::WalkCycle().FootLiftCm * Scale, 0.05 * HostContent::WalkCycle().FootLiftCm);

		DestroyScene(Scene, { Copy, Scene.Hero, Scene.Hero->GetSkeleton() });
	}

	TEST(QVBatchRetarget, LaterRunsTakeCountAndSaveOnlyWhatTheyMade)
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		const FRetargetScene Scene = MakeScene();
		ASSERT_NE(Scene.Retargeter, nullptr);
		UAnimBlueprint* Source = Scene.Mannequin.AnimBlueprint;
		ASSERT_NE(Source, nullptr);
		int32 Count = -1;
		FString Error;
		UAnimBlueprint* First = QVRetarget::RunBatchRetarget(Source, Scene.Mannequin.Mesh, Scene.Hero, Scene.Retargeter, TEXT("/Game/Hero"), TEXT("Hero"), Count, Error);
		ASSERT_NE(First, nullptr) << ToStdString(Error);

		// Unsaved work of the user: one asset in the folder, one in a folder whose name only starts like it.
		TArray<UObject*> UserAssets;
		for (const TCHAR* Path : { TEXT("/Game/Hero/Notes"), TEXT("/Game/HeroExtra/Sketch") })
		{
			UAnimSequence* Sequence = NewObject<UAnimSequence>(CreatePackage(Path), FName(*FPackageName::GetShortName(FString(Path))), RF_Public | RF_Standalone);
			Sequence->MarkPackageDirty();
			UserAssets.Add(Sequence);
		}

		// The batch makes nothing: the older copy is not taken for this run's.
		{
			UE::IKRigEditor::Host::FIKRigEditorSeams Seams;
			Seams.bBatchMakesNothing = true;
			UE::IKRigEditor::Host::FScopedIKRigEditorSeams Scope(Seams);
			EXPECT_EQ(QVRetarget::RunBatchRetarget(Source, Scene.Mannequin.Mesh, Scene.Hero, Scene.Retargeter, TEXT("/Game/Hero"), TEXT("Hero"), Count, Error), nullptr);
			EXPECT_EQ(ToStdString(Error), "The retarget ran but no Animation Blueprint copy for the character's skeleton was found.");
			EXPECT_EQ(Count, 0);
		}
		// The sequences are copied but the Blueprint is not: no copy, and the sequences made for it are taken out again.
		{
			UE::IKRigEditor::Host::FIKRigEditorSeams Seams;
			Seams.bBatchSkipsBlueprints = true;
			UE::IKRigEditor::Host::FScopedIKRigEditorSeams Scope(Seams);
			EXPECT_EQ(QVRetarget::RunBatchRetarget(Source, Scene.Mannequin.Mesh, Scene.Hero, Scene.Retargeter, TEXT("/Game/Hero"), TEXT("Hero"), Count, Error), nullptr);
			EXPECT_EQ(ToStdString(Error), "The retarget ran but no Animation Blueprint copy for the character's skeleton was found.");
			EXPECT_EQ(Count, 0);
			TArray<UPackage*> Dirty;
			FEditorFileUtils::GetDirtyContentPackages(Dirty);
			for (UPackage* Package : Dirty)
			{
				EXPECT_FALSE(Package->GetName().StartsWith(TEXT("/Game/Hero/MM_"))) << ToStdString(Package->GetName());
			}
		}
		Error.Empty();
		EXPECT_EQ(QVRetarget::RunBatchRetarget(Source, nullptr, Scene.Hero, Scene.Retargeter, TEXT("/Game/Hero"), TEXT("Hero"), Count, Error), nullptr);
		EXPECT_EQ(ToStdString(Error), "Retarget: something to retarget with is missing.");

		// A second import into the same folder: its own copy (a unique name), its own three sequences.
		Error.Empty();
		UAnimBlueprint* Second = QVRetarget::RunBatchRetarget(Source, Scene.Mannequin.Mesh, Scene.Hero, Scene.Retargeter, TEXT("/Game/Hero/"), TEXT("Hero"), Count, Error);
		ASSERT_NE(Second, nullptr) << ToStdString(Error);
		EXPECT_NE(Second, First);
		EXPECT_TRUE(Second->GetName().StartsWith(TEXT("ABP_Manny_Hero")));
		EXPECT_EQ(Count, 3);
		for (UAnimSequence* Sequence : UIKRetargetBatchOperation::HostGatherReferencedSequences(Second))
		{
			EXPECT_FALSE(UIKRetargetBatchOperation::HostGatherReferencedSequences(First).Contains(Sequence));
		}
		for (UObject* Asset : UserAssets)
		{
			EXPECT_TRUE(Asset->GetPackage()->IsDirty()) << ToStdString(Asset->GetName());
			EXPECT_FALSE(FPackageName::DoesPackageExist(Asset->GetPackage()->GetName())) << "never saved: " << ToStdString(Asset->GetName());
		}

		// A folder that cannot be written: the copy is made, the unsaved packages are named, and a warning says so.
		const std::string HeroFolder = ToStdString(Project.GetContentDir() / TEXT("Hero"));
		ASSERT_EQ(chmod(HeroFolder.c_str(), 0555), 0);
		FScopedLogCapture Log;
		TArray<FString> NotSaved;
		UAnimBlueprint* Third = QVRetarget::RunBatchRetarget(Source, Scene.Mannequin.Mesh, Scene.Hero, Scene.Retargeter, TEXT("/Game/Hero"), TEXT("Hero"), Count, Error, &NotSaved);
		chmod(HeroFolder.c_str(), 0755);
		ASSERT_NE(Third, nullptr);
		EXPECT_EQ(Count, 3);
		EXPECT_EQ(NotSaved.Num(), 4);
		EXPECT_TRUE(NotSaved.Contains(Third->GetName()));
		EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Warning, *(TEXT("[Quivara] could not save ") + Third->GetName())), 1);
		EXPECT_FALSE(FPackageName::DoesPackageExist(Third->GetPackage()->GetName()));

		TArray<UObject*> Made = { First, Second, Third, Scene.Hero, Scene.Hero->GetSkeleton() };
		Made.Append(UserAssets);
		DestroyScene(Scene, Made);
	}
}
