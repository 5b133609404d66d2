// Host-only: the details panel of an anim graph node, headless. It lists the editable properties
// of the node's runtime node (its Node property) with their categories, display names, tooltips
// and values, the node's CallInEditor functions as buttons, and runs a button or a value edit
// inside an undoable transaction. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"

class UAnimGraphNode_Base;
class UFunction;

namespace UE::AnimGraph::Host
{
	class ANIMGRAPH_API FAnimGraphNodeDetails
	{
	public:
		explicit FAnimGraphNodeDetails(UAnimGraphNode_Base* InNode);

		struct FRow
		{
			FString Category;
			FName PropertyName;
			FText DisplayName;
			FText ToolTip;
			/** The value as exported text. */
			FString Value;
		};
		TArray<FRow> GetRows() const;

		struct FButton
		{
			FName FunctionName;
			/** The function's display name ("Reset Settings To Defaults"). */
			FText Label;
			FText ToolTip;
		};
		TArray<FButton> GetButtons() const;

		/** Runs the button's function inside a transaction named by its label; false when there is no such button. */
		bool ClickButton(const FString& Label);

		/** Sets a property of Node from text inside a transaction (the node is recorded for undo); false when refused. */
		bool SetValue(FName PropertyName, const FString& ValueText);

	private:
		UFunction* FindButtonFunction(const FString& Label) const;

		UAnimGraphNode_Base* Node = nullptr;
	};
}
