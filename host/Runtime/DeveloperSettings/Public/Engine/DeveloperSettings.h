// UDeveloperSettings: settings kept in a class's default object (and its config), listed by the
// editor's settings pages under a container, a category and a section.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

#include "DeveloperSettings.generated.h"

/**
 * The base for classes whose default object holds project-wide or editor settings; the
 * settings pages list it by container, category and section.
 */
UCLASS(Abstract)
class DEVELOPERSETTINGS_API UDeveloperSettings : public UObject
{
	GENERATED_BODY()

public:
	UDeveloperSettings(const FObjectInitializer& ObjectInitializer);

	/** "Project", or "Editor" for classes configured in the editor's own files. */
	virtual FName GetContainerName() const;
	/** CategoryName when set, else the class's config name ("Game", "Engine", ...). */
	virtual FName GetCategoryName() const;
	/** SectionName when set, else the class's name ("QuivaraWindSettings"). */
	virtual FName GetSectionName() const;
	/** The class's display name (its DisplayName metadata). Engine: editor builds only. */
	virtual FText GetSectionText() const;
	/** The class's tooltip. Engine: editor builds only. */
	virtual FText GetSectionDescription() const;
	virtual bool SupportsAutoRegistration() const
	{
		return true;
	}

protected:
	/** The settings category; NAME_None for the default. */
	FName CategoryName;
	/** The settings section; NAME_None for the default. */
	FName SectionName;
};
