// FSlateIcon: a style set name and a brush name for an icon; default-made, it is empty.
#pragma once

#include "CoreMinimal.h"

class FSlateIcon
{
public:
	FSlateIcon() = default;
	FSlateIcon(const FName InStyleSetName, const FName InStyleName) : StyleSetName(InStyleSetName), StyleName(InStyleName), bIsSet(true) {}

	bool IsSet() const
	{
		return bIsSet;
	}
	const FName& GetStyleSetName() const
	{
		return StyleSetName;
	}
	const FName& GetStyleName() const
	{
		return StyleName;
	}

private:
	FName StyleSetName;
	FName StyleName;
	bool bIsSet = false;
};
