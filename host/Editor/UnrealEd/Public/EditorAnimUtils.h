// Helpers of the animation editors: how copies of animation assets are named and placed.
#pragma once

#include "CoreMinimal.h"

class UObject;

namespace EditorAnimUtils
{
	/** The name of a copy: Prefix + the original's name with ReplaceFrom replaced by ReplaceTo (ignoring case) + Suffix, in FolderPath. */
	struct UNREALED_API FNameDuplicationRule
	{
		FString Prefix;
		FString Suffix;
		FString ReplaceFrom;
		FString ReplaceTo;
		/** The folder the copies go to ("/Game/Folder"). */
		FString FolderPath = TEXT("/");

		bool ShouldRename() const
		{
			return !Prefix.IsEmpty() || !Suffix.IsEmpty() || !ReplaceFrom.IsEmpty();
		}
		FString Rename(const UObject* Asset) const;
	};
}
