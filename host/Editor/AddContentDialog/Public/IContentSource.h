// A source of content that can be added to a project.
#pragma once

#include "CoreMinimal.h"

class IContentSource
{
public:
	virtual ~IContentSource() = default;

	/** True when the source could be read. */
	virtual bool IsDataValid() const = 0;
	/** Adds the content below InstallPath ("/Game"); false when it could not. */
	virtual bool InstallToProject(FString InstallPath) = 0;
};
