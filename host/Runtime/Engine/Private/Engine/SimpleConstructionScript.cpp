#include "Engine/SimpleConstructionScript.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/SCS_Node.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <map>
#include <mutex>

namespace
{
	std::mutex& ClassScriptsLock()
	{
		static std::mutex Lock;
		return Lock;
	}

	std::map<const UClass*, TWeakObjectPtr<USimpleConstructionScript>>& ClassScripts()
	{
		static std::map<const UClass*, TWeakObjectPtr<USimpleConstructionScript>> Scripts;
		return Scripts;
	}

	USceneComponent* FindSceneComponentByName(AActor* Actor, FName Name)
	{
		TArray<USceneComponent*> Components;
		Actor->GetComponents(Components);
		for (USceneComponent* Component : Components)
		{
			if (Component->GetFName() == Name)
			{
				return Component;
			}
		}
		return nullptr;
	}
}

USCS_Node::USCS_Node(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

USimpleConstructionScript* USCS_Node::GetSCS() const
{
	return Cast<USimpleConstructionScript>(GetOuter());
}

void USCS_Node::AddChildNode(USCS_Node* InNode, bool bAddToAllNodes)
{
	if (!InNode || ChildNodes.Contains(InNode))
	{
		return;
	}
	ChildNodes.Add(InNode);
	InNode->ParentComponentOrVariableName = NAME_None;
	InNode->bIsParentComponentNative = false;
	if (bAddToAllNodes)
	{
		if (USimpleConstructionScript* Script = GetSCS())
		{
			Script->HostAddToAllNodes(InNode);
		}
	}
}

void USCS_Node::RemoveChildNode(USCS_Node* InNode, bool bRemoveFromAllNodes)
{
	ChildNodes.Remove(InNode);
	if (bRemoveFromAllNodes)
	{
		if (USimpleConstructionScript* Script = GetSCS())
		{
			Script->HostRemoveFromAllNodes(InNode);
		}
	}
}

USimpleConstructionScript::USimpleConstructionScript(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

USCS_Node* USimpleConstructionScript::CreateNode(UClass* NewComponentClass, FName NewComponentVariableName)
{
	if (!NewComponentClass || !NewComponentClass->IsChildOf(UActorComponent::StaticClass()))
	{
		return nullptr;
	}
	FString Base = NewComponentVariableName.IsNone() ? NewComponentClass->GetName() : NewComponentVariableName.ToString();
	FName VariableName(*Base);
	for (int32 Suffix = 1; FindSCSNode(VariableName); Suffix++)
	{
		VariableName = FName(*FString::Printf(TEXT("%s%d"), *Base, Suffix));
	}
	USCS_Node* Node = NewObject<USCS_Node>(this, MakeUniqueObjectName(this, USCS_Node::StaticClass(), FName(TEXT("SCS_Node"))));
	Node->SetVariableName(VariableName);
	Node->ComponentClass = NewComponentClass;
	// The template lives beside the script (the Blueprint keeps it with its class in the engine).
	const FName TemplateName(*(VariableName.ToString() + TEXT("_GEN_VARIABLE")));
	Node->ComponentTemplate = NewObject<UActorComponent>(this, NewComponentClass, TemplateName, RF_ArchetypeObject | RF_Public);
	return Node;
}

void USimpleConstructionScript::AddNode(USCS_Node* Node)
{
	if (!Node || RootNodes.Contains(Node))
	{
		return;
	}
	RootNodes.Add(Node);
	HostAddToAllNodes(Node);
}

void USimpleConstructionScript::RemoveNode(USCS_Node* Node, bool bValidateSceneRootNodes)
{
	if (!Node)
	{
		return;
	}
	RootNodes.Remove(Node);
	for (USCS_Node* Other : AllNodes)
	{
		if (Other)
		{
			Other->ChildNodes.Remove(Node);
		}
	}
	HostRemoveFromAllNodes(Node);
}

void USimpleConstructionScript::HostAddToAllNodes(USCS_Node* Node)
{
	if (Node && !AllNodes.Contains(Node))
	{
		AllNodes.Add(Node);
		for (USCS_Node* Child : Node->ChildNodes)
		{
			HostAddToAllNodes(Child);
		}
	}
}

void USimpleConstructionScript::HostRemoveFromAllNodes(USCS_Node* Node)
{
	if (!Node)
	{
		return;
	}
	AllNodes.Remove(Node);
	for (USCS_Node* Child : Node->ChildNodes)
	{
		HostRemoveFromAllNodes(Child);
	}
}

USCS_Node* USimpleConstructionScript::FindSCSNode(const FName InName) const
{
	for (USCS_Node* Node : AllNodes)
	{
		if (Node && Node->GetVariableName() == InName)
		{
			return Node;
		}
	}
	return nullptr;
}

void USimpleConstructionScript::ExecuteScriptOnActor(AActor* Actor, const FTransform& RootTransform)
{
	if (!Actor)
	{
		return;
	}
	TFunction<void(USCS_Node*, USceneComponent*)> MakeNode = [&](USCS_Node* Node, USceneComponent* Parent)
	{
		if (!Node || !Node->ComponentTemplate)
		{
			return;
		}
		UActorComponent* Component = NewObject<UActorComponent>(Actor, Node->ComponentTemplate->GetClass(), Node->GetVariableName(),
			RF_NoFlags, Node->ComponentTemplate);
		USceneComponent* Scene = Cast<USceneComponent>(Component);
		if (Scene)
		{
			if (Parent)
			{
				Scene->SetupAttachment(Parent);
			}
			else if (!Actor->GetRootComponent())
			{
				Actor->SetRootComponent(Scene);
				Scene->SetWorldTransform(RootTransform);
			}
		}
		for (USCS_Node* Child : Node->ChildNodes)
		{
			MakeNode(Child, Scene ? Scene : Parent);
		}
	};
	for (USCS_Node* Node : RootNodes)
	{
		USceneComponent* Parent = nullptr;
		if (Node && !Node->ParentComponentOrVariableName.IsNone())
		{
			Parent = FindSceneComponentByName(Actor, Node->ParentComponentOrVariableName);
		}
		if (!Parent)
		{
			Parent = Actor->GetRootComponent();
		}
		MakeNode(Node, Parent);
	}
}

USimpleConstructionScript* USimpleConstructionScript::HostFindForClass(const UClass* Class)
{
	std::lock_guard Lock(ClassScriptsLock());
	auto Found = ClassScripts().find(Class);
	return Found == ClassScripts().end() ? nullptr : Found->second.Get();
}

void USimpleConstructionScript::HostSetForClass(const UClass* Class, USimpleConstructionScript* Script)
{
	std::lock_guard Lock(ClassScriptsLock());
	if (Script)
	{
		ClassScripts()[Class] = Script;
	}
	else
	{
		ClassScripts().erase(Class);
	}
}

void USimpleConstructionScript::HostRunConstructionScripts(AActor* Actor, const FTransform& RootTransform)
{
	if (!Actor)
	{
		return;
	}
	TArray<USimpleConstructionScript*> Scripts;
	for (const UClass* Class = Actor->GetClass(); Class; Class = Class->GetSuperClass())
	{
		if (USimpleConstructionScript* Script = HostFindForClass(Class))
		{
			Scripts.Insert(Script, 0);
		}
	}
	for (USimpleConstructionScript* Script : Scripts)
	{
		Script->ExecuteScriptOnActor(Actor, RootTransform);
	}
}
