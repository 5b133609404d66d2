#include "Import/QVAnimBPBuilder.h"

#include "AnimGraphNode_LinkedInputPose.h"
#include "AnimGraphNode_MeshRefPose.h"
#include "AnimGraphNode_QuivaraGait.h"
#include "AnimGraphNode_QuivaraPhysics.h"
#include "AnimGraphNode_Root.h"
#include "AnimationGraphSchema.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimInstance.h"
#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "CoreGlobals.h"
#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"
#include "Factories/AnimBlueprintFactory.h"
#include "Kismet2/BlueprintEditorUtils.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY(LogQVAnimBP);

namespace
{
	// Where the builders place the input and plugin nodes, left of the output pose (graph units).
	constexpr int32 InputNodeX = -600;
	constexpr int32 PluginNodeX = -300;
	constexpr int32 NodeY = 0;

	const FName ComponentPosePin(TEXT("ComponentPose"));
	const FName PosePin(TEXT("Pose"));
	const FName ResultPin(TEXT("Result"));

	/** A Blueprint that cannot be finished is taken out, so no later save stores it half-made. */
	void DiscardBlueprint(UObject* Asset, UPackage* Package)
	{
		if (Asset)
		{
			FAssetRegistryModule::AssetDeleted(Asset);
			if (UBlueprint* Blueprint = Cast<UBlueprint>(Asset))
			{
				if (UClass* Generated = Blueprint->GeneratedClass.Get())
				{
					Generated->Rename(nullptr, GetTransientPackage());
					Generated->MarkAsGarbage();
				}
				Blueprint->GeneratedClass = nullptr;
			}
			Asset->ClearFlags(RF_Public | RF_Standalone);
			Asset->Rename(nullptr, GetTransientPackage());
			Asset->MarkAsGarbage();
		}
		if (Package)
		{
			Package->SetDirtyFlag(false);
		}
	}

	UEdGraph* FindAnimGraph(UBlueprint* Blueprint)
	{
		for (UEdGraph* Graph : Blueprint->FunctionGraphs)
		{
			if (Graph && Graph->Schema.Get() && Graph->Schema.Get()->IsChildOf(UAnimationGraphSchema::StaticClass()))
			{
				return Graph;
			}
		}
		return nullptr;
	}

	UAnimGraphNode_Root* FindRoot(UEdGraph* Graph)
	{
		for (UEdGraphNode* Node : Graph->Nodes)
		{
			if (UAnimGraphNode_Root* Root = Cast<UAnimGraphNode_Root>(Node))
			{
				return Root;
			}
		}
		return nullptr;
	}

	/** Adds a node made with the graph as its outer, as placing it by code does. */
	void PlaceNode(UEdGraph* Graph, UEdGraphNode* Node, int32 X, int32 Y)
	{
		Graph->AddNode(Node, true, false);
		Node->CreateNewGuid();
		Node->PostPlacedNewNode();
		Node->AllocateDefaultPins();
		Node->NodePosX = X;
		Node->NodePosY = Y;
	}

	UEdGraphPin* FirstOutputPin(const UEdGraphNode* Node)
	{
		for (UEdGraphPin* Pin : Node->Pins)
		{
			if (Pin->Direction == EGPD_Output)
			{
				return Pin;
			}
		}
		return nullptr;
	}

	void LogLinks(bool bGait, ELogVerbosity::Type Verbosity, bool bFirst, bool bSecond)
	{
		const int32 First = bFirst ? 1 : 0;
		const int32 Second = bSecond ? 1 : 0;
		if (Verbosity == ELogVerbosity::Error)
		{
			if (bGait)
			{
				UE_LOG(LogQVAnimBP, Error, TEXT("gait links: ref pose->gait %d, gait->result %d"), First, Second);
			}
			else
			{
				UE_LOG(LogQVAnimBP, Error, TEXT("post-process links: input->physics %d, physics->result %d"), First, Second);
			}
		}
		else if (bGait)
		{
			UE_LOG(LogQVAnimBP, Log, TEXT("gait links: ref pose->gait %d, gait->result %d"), First, Second);
		}
		else
		{
			UE_LOG(LogQVAnimBP, Log, TEXT("post-process links: input->physics %d, physics->result %d"), First, Second);
		}
	}

	void LogPinsMissing(bool bGait, bool bInput, bool bComp, bool bOut, bool bResult)
	{
		if (bGait)
		{
			UE_LOG(LogQVAnimBP, Error, TEXT("gait pins missing: ref %d comp %d out %d result %d"), bInput ? 1 : 0, bComp ? 1 : 0, bOut ? 1 : 0,
				bResult ? 1 : 0);
		}
		else
		{
			UE_LOG(LogQVAnimBP, Error, TEXT("post-process pins missing: input %d comp %d out %d result %d"), bInput ? 1 : 0, bComp ? 1 : 0,
				bOut ? 1 : 0, bResult ? 1 : 0);
		}
	}

	/** What differs between the two builders. */
	struct FVariant
	{
		bool bGait = false;
		TFunction<UEdGraphNode*(UEdGraph*)> MakeInputNode;
		TFunction<UEdGraphPin*(UEdGraphNode*)> FindInputPin;
		/** Makes the plugin node (settings filled) with the graph as outer; not yet added. */
		TFunction<UEdGraphNode*(UEdGraph*)> MakePluginNode;
	};

	UAnimBlueprint* Build(USkeleton* Skeleton, const FString& DestPath, const FString& AssetName, const FVariant& Variant)
	{
		if (Skeleton == nullptr)
		{
			return nullptr;
		}
		const FString PackageName = DestPath / AssetName;
		UPackage* Package = CreatePackage(*PackageName);
		if (Package == nullptr)
		{
			return nullptr;
		}

		UAnimBlueprintFactory* Factory = NewObject<UAnimBlueprintFactory>(GetTransientPackage());
		Factory->BlueprintType = BPTYPE_Normal;
		Factory->ParentClass = UAnimInstance::StaticClass();
		Factory->TargetSkeleton = Skeleton;

		UObject* Created = Factory->FactoryCreateNew(UAnimBlueprint::StaticClass(), Package, FName(*AssetName), RF_Public | RF_Standalone | RF_Transactional,
			nullptr, GWarn);
		UAnimBlueprint* Blueprint = Cast<UAnimBlueprint>(Created);
		if (Blueprint == nullptr)
		{
			DiscardBlueprint(Created, Package);
			return nullptr;
		}

		UEdGraph* Graph = FindAnimGraph(Blueprint);
		UAnimGraphNode_Root* Root = Graph ? FindRoot(Graph) : nullptr;
		if (Root == nullptr)
		{
			DiscardBlueprint(Blueprint, Package);
			return nullptr;
		}
		const UAnimationGraphSchema* Schema = GetDefault<UAnimationGraphSchema>();

		UEdGraphNode* InputNode = Variant.MakeInputNode(Graph);
		PlaceNode(Graph, InputNode, InputNodeX, NodeY);
		UEdGraphNode* PluginNode = Variant.MakePluginNode(Graph);
		PlaceNode(Graph, PluginNode, PluginNodeX, NodeY);

		UEdGraphPin* InputPose = Variant.FindInputPin(InputNode);
		UEdGraphPin* PluginIn = PluginNode->FindPin(ComponentPosePin, EGPD_Input);
		UEdGraphPin* PluginOut = PluginNode->FindPin(PosePin, EGPD_Output);
		UEdGraphPin* Result = Root->FindPin(ResultPin, EGPD_Input);
		if (!InputPose || !PluginIn || !PluginOut || !Result)
		{
			LogPinsMissing(Variant.bGait, InputPose != nullptr, PluginIn != nullptr, PluginOut != nullptr, Result != nullptr);
			DiscardBlueprint(Blueprint, Package);
			return nullptr;
		}

		const bool bInputLinked = Schema->TryCreateConnection(InputPose, PluginIn);
		const bool bResultLinked = Schema->TryCreateConnection(PluginOut, Result);
		if (!bInputLinked || !bResultLinked)
		{
			// A graph whose plugin node is not in the pose path would do nothing at run time.
			LogLinks(Variant.bGait, ELogVerbosity::Error, bInputLinked, bResultLinked);
			DiscardBlueprint(Blueprint, Package);
			return nullptr;
		}
		LogLinks(Variant.bGait, ELogVerbosity::Log, bInputLinked, bResultLinked);

		FBlueprintEditorUtils::MarkBlueprintAsStructurallyModified(Blueprint);
		FKismetEditorUtilities::CompileBlueprint(Blueprint);
		FAssetRegistryModule::AssetCreated(Blueprint);
		return Blueprint;
	}

	void FillCapsules(FAnimNode_QuivaraPhysics& Node, const FString& CollidersPath)
	{
		const TArray<FColliderSpec> Specs = QVAnimBPBuilder::ReadCollidersFile(CollidersPath);
		if (Specs.Num() == 0)
		{
			return;
		}
		Node.Capsules.Reset();
		for (const FColliderSpec& Spec : Specs)
		{
			FQVCapsule Capsule(Spec.BoneA, Spec.BoneB, Spec.RadiusCm, Spec.bCollidesHair, Spec.bCollidesCloth, Spec.EndUpCm);
			Capsule.bFixedRadius = Spec.bFixedRadius;
			Capsule.ClothProfileCm = Spec.ClothProfileCm;
			Node.Capsules.Add(MoveTemp(Capsule));
		}
	}
}

UAnimBlueprint* QVAnimBPBuilder::CreatePhysicsAnimBlueprint(USkeleton* Skeleton, const FString& DestPath, const FString& AssetName,
	const FString& CollidersPath)
{
	FVariant Variant;
	Variant.MakeInputNode = [](UEdGraph* Graph) -> UEdGraphNode*
	{ return NewObject<UAnimGraphNode_LinkedInputPose>(Graph, UAnimGraphNode_LinkedInputPose::StaticClass(), NAME_None, RF_Transactional); };
	Variant.FindInputPin = [](UEdGraphNode* Node) { return Node->FindPin(PosePin, EGPD_Output); };
	Variant.MakePluginNode = [&CollidersPath](UEdGraph* Graph) -> UEdGraphNode*
	{
		UAnimGraphNode_QuivaraPhysics* Node =
			NewObject<UAnimGraphNode_QuivaraPhysics>(Graph, UAnimGraphNode_QuivaraPhysics::StaticClass(), NAME_None, RF_Transactional);
		FillCapsules(Node->Node, CollidersPath);
		return Node;
	};
	return Build(Skeleton, DestPath, AssetName, Variant);
}

UAnimBlueprint* QVAnimBPBuilder::CreateGaitAnimBlueprint(USkeleton* Skeleton, const FString& DestPath, const FString& AssetName)
{
	FVariant Variant;
	Variant.bGait = true;
	Variant.MakeInputNode = [](UEdGraph* Graph) -> UEdGraphNode*
	{ return NewObject<UAnimGraphNode_MeshRefPose>(Graph, UAnimGraphNode_MeshRefPose::StaticClass(), NAME_None, RF_Transactional); };
	Variant.FindInputPin = [](UEdGraphNode* Node) { return FirstOutputPin(Node); };
	Variant.MakePluginNode = [](UEdGraph* Graph) -> UEdGraphNode*
	{ return NewObject<UAnimGraphNode_QuivaraGait>(Graph, UAnimGraphNode_QuivaraGait::StaticClass(), NAME_None, RF_Transactional); };
	return Build(Skeleton, DestPath, AssetName, Variant);
}
