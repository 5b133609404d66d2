// IK Rigs and the IK Retargeter of the editor module: which table chains a mesh gets, the errors
// of each step (with nothing half-made left behind), and the retargeter's mapping, settings,
// summary line and saved packages.
#include "Import/QVRetarget.h"

#include "Engine/SkeletalMesh.h"
#include "FileHelpers.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/IKRigEditorSeams.h"
#include "HostOnly/StringConversion.h"
#include "IAssetTools.h"
#include "Misc/PackageName.h"
#include "RetargetEditor/IKRetargeterController.h"
#include "Retargeter/IKRetargeter.h"
#include "Rig/IKRigDefinition.h"
#include "RetargetTestAssets.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedTestProject.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	using UE::HostOnly::ToStdString;
	using UE::IKRigEditor::Host::FIKRigEditorSeams;
	using UE::IKRigEditor::Host::FScopedIKRigEditorSeams;

	// Each test uses folders of its own: objects of earlier tests stay in memory and keep their names.
	USkeletalMesh* Mannequin(const TCHAR* Folder, const TCHAR* Name)
	{
		// With neither callback given, no bone is left out and none is renamed.
		return RetargetTest::MakeMannequinVariant(Folder, Name, nullptr, nullptr);
	}

	USkeletalMesh* FingerlessMannequin(const TCHAR* Folder, const TCHAR* Name)
	{
		// The first callback returns true for the bones to keep, hence the negation.
		return RetargetTest::MakeMannequinVariant(Folder, Name, [](const FString& Bone) { return !RetargetTest::IsFingerBone(Bone); }, nullptr);
	}

	/** Dirty packages under the folder: what a later Save All would store. */
	TArray<FString> DirtyPackagesUnder(const FString& Folder)
	{
		TArray<UPackage*> Dirty;
		FEditorFileUtils::GetDirtyContentPackages(Dirty);
		TArray<FString> Names;
		for (UPackage* Package : Dirty)
		{
			// The added slash keeps out folders whose names merely start alike: /Game/Out matches
			// /Game/Out/IK_Hero but not /Game/Outer/IK_Hero.
			if (Package->GetName().StartsWith(Folder + TEXT("/")))
			{
				Names.Add(Package->GetName());
			}
		}
		return Names;
	}

	// Builds one rig per mesh variant and compares its chains with the table the module builds
	// from. Chains may be missing only where the mesh lacks the bones, and a missing pelvis is an
	// error.
	TEST(QVRetargetRig, TableChainsWhoseBonesTheMeshHas)
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		struct FCase
		{
			const char* Label;
			USkeletalMesh* Mesh;
			int32 ExpectedChains;
			const TCHAR* ExpectedError;
		};
		// The whole Mannequin gets 20 chains; without finger bones 10 are left. The last variant
		// keeps every bone but renames pelvis to hips, so it is the name that fails. An empty
		// error text marks a case that must succeed.
		const TArray<FCase> Cases = {
			{ "whole Mannequin", Mannequin(TEXT("TableChars"), TEXT("Full")), 20, TEXT("") },
			{ "no fingers", FingerlessMannequin(TEXT("TableChars"), TEXT("Mitts")), 10, TEXT("") },
			{ "no pelvis", RetargetTest::MakeMannequinVariant(TEXT("TableChars"), TEXT("Hips"), nullptr,
							   [](const FString& Bone) { return Bone == TEXT("pelvis") ? FString(TEXT("hips")) : Bone; }),
				0, TEXT("Hips has no bone named pelvis: the character needs the Mannequin bone names.") },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Label);
			ASSERT_NE(Case.Mesh, nullptr);
			// Starts at -1, a count no rig can have, so the 0 expected on failure shows that the
			// call wrote it.
			int32 Chains = -1;
			FString Error;
			UIKRigDefinition* Rig = QVRetarget::CreateIKRigForMesh(IAssetTools::Get(), TEXT("/Game/Rigs"), TEXT("IK_") + Case.Mesh->GetName(), Case.Mesh, Chains, Error);
			EXPECT_EQ(Chains, Case.ExpectedChains);
			EXPECT_EQ(ToStdString(Error), ToStdString(Case.ExpectedError));
			// A first character of 0 means the text is empty, so this branch takes the cases that
			// must fail.
			if (Case.ExpectedError[0] != 0)
			{
				EXPECT_EQ(Rig, nullptr);
				EXPECT_TRUE(DirtyPackagesUnder(TEXT("/Game/Rigs/IK_") + Case.Mesh->GetName()).IsEmpty()) << "a failed rig is discarded";
				continue;
			}
			ASSERT_NE(Rig, nullptr);
			EXPECT_EQ(Rig->GetRetargetRoot(), FName(TEXT("pelvis")));
			ASSERT_EQ(Rig->GetRetargetChains().Num(), Case.ExpectedChains);
			// Chains come in table order, each with its table bones.
			int32 Next = 0;
			// Walks the table rather than the rig, so that missing chains are noticed too: each
			// one must start at a finger bone.
			for (const FQVRetargetChain& Row : QVRetarget::RetargetChainTable)
			{
				const FBoneChain* Chain = Rig->GetRetargetChainByName(Row.ChainName);
				if (Chain == nullptr)
				{
					EXPECT_TRUE(RetargetTest::IsFingerBone(Row.StartBone)) << ToStdString(Row.ChainName);
					continue;
				}
				// Next moves on only for chains the rig has. If the second of three rows is
				// missing, the third row is compared with chain 1, which checks the order without
				// gaps.
				EXPECT_EQ(Rig->GetRetargetChains()[Next++].ChainName, FName(Row.ChainName));
				EXPECT_EQ(Chain->StartBone.BoneName, FName(Row.StartBone));
				EXPECT_EQ(Chain->EndBone.BoneName, FName(Row.EndBone));
			}
			EXPECT_EQ(Rig->GetPreviewMesh(), Case.Mesh);
		}
	}

	// Each case makes one step of the retargeter's creation fail and expects that step's own text,
	// a null result and no unsaved package in the output folder.
	TEST(QVRetargetRig, EachFailingStepGivesItsTextAndLeavesNothingHalfMade)
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		USkeletalMesh* Source = Mannequin(TEXT("FailChars"), TEXT("Source"));
		USkeletalMesh* Target = FingerlessMannequin(TEXT("FailChars"), TEXT("Target"));
		struct FCase
		{
			const char* Label;
			FIKRigEditorSeams Seams;
			bool bNullSource;
			const TCHAR* ExpectedError;
		};
		// Builds the failure switches in the order rig factory, mesh, retargeter factory,
		// controller; each case below sets at most one.
		auto Seams = [](bool bRig, bool bMesh, bool bRetargeter, bool bController)
		{
			FIKRigEditorSeams Result;
			Result.bRigFactoryFails = bRig;
			Result.bRigRefusesMesh = bMesh;
			Result.bRetargetFactoryFails = bRetargeter;
			Result.bNoRetargeterController = bController;
			return Result;
		};
		// The source mesh is passed as null only in the first case, which needs no switch. Both
		// rig failures name IK_Source_for_Hero, the rig for the source mesh, so a refused target
		// mesh has to be tried separately below.
		const TArray<FCase> Cases = {
			{ "no source mesh", Seams(false, false, false, false), true, TEXT("Retarget: a mesh is missing.") },
			{ "rig not made", Seams(true, false, false, false), false, TEXT("Could not create the IK Rig IK_Source_for_Hero.") },
			{ "mesh refused", Seams(false, true, false, false), false, TEXT("The IK Rig IK_Source_for_Hero did not accept the mesh Source.") },
			{ "retargeter not made", Seams(false, false, true, false), false, TEXT("Could not create the IK Retargeter.") },
			{ "no controller", Seams(false, false, false, true), false, TEXT("The IK Retargeter has no controller.") },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Label);
			// Lives for one pass of the loop, so the failure set for one case does not reach the
			// next.
			FScopedIKRigEditorSeams Scope(Case.Seams);
			FString Error;
			EXPECT_EQ(QVRetarget::CreateIKRetargeter(Case.bNullSource ? nullptr : Source, Target, TEXT("/Game/Out"), TEXT("Hero"), Error), nullptr);
			EXPECT_EQ(ToStdString(Error), ToStdString(Case.ExpectedError));
			// All cases write to the same folder, so something left by an earlier case would show
			// up here as well.
			EXPECT_TRUE(DirtyPackagesUnder(TEXT("/Game/Out")).IsEmpty()) << "rigs and retargeter of a failed run are discarded";
			// A package already saved would no longer be dirty, so the disk is checked too.
			EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Out/IK_Hero")));
		}
		// A rig whose mesh is refused names the mesh it refused.
		{
			// Calls the rig step directly with the target mesh, to show that the text takes its
			// names from the arguments and is not tied to the source. The count must go from -1 to
			// 0 here as well.
			FScopedIKRigEditorSeams Scope(Seams(false, true, false, false));
			int32 Chains = -1;
			FString Error;
			EXPECT_EQ(QVRetarget::CreateIKRigForMesh(IAssetTools::Get(), TEXT("/Game/Out"), TEXT("IK_Target"), Target, Chains, Error), nullptr);
			EXPECT_EQ(ToStdString(Error), "The IK Rig IK_Target did not accept the mesh Target.");
			EXPECT_EQ(Chains, 0);
		}
	}

	// Retargets from a mesh with fingers to one without, so the two rigs have different chain
	// counts, then repeats the call to see that the first result is left alone.
	TEST(QVRetargetRig, RetargeterMapsEveryTableChainOneToOneAndIsSaved)
	{
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		USkeletalMesh* Source = Mannequin(TEXT("MadeChars"), TEXT("Source"));
		USkeletalMesh* Target = FingerlessMannequin(TEXT("MadeChars"), TEXT("Target"));
		// Must exist before the retargeter is made, because the summary line is logged during that
		// call.
		FScopedLogCapture Log;
		FString Error;
		UIKRetargeter* Retargeter = QVRetarget::CreateIKRetargeter(Source, Target, TEXT("/Game/Made"), TEXT("Hero"), Error);
		ASSERT_NE(Retargeter, nullptr) << ToStdString(Error);
		EXPECT_TRUE(Error.IsEmpty());
		EXPECT_EQ(Retargeter->GetName(), TEXT("RTG_Source_to_Hero"));
		// The line must appear exactly once. No pose bones are aligned because both meshes come
		// from the same Mannequin pose and differ only in the fingers.
		EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("[Quivara] retargeter RTG_Source_to_Hero: 20 source chains, 10 target chains, 0 pose bones aligned")), 1);

		UIKRetargeterController* Controller = UIKRetargeterController::GetController(Retargeter);
		ASSERT_NE(Controller, nullptr);
		// There is one entry per target chain: 10, although the source has 20. The source's finger
		// chains have no counterpart and so no entry.
		ASSERT_EQ(Retargeter->GetAllChainSettings().Num(), 10);
		for (const FRetargetChainMap& Map : Retargeter->GetAllChainSettings())
		{
			// Chains are paired by equal names, so a pairing by position or by similar names would
			// fail here.
			EXPECT_EQ(Map.SourceChain, Map.TargetChain);
			EXPECT_EQ(Map.Settings.FK.RotationMode, ERetargetRotationMode::OneToOne) << ToStdString(Map.TargetChain);
			EXPECT_TRUE(Map.Settings.FK.EnableFK);
			// With rotations copied one to one and no translation, the target keeps its own bone
			// lengths.
			EXPECT_EQ(Map.Settings.FK.TranslationMode, ERetargetTranslationMode::None);
		}
		// Both rigs must be on disk along with the retargeter, since it refers to them.
		for (const TCHAR* Package : { TEXT("/Game/Made/IK_Source_for_Hero"), TEXT("/Game/Made/IK_Hero"), TEXT("/Game/Made/RTG_Source_to_Hero") })
		{
			EXPECT_TRUE(FPackageName::DoesPackageExist(Package)) << ToStdString(Package);
		}

		// A second import into the same folder makes new, uniquely named assets beside the first.
		UIKRetargeter* Second = QVRetarget::CreateIKRetargeter(Source, Target, TEXT("/Game/Made"), TEXT("Hero"), Error);
		ASSERT_NE(Second, nullptr);
		// The first retargeter must be neither returned again nor overwritten.
		EXPECT_NE(Second, Retargeter);
		EXPECT_TRUE(Second->GetName().StartsWith(TEXT("RTG_Source_to_Hero")));
		EXPECT_NE(Second->GetName(), Retargeter->GetName());
		// The second retargeter needs a target rig of its own; sharing the first one would let a
		// change to one import alter the other.
		EXPECT_NE(Second->GetIKRig(ERetargetSourceOrTarget::Target), Retargeter->GetIKRig(ERetargetSourceOrTarget::Target));
		// The plain name stays with the first rig, so it is the later one that gets the altered
		// name.
		EXPECT_EQ(Retargeter->GetIKRig(ERetargetSourceOrTarget::Target)->GetName(), TEXT("IK_Hero"));
		EXPECT_NE(Second->GetIKRig(ERetargetSourceOrTarget::Target)->GetName(), TEXT("IK_Hero"));
	}
}
