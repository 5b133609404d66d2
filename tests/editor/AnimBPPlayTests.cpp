// Physics Animation Blueprints built by the editor module, played in the host: as the mesh's
// post-process Animation Blueprint they move the Hero exactly as the physics node driven directly,
// and after a save they play the same in a fresh process.
#include "EditorTestSupport.h"

#include "AnimGraphNode_ComponentToLocalSpace.h"
#include "AnimGraphNode_LinkedInputPose.h"
#include "AnimGraphNode_LocalToComponentSpace.h"
#include "AnimGraphNode_QuivaraPhysics.h"
#include "AnimGraphNode_Root.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimBlueprintGeneratedClass.h"
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "FileHelpers.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"
#include "Import/QVAnimBPBuilder.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "HAL/FileManager.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace EditorTest;

namespace
{
	// Must agree with the folder and name given to the builder in both tests, and with the .uasset
	// path in the child test, where /Game stands for the project's Content folder.
	const TCHAR* const PackageName = TEXT("/Game/Characters/Hero/ABP_Hero_Physics");
	const TCHAR* const ObjectPath = TEXT("/Game/Characters/Hero/ABP_Hero_Physics.ABP_Hero_Physics");
	// Parent and child run the same executable and so the same number of frames, which the
	// comparison of their pose texts relies on.
	constexpr int32 Frames = 120;

	/** The Hero running the host's run cycle; the physics node after it only when given. */
	USkeletalMeshComponent* MakeHero(bool bPostProcess, const FAnimNode_QuivaraPhysics* DirectNode)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		// Set before the mesh is assigned, because assigning it can initialise animation and with
		// it the post-process instance.
		Component->bDisablePostProcessBlueprint = !bPostProcess;
		Component->SetSkeletalMesh(HeroMesh());
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		// The cast is used unchecked: it relies on SetAnimInstanceClass having created an instance
		// of exactly this class.
		UHostAnimInstance* Instance = Cast<UHostAnimInstance>(Component->GetAnimInstance());
		Instance->SetPoseSource<FHostRunCyclePoseSource>();
		if (DirectNode)
		{
			// Runs the node in component space within the main instance, with no Blueprint
			// involved. This is the reference the post-process run is measured against.
			Instance->AddComponentSpaceNode<FAnimNode_QuivaraPhysics>(*DirectNode);
		}
		return Component;
	}

	/** Plays the Hero with the class as the mesh's post-process Animation Blueprint. */
	TArray<FTransform> PlayAsPostProcess(UClass* PostProcessClass)
	{
		// Has to come before MakeHero, since the component takes the post-process class from its
		// mesh when it sets up animation.
		HeroMesh()->SetPostProcessAnimBlueprint(PostProcessClass);
		USkeletalMeshComponent* Component = MakeHero(true, nullptr);
		// EXPECT and not ASSERT: a gtest ASSERT cannot be used in a function that returns a value,
		// and the shared mesh must still be cleared below.
		EXPECT_NE(Component->GetPostProcessInstance(), nullptr);
		TArray<FTransform> Poses = RunAndRecord(Component, Frames);
		// The mesh is shared by every test of the process.
		HeroMesh()->SetPostProcessAnimBlueprint(nullptr);
		return Poses;
	}

	// Null for no physics node and for more than one, so the callers' ASSERT_NE covers both.
	UAnimGraphNode_QuivaraPhysics* PhysicsNodeOf(const UAnimBlueprint* Blueprint)
	{
		const TArray<UAnimGraphNode_QuivaraPhysics*> Nodes = NodesOf<UAnimGraphNode_QuivaraPhysics>(FindAnimGraph(Blueprint));
		return Nodes.Num() == 1 ? Nodes[0] : nullptr;
	}

	// Path of the running test binary, read from Linux's /proc link, so the child process is the
	// same build. Empty when the link cannot be read.
	FString ExecutablePath()
	{
		char Buffer[4096] = {};
		// readlink writes no terminating zero. The buffer starts zeroed and one byte is held back,
		// so up to 4095 bytes of path always end in a zero.
		const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		return Length > 0 ? FString(UTF8_TO_TCHAR(Buffer)) : FString();
	}
}

TEST(AnimBPPlay, PostProcessBlueprintMovesTheHeroAsTheNodeDrivenDirectly)
{
	FEditorEnvironment Environment;
	UAnimBlueprint* Blueprint = QVAnimBPBuilder::CreatePhysicsAnimBlueprint(HeroSkeleton(), TEXT("/Game/Characters/Hero"), TEXT("ABP_Hero_Physics"),
		HeroPresetPath());
	ASSERT_NE(Blueprint, nullptr);
	UAnimGraphNode_QuivaraPhysics* GraphNode = PhysicsNodeOf(Blueprint);
	ASSERT_NE(GraphNode, nullptr);
	ASSERT_GT(GraphNode->Node.Capsules.Num(), 0);

	// Takes its settings from the graph node itself, so both runs use the same capsules and
	// values. Post-processing is off here and in the body run, so the given node is the only
	// possible source of physics.
	const TArray<FTransform> Direct = RunAndRecord(MakeHero(false, &GraphNode->Node), Frames);
	const TArray<FTransform> Body = RunAndRecord(MakeHero(false, nullptr), Frames);
	const TArray<FTransform> PostProcessed = PlayAsPostProcess(Blueprint->GeneratedClass.Get());

	ASSERT_EQ(PostProcessed.Num(), Direct.Num());
	// Compared as exact text with no tolerance. EXPECT_TRUE keeps a mismatch from printing 120
	// frames of poses twice.
	EXPECT_TRUE(ExactText(PostProcessed) == ExactText(Direct));
	// The physics did move the chains: the output is not the body animation alone.
	EXPECT_FALSE(ExactText(PostProcessed) == ExactText(Body));
}

TEST(AnimBPPlay, SavedBlueprintPlaysTheSameInAFreshProcess)
{
	FEditorEnvironment Environment;
	UAnimBlueprint* Blueprint = QVAnimBPBuilder::CreatePhysicsAnimBlueprint(HeroSkeleton(), TEXT("/Game/Characters/Hero"), TEXT("ABP_Hero_Physics"),
		HeroPresetPath());
	ASSERT_NE(Blueprint, nullptr);
	TArray<UPackage*> Packages = {Blueprint->GetOutermost()};
	// The two false arguments skip the dirty check and the save prompt, so the package is written
	// in any case and no dialog waits for an answer.
	ASSERT_EQ(FEditorFileUtils::PromptForCheckoutAndSave(Packages, false, false), FEditorFileUtils::PR_Success);
	FString SavedFile;
	// Also gives the file's place on disk, which the child needs because it works in a project of
	// its own.
	ASSERT_TRUE(FPackageName::DoesPackageExist(PackageName, &SavedFile));
	const FString Expected = ExactText(PlayAsPostProcess(Blueprint->GeneratedClass.Get()));

	const FString OutFile = Environment.Project.GetPath(TEXT("Saved/ChildPoses.txt"));
	// The shell sets two variables for the child alone. The filter selects just the disabled test,
	// which gtest would skip without the second flag, and all output goes to Child.log.
	const FString Command = FString::Printf(TEXT("QV_ANIMBP_PACKAGE_FILE='%s' QV_ANIMBP_OUT='%s' '%s' --gtest_filter=AnimBPPlay.DISABLED_PlaysTheSavedBlueprint "
												 "--gtest_also_run_disabled_tests > '%s' 2>&1"),
		*FPaths::ConvertRelativePathToFull(SavedFile), *OutFile, *ExecutablePath(), *Environment.Project.GetPath(TEXT("Saved/Child.log")));
	// A gtest binary exits non-zero when a check fails, so failures in the child surface here
	// together with its log. If the child ran nothing, loading the pose file below fails instead.
	ASSERT_EQ(std::system(TCHAR_TO_UTF8(*Command)), 0) << TCHAR_TO_UTF8(*Environment.Project.ReadFile(TEXT("Saved/Child.log")));
	FString ChildPoses;
	ASSERT_TRUE(FFileHelper::LoadFileToString(ChildPoses, *OutFile));
	EXPECT_TRUE(ChildPoses == Expected);
}

// Run by the test above in a process of its own: loads the saved package from disk, checks what
// came back, plays it and writes the poses.
TEST(AnimBPPlay, DISABLED_PlaysTheSavedBlueprint)
{
	const char* PackageFile = std::getenv("QV_ANIMBP_PACKAGE_FILE");
	const char* OutFile = std::getenv("QV_ANIMBP_OUT");
	// Both variables come from the parent test; run without them, the test stops here before
	// reading a null string.
	ASSERT_TRUE(PackageFile && OutFile);
	FEditorEnvironment Environment;
	// Copy takes the destination first and returns 0 on success. The package has to be in this
	// process's project before LoadObject looks for it.
	ASSERT_TRUE(IFileManager::Get().Copy(*Environment.Project.GetPath(TEXT("Content/Characters/Hero/ABP_Hero_Physics.uasset")), UTF8_TO_TCHAR(PackageFile)) == 0);
	// Proves that the object is not in memory yet, so the load below has to read the file.
	ASSERT_EQ(FindObject<UAnimBlueprint>(nullptr, ObjectPath), nullptr);

	UAnimBlueprint* Blueprint = LoadObject<UAnimBlueprint>(nullptr, ObjectPath);
	ASSERT_NE(Blueprint, nullptr);
	ASSERT_NE(Blueprint->GetAnimBlueprintGeneratedClass(), nullptr);
	// Root, two converters, physics node and linked input: the same five as before saving.
	EXPECT_EQ(Blueprint->GetAnimBlueprintGeneratedClass()->HostGetCompiledNodes().Num(), 5);

	// The graph came back whole: nodes, places, settings and links.
	UEdGraph* Graph = FindAnimGraph(Blueprint);
	ASSERT_NE(Graph, nullptr);
	EXPECT_EQ(Graph->Nodes.Num(), 5);
	UAnimGraphNode_QuivaraPhysics* Physics = PhysicsNodeOf(Blueprint);
	ASSERT_NE(Physics, nullptr);
	EXPECT_EQ(FIntPoint(Physics->NodePosX, Physics->NodePosY), FIntPoint(-300, 0));
	EXPECT_EQ(Physics->Node.Capsules.Num(), QVAnimBPBuilder::ReadCollidersFile(HeroPresetPath()).Num());
	// Follows the links outward from the physics node, first back to the input and then on to the
	// root. The neighbour is asserted before its own pins are read.
	UEdGraphNode* Into = LinkedNode(Physics->FindPin(TEXT("ComponentPose"), EGPD_Input));
	ASSERT_TRUE(Into && Into->IsA<UAnimGraphNode_LocalToComponentSpace>());
	EXPECT_TRUE(LinkedNode(Into->FindPin(TEXT("LocalPose"), EGPD_Input))->IsA<UAnimGraphNode_LinkedInputPose>());
	UEdGraphNode* Out = LinkedNode(Physics->FindPin(TEXT("Pose"), EGPD_Output));
	ASSERT_TRUE(Out && Out->IsA<UAnimGraphNode_ComponentToLocalSpace>());
	EXPECT_TRUE(LinkedNode(Out->FindPin(TEXT("Pose"), EGPD_Output))->IsA<UAnimGraphNode_Root>());

	// The same helper as in the parent, so the two texts differ only if the loaded Blueprint plays
	// differently.
	const FString Poses = ExactText(PlayAsPostProcess(Blueprint->GeneratedClass.Get()));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Poses, UTF8_TO_TCHAR(OutFile)));
}
