#include "SubobjectDataSubsystem.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Blueprint.h"
#include "Engine/SCS_Node.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/Actor.h"
#include "Kismet2/BlueprintEditorUtils.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <mutex>

const FSubobjectDataHandle FSubobjectDataHandle::InvalidHandle;

namespace
{
	std::mutex& RefuseLock()
	{
		static std::mutex Lock;
		return Lock;
	}

	FText& RefuseReason()
	{
		static FText Reason;
		return Reason;
	}

	AActor* GetDefaultActor(UBlueprint* Blueprint)
	{
		UClass* Class = Blueprint ? Blueprint->GeneratedClass.Get() : nullptr;
		return Class ? Cast<AActor>(Class->GetDefaultObject()) : nullptr;
	}

	FSubobjectDataHandle MakeHandle(UBlueprint* Blueprint, bool bRoot, USCS_Node* Node, FName Name, const FSubobjectDataHandle& Parent)
	{
		TSharedPtr<FSubobjectData> Data = MakeShared<FSubobjectData>();
		Data->Blueprint = Blueprint;
		Data->bIsRoot = bRoot;
		Data->SCSNode = Node;
		Data->VariableName = Name;
		Data->ParentHandle = Parent;
		return FSubobjectDataHandle(Data);
	}
}

const UObject* FSubobjectData::GetObjectForBlueprint(UBlueprint* InBlueprint) const
{
	UBlueprint* Context = InBlueprint ? InBlueprint : Blueprint.Get();
	if (SCSNode)
	{
		return SCSNode->ComponentTemplate;
	}
	AActor* DefaultActor = GetDefaultActor(Context);
	if (!DefaultActor)
	{
		return nullptr;
	}
	if (bIsRoot)
	{
		return DefaultActor;
	}
	return StaticFindObjectFast(UActorComponent::StaticClass(), DefaultActor, VariableName);
}

USubobjectDataSubsystem::USubobjectDataSubsystem(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

USubobjectDataSubsystem* USubobjectDataSubsystem::Get()
{
	static USubobjectDataSubsystem* Subsystem = []
	{
		USubobjectDataSubsystem* Made = NewObject<USubobjectDataSubsystem>(GetTransientPackage(), FName(TEXT("SubobjectDataSubsystem")));
		Made->AddToRoot();
		return Made;
	}();
	return Subsystem;
}

void USubobjectDataSubsystem::HostSetRefuseAddReason(const FText& Reason)
{
	std::lock_guard Lock(RefuseLock());
	RefuseReason() = Reason;
}

void USubobjectDataSubsystem::K2_GatherSubobjectDataForBlueprint(UBlueprint* Context, TArray<FSubobjectDataHandle>& OutArray)
{
	OutArray.Reset();
	AActor* DefaultActor = GetDefaultActor(Context);
	if (!DefaultActor)
	{
		return;
	}
	const FSubobjectDataHandle Root = MakeHandle(Context, true, nullptr, NAME_None, FSubobjectDataHandle::InvalidHandle);
	OutArray.Add(Root);

	USimpleConstructionScript* Script = Context->SimpleConstructionScript;
	TArray<UActorComponent*> Native;
	DefaultActor->GetComponents(Native);
	TSet<UActorComponent*> Listed;

	TFunction<void(USCS_Node*, const FSubobjectDataHandle&)> AddNode = [&](USCS_Node* Node, const FSubobjectDataHandle& Parent)
	{
		const FSubobjectDataHandle Handle = MakeHandle(Context, false, Node, Node->GetVariableName(), Parent);
		OutArray.Add(Handle);
		for (USCS_Node* Child : Node->GetChildNodes())
		{
			if (Child)
			{
				AddNode(Child, Handle);
			}
		}
	};
	// Native scene components from the root down; added components under the native parent they name.
	TFunction<void(USceneComponent*, const FSubobjectDataHandle&)> AddScene = [&](USceneComponent* Component, const FSubobjectDataHandle& Parent)
	{
		Listed.Add(Component);
		const FSubobjectDataHandle Handle = MakeHandle(Context, false, nullptr, Component->GetFName(), Parent);
		OutArray.Add(Handle);
		for (USceneComponent* Child : Component->GetAttachChildren())
		{
			if (Child && Native.Contains(Child))
			{
				AddScene(Child, Handle);
			}
		}
		if (Script)
		{
			for (USCS_Node* Node : Script->GetRootNodes())
			{
				const bool bUnderThis = Node && (Node->ParentComponentOrVariableName == Component->GetFName()
					|| (Node->ParentComponentOrVariableName.IsNone() && Component == DefaultActor->GetRootComponent()));
				if (bUnderThis && Node->ComponentTemplate && Node->ComponentTemplate->IsA<USceneComponent>())
				{
					AddNode(Node, Handle);
				}
			}
		}
	};
	if (USceneComponent* RootComponent = DefaultActor->GetRootComponent())
	{
		AddScene(RootComponent, Root);
	}
	for (UActorComponent* Component : Native)
	{
		if (!Listed.Contains(Component))
		{
			OutArray.Add(MakeHandle(Context, false, nullptr, Component->GetFName(), Root));
		}
	}
	if (Script)
	{
		for (USCS_Node* Node : Script->GetRootNodes())
		{
			const bool bScene = Node && Node->ComponentTemplate && Node->ComponentTemplate->IsA<USceneComponent>();
			if (Node && (!bScene || !DefaultActor->GetRootComponent()))
			{
				AddNode(Node, Root);
			}
		}
	}
}

FSubobjectDataHandle USubobjectDataSubsystem::AddNewSubobject(const FAddNewSubobjectParams& Params, FText& FailReason)
{
	{
		std::lock_guard Lock(RefuseLock());
		if (!RefuseReason().IsEmpty())
		{
			FailReason = RefuseReason();
			return FSubobjectDataHandle::InvalidHandle;
		}
	}
	UBlueprint* Blueprint = Params.BlueprintContext;
	FSubobjectData* Parent = Params.ParentHandle.GetData();
	if (!Blueprint || !Blueprint->SimpleConstructionScript)
	{
		FailReason = FText::FromString(TEXT("The Blueprint has no component tree to add to."));
		return FSubobjectDataHandle::InvalidHandle;
	}
	if (!Parent || (Parent->GetBlueprint() && Parent->GetBlueprint() != Blueprint))
	{
		FailReason = FText::FromString(TEXT("The parent is not a component of this Blueprint."));
		return FSubobjectDataHandle::InvalidHandle;
	}
	UClass* NewClass = Params.NewClass;
	if (!NewClass || !NewClass->IsChildOf(UActorComponent::StaticClass()) || NewClass->HasAnyClassFlags(CLASS_Abstract))
	{
		FailReason = FText::FromString(TEXT("Only component classes can be added."));
		return FSubobjectDataHandle::InvalidHandle;
	}
	USimpleConstructionScript* Script = Blueprint->SimpleConstructionScript;
	USCS_Node* Node = Script->CreateNode(NewClass, NAME_None);
	if (!Node)
	{
		FailReason = FText::FromString(TEXT("The component could not be made."));
		return FSubobjectDataHandle::InvalidHandle;
	}
	const bool bScene = NewClass->IsChildOf(USceneComponent::StaticClass());
	if (bScene && Parent->GetSCSNode())
	{
		Parent->GetSCSNode()->AddChildNode(Node);
	}
	else
	{
		if (bScene && Parent->IsNativeComponent())
		{
			Node->SetParent(Parent->GetVariableName());
		}
		Script->AddNode(Node);
	}
	if (!Params.bSkipMarkBlueprintModified)
	{
		FBlueprintEditorUtils::MarkBlueprintAsStructurallyModified(Blueprint);
	}
	return MakeHandle(Blueprint, false, Node, Node->GetVariableName(), Params.ParentHandle);
}
