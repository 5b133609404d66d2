// The anim graph compiler, run as a step of every Animation Blueprint compile: walks the anim
// graph back from the output pose's "Result" pin and copies each graph node's runtime node
// (through its reflected Node property) into the generated class, its pose links numbered by
// the index of the node they read from. Anim instances of the class copy that list and run it.
#include "AnimationGraphSchema.h"
#include "AnimGraphNode_Base.h"
#include "AnimGraphNode_Root.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimBlueprintGeneratedClass.h"
#include "Animation/AnimNodeBase.h"
#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"
#include "HostOnly/HostBlueprintCompiler.h"
#include "Kismet2/CompilerResultsLog.h"
#include "Templates/Casts.h"
#include "UObject/UnrealType.h"

namespace
{
	UEdGraph* FindAnimGraph(const UBlueprint& Blueprint)
	{
		for (UEdGraph* Graph : Blueprint.FunctionGraphs)
		{
			if (Graph && Graph->Schema.Get() && Graph->Schema.Get()->IsChildOf(UAnimationGraphSchema::StaticClass()))
			{
				return Graph;
			}
		}
		return nullptr;
	}

	/** The graph nodes feeding the root, root first, each before the nodes it reads from. */
	void CollectNodes(UAnimGraphNode_Base* Node, TArray<UAnimGraphNode_Base*>& Order, TMap<UAnimGraphNode_Base*, int32>& Indices)
	{
		if (Indices.Contains(Node))
		{
			return;
		}
		Indices.Add(Node, Order.Add(Node));
		for (UEdGraphPin* Pin : Node->Pins)
		{
			if (Pin->Direction != EGPD_Input || !UAnimationGraphSchema::IsPosePin(Pin->PinType))
			{
				continue;
			}
			for (UEdGraphPin* Linked : Pin->LinkedTo)
			{
				if (UAnimGraphNode_Base* Source = Cast<UAnimGraphNode_Base>(Linked->GetOwningNode()))
				{
					CollectNodes(Source, Order, Indices);
				}
			}
		}
	}

	bool CompileAnimGraph(UBlueprint& Blueprint, UBlueprintGeneratedClass& GeneratedClass, FCompilerResultsLog& Results)
	{
		UAnimBlueprint* AnimBlueprint = Cast<UAnimBlueprint>(&Blueprint);
		UAnimBlueprintGeneratedClass* AnimClass = Cast<UAnimBlueprintGeneratedClass>(&GeneratedClass);
		if (AnimBlueprint == nullptr || AnimClass == nullptr)
		{
			return true;
		}
		AnimClass->TargetSkeleton = AnimBlueprint->TargetSkeleton;

		UEdGraph* Graph = FindAnimGraph(Blueprint);
		UAnimGraphNode_Root* Root = nullptr;
		if (Graph)
		{
			for (UEdGraphNode* Node : Graph->Nodes)
			{
				if ((Root = Cast<UAnimGraphNode_Root>(Node)) != nullptr)
				{
					break;
				}
			}
		}
		if (Root == nullptr)
		{
			Results.Warning(TEXT("The anim graph has no output pose; the class runs no graph"));
			AnimClass->HostClearCompiledNodes();
			return true;
		}

		TArray<UAnimGraphNode_Base*> Order;
		TMap<UAnimGraphNode_Base*, int32> Indices;
		CollectNodes(Root, Order, Indices);

		TArray<UAnimBlueprintGeneratedClass::FHostCompiledNode> Compiled;
		for (UAnimGraphNode_Base* GraphNode : Order)
		{
			FStructProperty* NodeProperty = GraphNode->GetFNodeProperty();
			if (NodeProperty == nullptr)
			{
				Results.Error(*FString::Printf(TEXT("%s has no runtime node"), *GraphNode->GetName()));
				for (UAnimBlueprintGeneratedClass::FHostCompiledNode& Done : Compiled)
				{
					Done.Struct->DestroyStruct(Done.Memory);
					UE::Engine::Host::FreeAnimNodeMemory(Done.Memory);
				}
				AnimClass->HostClearCompiledNodes();
				return false;
			}
			UScriptStruct* Struct = NodeProperty->Struct;
			void* Memory = UE::Engine::Host::AllocateAnimNodeMemory(Struct);
			Struct->CopyScriptStruct(Memory, NodeProperty->ContainerPtrToValuePtr<void>(GraphNode));
			// Each pose input pin is the pose link property of the same name.
			for (UEdGraphPin* Pin : GraphNode->Pins)
			{
				if (Pin->Direction != EGPD_Input || !UAnimationGraphSchema::IsPosePin(Pin->PinType))
				{
					continue;
				}
				const FStructProperty* LinkProperty = CastField<FStructProperty>(Struct->FindPropertyByName(Pin->PinName));
				if (LinkProperty == nullptr || !LinkProperty->Struct->IsChildOf(FPoseLinkBase::StaticStruct()))
				{
					continue;
				}
				FPoseLinkBase* Link = LinkProperty->ContainerPtrToValuePtr<FPoseLinkBase>(Memory);
				Link->LinkID = INDEX_NONE;
				Link->SetLinkNode(nullptr);
				if (Pin->LinkedTo.Num() > 0)
				{
					if (const int32* Index = Indices.Find(Cast<UAnimGraphNode_Base>(Pin->LinkedTo[0]->GetOwningNode())))
					{
						Link->LinkID = *Index;
					}
				}
			}
			Compiled.Add({Struct, Memory, GraphNode->GetFName()});
		}
		AnimClass->HostSetCompiledNodes(MoveTemp(Compiled), 0);
		return true;
	}

	struct FRegisterAnimGraphCompiler
	{
		FRegisterAnimGraphCompiler()
		{
			UE::Editor::Host::RegisterBlueprintCompileStep(&UAnimBlueprint::StaticClass, FName(TEXT("AnimGraph")), &CompileAnimGraph);
		}
		~FRegisterAnimGraphCompiler()
		{
			UE::Editor::Host::UnregisterBlueprintCompileStep(FName(TEXT("AnimGraph")));
		}
	} GRegisterAnimGraphCompiler;
}
