#include "Engine/DeveloperSettings.h"

#include "UObject/Class.h"

UDeveloperSettings::UDeveloperSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FName UDeveloperSettings::GetContainerName() const
{
	const FName ConfigName = GetClass()->ClassConfigName;
	if (ConfigName == FName(TEXT("Editor")) || ConfigName == FName(TEXT("EditorSettings")) || ConfigName == FName(TEXT("EditorPerProjectUserSettings")))
	{
		return FName(TEXT("Editor"));
	}
	return FName(TEXT("Project"));
}

FName UDeveloperSettings::GetCategoryName() const
{
	if (!CategoryName.IsNone())
	{
		return CategoryName;
	}
	const FName ConfigName = GetClass()->ClassConfigName;
	if (ConfigName == FName(TEXT("EditorSettings")) || ConfigName == FName(TEXT("EditorPerProjectUserSettings")))
	{
		return FName(TEXT("General"));
	}
	return ConfigName;
}

FName UDeveloperSettings::GetSectionName() const
{
	return SectionName.IsNone() ? GetClass()->GetFName() : SectionName;
}

FText UDeveloperSettings::GetSectionText() const
{
	return GetClass()->GetDisplayNameText();
}

FText UDeveloperSettings::GetSectionDescription() const
{
	return GetClass()->GetToolTipText();
}
