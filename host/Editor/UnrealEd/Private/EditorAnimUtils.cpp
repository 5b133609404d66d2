/*
 * Builds a new asset name, replacing text first so that Prefix and Suffix are themselves left
 * unchanged.
 */
#include "EditorAnimUtils.h"
#include "UObject/Object.h"

namespace EditorAnimUtils
{
	FString FNameDuplicationRule::Rename(const UObject* Asset) const
	{
		check(Asset);
		FString NewName = Asset->GetName();
		if (!ReplaceFrom.IsEmpty())
		{
			NewName = NewName.Replace(*ReplaceFrom, *ReplaceTo);
		}
		return Prefix + NewName + Suffix;
	}
}
