// FWeakObjectPtr: a reference that reads null once the object is destroyed (or marked as
// garbage). It names the object's slot in the object registry and the slot's serial number.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object)
	{
		*this = Object;
	}

	void operator=(const UObject* Object);

	/** The object, or null when it was destroyed or (unless bEvenIfGarbage) marked as garbage. */
	UObject* Get(bool bEvenIfGarbage) const;
	UObject* Get() const
	{
		return Get(false);
	}
	bool IsValid(bool bEvenIfGarbage = false) const
	{
		return Get(bEvenIfGarbage) != nullptr;
	}
	/** Set once but pointing at an object that is gone. */
	bool IsStale(bool bIncludingGarbage = true) const;
	bool IsExplicitlyNull() const
	{
		return ObjectIndex == INDEX_NONE;
	}
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	bool operator==(const FWeakObjectPtr& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}
	bool operator!=(const FWeakObjectPtr& Other) const
	{
		return !(*this == Other);
	}
	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
	{
		return HashCombine(GetTypeHash(Ptr.ObjectIndex), GetTypeHash(Ptr.ObjectSerialNumber));
	}

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};
