// UToolMenu: one menu (by name) with its sections.
#pragma once

#include "CoreMinimal.h"
#include "ToolMenuSection.h"

class TOOLMENUS_API UToolMenu
{
public:
	/** Adds the section, or answers the existing section of that name. */
	FToolMenuSection& AddSection(const FName SectionName, const TAttribute<FText>& InLabel = TAttribute<FText>(), const FToolMenuInsert InPosition = FToolMenuInsert());
	FToolMenuSection* FindSection(const FName SectionName);
	void RemoveSection(const FName SectionName);

	FName GetMenuName() const
	{
		return MenuName;
	}

	FName MenuName;
	TArray<FToolMenuSection> Sections;
};
