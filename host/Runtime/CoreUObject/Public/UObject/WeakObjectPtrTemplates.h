// TWeakObjectPtr<T>: the typed weak reference.
#pragma once

#include "UObject/WeakObjectPtr.h"
#include "UObject/ObjectPtr.h"

#include <cstddef>

template <class T = UObject>
struct TWeakObjectPtr
{
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t)
	{
	}
	template <class U>
	TWeakObjectPtr(U* Object)
		: WeakPtr((const UObject*)static_cast<const T*>(Object))
	{
	}
	template <class U>
	TWeakObjectPtr(const TObjectPtr<U>& Object)
		: WeakPtr((const UObject*)static_cast<const T*>(Object.Get()))
	{
	}
	template <class U>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other)
		: WeakPtr(Other.GetWeakPtr())
	{
		static_assert(std::is_convertible_v<U*, T*>, "TWeakObjectPtr of an unrelated class");
	}

	template <class U>
	TWeakObjectPtr& operator=(U* Object)
	{
		WeakPtr = (const UObject*)static_cast<const T*>(Object);
		return *this;
	}
	TWeakObjectPtr& operator=(std::nullptr_t)
	{
		WeakPtr.Reset();
		return *this;
	}

	T* Get(bool bEvenIfGarbage) const
	{
		return (T*)WeakPtr.Get(bEvenIfGarbage);
	}
	T* Get() const
	{
		return (T*)WeakPtr.Get();
	}
	T* operator->() const
	{
		return Get();
	}
	T& operator*() const
	{
		return *Get();
	}
	explicit operator bool() const
	{
		return Get() != nullptr;
	}
	bool IsValid(bool bEvenIfGarbage = false) const
	{
		return WeakPtr.IsValid(bEvenIfGarbage);
	}
	bool IsStale(bool bIncludingGarbage = true) const
	{
		return WeakPtr.IsStale(bIncludingGarbage);
	}
	bool IsExplicitlyNull() const
	{
		return WeakPtr.IsExplicitlyNull();
	}
	void Reset()
	{
		WeakPtr.Reset();
	}
	const FWeakObjectPtr& GetWeakPtr() const
	{
		return WeakPtr;
	}

	template <class U>
	bool operator==(const TWeakObjectPtr<U>& Other) const
	{
		return WeakPtr == Other.GetWeakPtr();
	}
	template <class U>
	bool operator==(const U* Other) const
	{
		return Get() == Other;
	}
	bool operator==(std::nullptr_t) const
	{
		return Get() == nullptr;
	}

	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr)
	{
		return GetTypeHash(Ptr.WeakPtr);
	}

private:
	FWeakObjectPtr WeakPtr;
};
