#include "Templates/Casts.h"
#include "HostOnly/AnimGraphNodeDetails.h"

#include "AnimGraphNode_Base.h"
#include "Engine/Blueprint.h"
#include "Kismet2/BlueprintEditorUtils.h"
#include "ScopedTransaction.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

UE::AnimGraph::Host::FAnimGraphNodeDetails::FAnimGraphNodeDetails(UAnimGraphNode_Base* InNode)
	: Node(InNode)
{
}

TArray<UE::AnimGraph::Host::FAnimGraphNodeDetails::FRow> UE::AnimGraph::Host::FAnimGraphNodeDetails::GetRows() const
{
	TArray<FRow> Rows;
	FStructProperty* NodeProperty = Node ? Node->GetFNodeProperty() : nullptr;
	if (NodeProperty == nullptr)
	{
		return Rows;
	}
	const void* NodeMemory = NodeProperty->ContainerPtrToValuePtr<void>(Node);
	TArray<const UStruct*> Chain;
	for (const UStruct* Struct = NodeProperty->Struct; Struct; Struct = Struct->GetSuperStruct())
	{
		Chain.Insert(Struct, 0);
	}
	for (const UStruct* Struct : Chain)
	{
		for (FField* Field = Struct->ChildProperties; Field; Field = Field->Next)
		{
			FProperty* Property = CastField<FProperty>(Field);
			if (Property == nullptr || !Property->HasAnyPropertyFlags(CPF_Edit))
			{
				continue;
			}
			FRow& Row = Rows.AddDefaulted_GetRef();
			Row.Category = Property->GetMetaData(TEXT("Category"));
			Row.PropertyName = Property->GetFName();
			Row.DisplayName = Property->GetDisplayNameText();
			Row.ToolTip = Property->GetToolTipText();
			Property->ExportTextItem_Direct(Row.Value, Property->ContainerPtrToValuePtr<void>(NodeMemory), nullptr, Node, PPF_None);
		}
	}
	return Rows;
}

TArray<UE::AnimGraph::Host::FAnimGraphNodeDetails::FButton> UE::AnimGraph::Host::FAnimGraphNodeDetails::GetButtons() const
{
	TArray<FButton> Buttons;
	for (const UClass* Class = Node ? Node->GetClass() : nullptr; Class; Class = Class->GetSuperClass())
	{
		for (UField* Field = Class->Children; Field; Field = Field->Next)
		{
			UFunction* Function = Cast<UFunction>(Field);
			if (Function && Function->GetBoolMetaData(TEXT("CallInEditor")) && Function->NumParms == 0)
			{
				Buttons.Add({Function->GetFName(), Function->GetDisplayNameText(), Function->GetToolTipText()});
			}
		}
	}
	return Buttons;
}

UFunction* UE::AnimGraph::Host::FAnimGraphNodeDetails::FindButtonFunction(const FString& Label) const
{
	for (const FButton& Button : GetButtons())
	{
		if (Button.Label.ToString().Equals(Label, ESearchCase::CaseSensitive))
		{
			return Node->FindFunction(Button.FunctionName);
		}
	}
	return nullptr;
}

bool UE::AnimGraph::Host::FAnimGraphNodeDetails::ClickButton(const FString& Label)
{
	UFunction* Function = FindButtonFunction(Label);
	if (Function == nullptr)
	{
		return false;
	}
	FScopedTransaction Transaction(FText::FromString(Label));
	Node->ProcessEvent(Function, nullptr);
	return true;
}

bool UE::AnimGraph::Host::FAnimGraphNodeDetails::SetValue(FName PropertyName, const FString& ValueText)
{
	FStructProperty* NodeProperty = Node ? Node->GetFNodeProperty() : nullptr;
	FProperty* Property = NodeProperty ? NodeProperty->Struct->FindPropertyByName(PropertyName) : nullptr;
	if (Property == nullptr || !Property->HasAnyPropertyFlags(CPF_Edit) || Property->HasAnyPropertyFlags(CPF_EditConst))
	{
		return false;
	}
	FScopedTransaction Transaction(FText::FromString(FString::Printf(TEXT("Edit %s"), *Property->GetDisplayNameText().ToString())));
	Node->Modify();
	Node->PreEditChange(NodeProperty);
	void* NodeMemory = NodeProperty->ContainerPtrToValuePtr<void>(Node);
	if (Property->ImportText_Direct(*ValueText, Property->ContainerPtrToValuePtr<void>(NodeMemory), Node, PPF_None) == nullptr)
	{
		Transaction.Cancel();
		return false;
	}
	FPropertyChangedEvent ChangedEvent(Property, EPropertyChangeType::ValueSet);
	Node->PostEditChangeProperty(ChangedEvent);
	FBlueprintEditorUtils::MarkBlueprintAsModified(FBlueprintEditorUtils::FindBlueprintForNode(Node), ChangedEvent);
	return true;
}
