// TObjectPtr<T>: the engine's object reference type for members. In the host it is a plain
// pointer with the engine's interface (the engine adds lazy loading and access tracking).
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <cstddef>
#include <type_traits>

class UObject;

template <typename T>
struct TObjectPtr
{
	using ElementType = T;

	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t)
	{
	}
	TObjectPtr(T* InObject)
		: Object(InObject)
	{
	}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TObjectPtr(const TObjectPtr<U>& Other)
		: Object(Other.Get())
	{
	}

	TObjectPtr& operator=(T* InObject)
	{
		Object = InObject;
		return *this;
	}
	TObjectPtr& operator=(std::nullptr_t)
	{
		Object = nullptr;
		return *this;
	}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TObjectPtr& operator=(const TObjectPtr<U>& Other)
	{
		Object = Other.Get();
		return *this;
	}

	T* Get() const
	{
		return Object;
	}
	operator T*() const
	{
		return Object;
	}
	T* operator->() const
	{
		return Object;
	}
	T& operator*() const
	{
		return *Object;
	}
	explicit operator bool() const
	{
		return Object != nullptr;
	}
	bool operator!() const
	{
		return Object == nullptr;
	}

	bool operator==(std::nullptr_t) const
	{
		return Object == nullptr;
	}
	template <typename U>
	bool operator==(U* Other) const
	{
		return Object == Other;
	}
	template <typename U>
	bool operator==(const TObjectPtr<U>& Other) const
	{
		return Object == Other.Get();
	}

	friend uint32 GetTypeHash(const TObjectPtr& Ptr)
	{
		return PointerHash(Ptr.Object);
	}

private:
	T* Object = nullptr;
};

static_assert(sizeof(TObjectPtr<UObject>) == sizeof(UObject*), "TObjectPtr must have the layout of a pointer: object properties read it as one");

template <typename T>
T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
	return Ptr.Get();
}

template <typename T>
T* ToRawPtr(T* Ptr)
{
	return Ptr;
}
