/*
 * Builds the Mannequin's assets in memory, each in its own package under a content root: a mesh, a
 * skeleton, three locomotion sequences and, when an editor is running, an animation blueprint that
 * plays the walk. CreateMannequinContent works in dependency order: the skeleton takes its bones
 * from the mesh, the sequences are posed from the mesh's reference skeleton, and the blueprint
 * refers to the finished assets. The asset registry hears of everything but the blueprint in one
 * pass over GetAssets; the blueprint is announced where it is made.
 */
#include "HostContent/MannequinContent.h"

#include "AnimGraphNode_Root.h"
#include "AnimGraphNode_SequencePlayer.h"
#include "AnimationGraphSchema.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimSequence.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "EdGraph/EdGraph.h"
#include "Editor.h"
#include "EdGraph/EdGraphPin.h"
#include "Factories/AnimBlueprintFactory.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Templates/Casts.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "HostContent/MannequinRig.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace HostContent
{
	namespace
	{
		/** A new package for one asset; the asset takes the package's short name. */
		UPackage* MakeAssetPackage(const FString& ContentRoot, const TCHAR* RelativePath, FName& OutAssetName)
		{
			// Joined without a separator, so one of the two parts must bring the slash.
			// "/Game/Walk" has its last slash at 5, and chopping 6 characters leaves "Walk"; with
			// no slash at all, Slash is -1 and the whole name is kept.
			const FString PackageName = ContentRoot + RelativePath;
			int32 Slash = INDEX_NONE;
			PackageName.FindLastChar(TEXT('/'), Slash);
			OutAssetName = FName(*PackageName.RightChop(Slash + 1));
			UPackage* Package = CreatePackage(*PackageName);
			Package->MarkPackageDirty();
			return Package;
		}

		/** A sequence player node of Graph playing Sequence, placed left of the output. */
		UAnimGraphNode_SequencePlayer* AddSequencePlayer(UEdGraph& Graph, UAnimSequence* Sequence, int32 Row)
		{
			UAnimGraphNode_SequencePlayer* Player = NewObject<UAnimGraphNode_SequencePlayer>(&Graph, NAME_None, RF_Transactional);
			Player->Node.SetSequence(Sequence);
			Player->CreateNewGuid();
			Player->NodePosX = -320;
			Player->NodePosY = 160 * Row;
			Graph.AddNode(Player, false, false);
			// The pins exist only from here on, so FindPin on the player works only after this
			// call.
			Player->AllocateDefaultPins();
			return Player;
		}

		// Returns null when the graph has no root node or the pose pin cannot be connected;
		// nothing is compiled or announced then.
		UAnimBlueprint* CreateAnimBlueprint(const FMannequinContent& Content, const FString& ContentRoot)
		{
			UAnimBlueprintFactory* Factory = NewObject<UAnimBlueprintFactory>(GetTransientPackage());
			Factory->TargetSkeleton = Content.Skeleton;
			Factory->PreviewSkeletalMesh = Content.Mesh;
			UPackage* Package = CreatePackage(*(ContentRoot + MannequinPaths::AnimBlueprintFolder + TEXT("/") + MannequinPaths::AnimBlueprintName));
			UAnimBlueprint* Blueprint = Cast<UAnimBlueprint>(Factory->FactoryCreateNew(UAnimBlueprint::StaticClass(), Package, MannequinPaths::AnimBlueprintName,
				RF_Public | RF_Standalone | RF_Transactional, nullptr, nullptr));
			UEdGraph* AnimGraph = nullptr;
			// The empty array stands in for a missing blueprint, as it does below for a missing
			// graph, so both failures end at the one Root check.
			for (UEdGraph* Graph : Blueprint ? Blueprint->FunctionGraphs : TArray<TObjectPtr<UEdGraph>>())
			{
				AnimGraph = (Graph && Graph->GetName() == TEXT("AnimGraph")) ? Graph : AnimGraph;
			}
			UAnimGraphNode_Root* Root = nullptr;
			for (UEdGraphNode* Node : AnimGraph ? AnimGraph->Nodes : TArray<TObjectPtr<UEdGraphNode>>())
			{
				Root = Root ? Root : Cast<UAnimGraphNode_Root>(Node);
			}
			if (Root == nullptr)
			{
				return nullptr;
			}
			// Only the walk is wired to the output; idle and run are placed in the graph
			// unconnected.
			UAnimGraphNode_SequencePlayer* Walk = AddSequencePlayer(*AnimGraph, Content.Walk, 0);
			AddSequencePlayer(*AnimGraph, Content.Idle, 1);
			AddSequencePlayer(*AnimGraph, Content.Run, 2);
			UEdGraphPin* Pose = Walk->FindPin(UAnimationGraphSchema::PN_Pose, EGPD_Output);
			UEdGraphPin* Result = Root->FindPin(TEXT("Result"), EGPD_Input);
			if (Pose == nullptr || Result == nullptr || !AnimGraph->GetSchema()->TryCreateConnection(Pose, Result))
			{
				return nullptr;
			}
			// Compiled after the connection is made, so that the generated class includes it.
			FKismetEditorUtilities::CompileBlueprint(Blueprint);
			Blueprint->MarkPackageDirty();
			FAssetRegistryModule::AssetCreated(Blueprint);
			return Blueprint;
		}
	}

	// Leaves out null members, such as the blueprint when none was created.
	TArray<UObject*> FMannequinContent::GetAssets() const
	{
		TArray<UObject*> Assets;
		for (UObject* Asset : { (UObject*)Skeleton, (UObject*)Mesh, (UObject*)Idle, (UObject*)Walk, (UObject*)Run, (UObject*)AnimBlueprint })
		{
			if (Asset)
			{
				Assets.Add(Asset);
			}
		}
		return Assets;
	}

	FMannequinContent CreateMannequinContent(const FString& ContentRoot)
	{
		FMannequinContent Content;
		FName Name;

		UPackage* MeshPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Mesh, Name);
		Content.Mesh = NewObject<USkeletalMesh>(MeshPackage, Name, RF_Public | RF_Standalone);
		BuildMannequinReferenceSkeleton(Content.Mesh->GetRefSkeleton());
		// Roughly the body: shoulders to hands across, heels to toes along, ground to crown.
		const double S = MannequinScale;
		Content.Mesh->SetImportedBounds(FBoxSphereBounds(FBox(FVector(-15.0, -45.0, 0.0) * S, FVector(20.0, 45.0, 180.0) * S)));

		UPackage* SkeletonPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Skeleton, Name);
		Content.Skeleton = NewObject<USkeleton>(SkeletonPackage, Name, RF_Public | RF_Standalone);
		// Needs the mesh's reference skeleton already filled, since the bone tree is merged from
		// it.
		Content.Skeleton->MergeAllBonesToBoneTree(Content.Mesh);
		Content.Mesh->SetSkeleton(Content.Skeleton);

		const FReferenceSkeleton& RefSkeleton = Content.Mesh->GetRefSkeleton();
		UPackage* IdlePackage = MakeAssetPackage(ContentRoot, MannequinPaths::Idle, Name);
		Content.Idle = MakeLocomotionSequence(Content.Skeleton, RefSkeleton, IdleCycle(), IdlePackage, Name);
		UPackage* WalkPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Walk, Name);
		Content.Walk = MakeLocomotionSequence(Content.Skeleton, RefSkeleton, WalkCycle(), WalkPackage, Name);
		UPackage* RunPackage = MakeAssetPackage(ContentRoot, MannequinPaths::Run, Name);
		Content.Run = MakeLocomotionSequence(Content.Skeleton, RefSkeleton, RunCycle(), RunPackage, Name);
		// Runs before the blueprint is created, so that one is not announced twice.
		for (UObject* Asset : Content.GetAssets())
		{
			FAssetRegistryModule::AssetCreated(Asset);
		}
		// Without an editor, or when an object is already found at this path, no blueprint is made
		// and the AnimBlueprint member is left unset.
		if (GEditor != nullptr && FindObject<UObject>(nullptr, *(ContentRoot + MannequinPaths::AnimBlueprintFolder + TEXT("/") + MannequinPaths::AnimBlueprintName)) == nullptr)
		{
			Content.AnimBlueprint = CreateAnimBlueprint(Content, ContentRoot);
		}
		return Content;
	}
}
