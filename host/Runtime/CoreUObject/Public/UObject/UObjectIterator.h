// TObjectIterator<T>: the objects of class T (and its children) that exist when the iterator is
// made. Class default objects are left out unless asked for.
#pragma once

#include "UObject/Class.h"

template <class T>
class TObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
	{
		GetObjectsOfClass(T::StaticClass(), Objects, bIncludeDerivedClasses, AdditionalExclusionFlags);
	}

	explicit operator bool() const
	{
		return Index < Objects.Num();
	}
	bool operator!() const
	{
		return Index >= Objects.Num();
	}
	TObjectIterator& operator++()
	{
		++Index;
		return *this;
	}
	T* operator*() const
	{
		return static_cast<T*>(Objects[Index]);
	}
	T* operator->() const
	{
		return static_cast<T*>(Objects[Index]);
	}

private:
	TArray<UObject*> Objects;
	int32 Index = 0;
};
