// Where a section or entry goes in its menu, and the action an entry runs.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"

enum class EToolMenuInsertType : uint8
{
	Default,
	Before,
	After,
	First,
};

struct FToolMenuInsert
{
	FToolMenuInsert() = default;
	FToolMenuInsert(FName InName, EToolMenuInsertType InPosition) : Name(InName), Position(InPosition) {}

	FName Name;
	EToolMenuInsertType Position = EToolMenuInsertType::Default;
};

/** The action of an entry. */
struct FToolUIActionChoice
{
	FToolUIActionChoice() = default;
	FToolUIActionChoice(const FUIAction& InAction) : Action(InAction), bHasAction(true) {}

	const FUIAction* GetUIAction() const
	{
		return bHasAction ? &Action : nullptr;
	}

private:
	FUIAction Action;
	bool bHasAction = false;
};
