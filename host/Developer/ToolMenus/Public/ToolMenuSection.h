// FToolMenuSection: a labelled group of entries in a menu.
#pragma once

#include "CoreMinimal.h"
#include "ToolMenuEntry.h"

struct TOOLMENUS_API FToolMenuSection
{
	FToolMenuEntry& AddMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon,
		const FToolUIActionChoice& InAction, const EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button,
		const FName InTutorialHighlightName = NAME_None);

	FToolMenuEntry* FindEntry(const FName InName);

	FName Name;
	TAttribute<FText> Label;
	FToolMenuInsert InsertPosition;
	FToolMenuOwner Owner;
	TArray<FToolMenuEntry> Blocks;
};
