// FToolMenuOwner: who added a menu entry (any object's address), so that its entries can be removed together.
#pragma once

#include "CoreMinimal.h"

struct FToolMenuOwner
{
	FToolMenuOwner() = default;
	FToolMenuOwner(const void* InPointer) : Pointer(InPointer) {}
	FToolMenuOwner(const FName InName) : Name(InName) {}

	bool operator==(const FToolMenuOwner& Other) const
	{
		return Pointer == Other.Pointer && Name == Other.Name;
	}
	bool operator!=(const FToolMenuOwner& Other) const
	{
		return !(*this == Other);
	}
	bool IsSet() const
	{
		return Pointer != nullptr || Name != NAME_None;
	}

	const void* Pointer = nullptr;
	FName Name;
};
