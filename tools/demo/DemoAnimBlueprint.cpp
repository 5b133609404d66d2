#include "DemoAnimBlueprint.h"

#include "AnimGraphNode_QuivaraPhysics.h"
#include "Animation/AnimBlueprint.h"
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "EdGraph/EdGraph.h"
#include "Engine/SkeletalMesh.h"
#include "FileHelpers.h"
#include "HAL/FileManager.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/ComponentMotionScript.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/HostPoseSources.h"
#include "HostViewport/HostViewportFrame.h"
#include "Import/QVAnimBPBuilder.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

namespace
{
	const TCHAR* const Folder = TEXT("/Game/Quivara/Hero");
	const TCHAR* const AssetName = TEXT("ABP_Hero_Physics");
	constexpr double FrameRate = 60.0;
	// Focus of the cameras above the component, cm.
	constexpr double FocusHeightCm = 100.0;

	UAnimGraphNode_QuivaraPhysics* FindPhysicsNode(const UAnimBlueprint* Blueprint)
	{
		for (const UEdGraph* Graph : Blueprint->FunctionGraphs)
		{
			for (UEdGraphNode* Node : Graph->Nodes)
			{
				if (UAnimGraphNode_QuivaraPhysics* Physics = Cast<UAnimGraphNode_QuivaraPhysics>(Node))
				{
					return Physics;
				}
			}
		}
		return nullptr;
	}

	/** Every value of every transform equal (no tolerance). */
	bool SamePoses(const TArray<FTransform>& A, const TArray<FTransform>& B)
	{
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			const FQuat RA = A[Index].GetRotation();
			const FQuat RB = B[Index].GetRotation();
			if (A[Index].GetTranslation() != B[Index].GetTranslation() || A[Index].GetScale3D() != B[Index].GetScale3D() || RA.X != RB.X
				|| RA.Y != RB.Y || RA.Z != RB.Z || RA.W != RB.W)
			{
				return false;
			}
		}
		return true;
	}

	/** The Hero on the run cycle; the physics node after it when given, else the mesh's post-process Animation Blueprint. */
	USkeletalMeshComponent* MakeHero(USkeletalMesh* Mesh, const FAnimNode_QuivaraPhysics* DirectNode)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->bDisablePostProcessBlueprint = DirectNode != nullptr;
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		UHostAnimInstance* Instance = Cast<UHostAnimInstance>(Component->GetAnimInstance());
		Instance->SetPoseSource<FHostRunCyclePoseSource>();
		if (DirectNode)
		{
			Instance->AddComponentSpaceNode<FAnimNode_QuivaraPhysics>(*DirectNode);
		}
		return Component;
	}
}

bool DemoAnimBlueprint::Run(const FString& SamplesDir, const FString& OutDir, int32 ImageEveryFrames, FString& OutSummaryLine, FString& OutError)
{
	UE::Editor::Host::FHostEditor Editor;
	USkeletalMesh* Mesh = HostFbx::ImportSkeletalMesh(FPaths::Combine(SamplesDir, TEXT("Hero/Hero.fbx")), OutError);
	if (Mesh == nullptr)
	{
		return false;
	}
	const FString Preset = FPaths::ConvertRelativePathToFull(FPaths::Combine(SamplesDir, TEXT("Hero/Hero_colliders.json")));
	const FString PackageName = FString(Folder) / AssetName;
	const FString ObjectPath = PackageName + TEXT(".") + AssetName;
	// The demo's project is its output folder: an earlier run's Blueprint makes way for this one.
	FString OldFile;
	if (FPackageName::DoesPackageExist(PackageName, &OldFile))
	{
		IFileManager::Get().Delete(*OldFile);
	}

	UAnimBlueprint* Built = QVAnimBPBuilder::CreatePhysicsAnimBlueprint(Mesh->GetSkeleton(), Folder, AssetName, Preset);
	if (Built == nullptr)
	{
		OutError = TEXT("the editor module could not build the Hero's physics Animation Blueprint");
		return false;
	}
	const int32 BuiltNodes = Built->FunctionGraphs.Num() > 0 ? Built->FunctionGraphs[0]->Nodes.Num() : 0;
	if (FEditorFileUtils::PromptForCheckoutAndSave({Built->GetOutermost()}, false, false) != FEditorFileUtils::PR_Success)
	{
		OutError = TEXT("the Hero's physics Animation Blueprint could not be saved");
		return false;
	}
	FString SavedFile;
	FPackageName::DoesPackageExist(PackageName, &SavedFile);

	// Out of memory, then back from disk: the graph is read and compiled again.
	UE::CoreUObject::Host::DestroyObject(Built->GetOutermost());
	UAnimBlueprint* Loaded = LoadObject<UAnimBlueprint>(nullptr, *ObjectPath);
	UAnimGraphNode_QuivaraPhysics* GraphNode = Loaded ? FindPhysicsNode(Loaded) : nullptr;
	if (GraphNode == nullptr || Loaded->GeneratedClass.Get() == nullptr)
	{
		OutError = FString::Printf(TEXT("%s did not load back with its graph and class"), *ObjectPath);
		return false;
	}

	Mesh->SetPostProcessAnimBlueprint(Loaded->GeneratedClass.Get());
	USkeletalMeshComponent* PostProcessed = MakeHero(Mesh, nullptr);
	USkeletalMeshComponent* Direct = MakeHero(Mesh, &GraphNode->Node);
	FHostComponentMotion Motion;
	Motion.Stand(0.5).Run(1.5, 400.0).Stand(1.0);
	FHostAnimationRunner Runner;
	Runner.SetUseWorkers(false);
	Runner.AddComponent(PostProcessed, Motion);
	Runner.AddComponent(Direct, Motion);

	const int32 Frames = (int32)FMath::RoundToDouble(3.0 * FrameRate);
	// A few frames of this stage: three times sparser than the main run's.
	const int32 Every = FMath::Max(ImageEveryFrames, 1) * 3;
	int32 Images = 0;
	bool bSame = true;
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		Runner.Tick(float(1.0 / FrameRate));
		bSame = bSame && SamePoses(PostProcessed->GetComponentSpaceTransforms(), Direct->GetComponentSpaceTransforms());
		if (Frame % Every == 0 || Frame == Frames - 1)
		{
			FHostViewportFrame View;
			const FVector Location = PostProcessed->GetComponentLocation();
			const FVector Focus = Location + FVector(0.0, 0.0, FocusHeightCm);
			View.AddGroundGrid(Location, 300.0, 50.0, 0.0);
			View.AddSkeleton(*PostProcessed);
			View.AddCaptionLine(FString::Printf(TEXT("Hero  t = %5.2f s  frame %d  post-process %s (loaded from disk)"), Runner.GetTime(), Frame, AssetName));
			const TArray<FHostViewportCamera> Cameras = {FHostViewportCamera::Front(Focus, 0.0), FHostViewportCamera::Side(Focus, 0.0)};
			if (!View.WritePng(FPaths::Combine(OutDir, FString::Printf(TEXT("anim_blueprint/frame_%04d.png"), Frame)), Cameras, 560, 520, &OutError))
			{
				Mesh->SetPostProcessAnimBlueprint(nullptr);
				return false;
			}
			++Images;
		}
	}
	Mesh->SetPostProcessAnimBlueprint(nullptr);

	FString RelativeFile = SavedFile;
	FPaths::MakePathRelativeTo(RelativeFile, *(OutDir + TEXT("/")));
	OutSummaryLine = FString::Printf(TEXT("Animation Blueprint: %s built by the editor module (%d graph nodes, %d capsules from %s), saved to %s, loaded back "
										  "and played %d frames as the Hero's post-process Animation Blueprint (%d images in anim_blueprint/): poses %s the "
										  "physics node driven directly"),
		AssetName, BuiltNodes, GraphNode->Node.Capsules.Num(), *FPaths::GetCleanFilename(Preset), *RelativeFile, Frames, Images,
		bSame ? TEXT("match, bit for bit,") : TEXT("DIFFER from"));
	return true;
}
