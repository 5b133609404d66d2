// TUniquePtr: single-owner pointer.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <memory>
#include <type_traits>

template <typename T>
struct TDefaultDelete
{
	TDefaultDelete() = default;
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TDefaultDelete(const TDefaultDelete<U>&)
	{
	}
	void operator()(T* Ptr) const
	{
		delete Ptr;
	}
};

template <typename T>
struct TDefaultDelete<T[]>
{
	void operator()(T* Ptr) const
	{
		delete[] Ptr;
	}
};

template <typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr
{
	template <typename, typename>
	friend class TUniquePtr;

public:
	using ElementType = T;

	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	explicit TUniquePtr(T* InPtr) : Impl(InPtr) {}
	TUniquePtr(T* InPtr, Deleter InDeleter) : Impl(InPtr, MoveTemp(InDeleter)) {}
	TUniquePtr(TUniquePtr&&) = default;
	TUniquePtr& operator=(TUniquePtr&&) = default;
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;

	template <typename U, typename OtherDeleter, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TUniquePtr(TUniquePtr<U, OtherDeleter>&& Other) : Impl(MoveTemp(Other.Impl))
	{
	}
	template <typename U, typename OtherDeleter, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TUniquePtr& operator=(TUniquePtr<U, OtherDeleter>&& Other)
	{
		Impl = MoveTemp(Other.Impl);
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t)
	{
		Impl.reset();
		return *this;
	}

	FORCEINLINE bool IsValid() const
	{
		return Impl != nullptr;
	}
	FORCEINLINE explicit operator bool() const
	{
		return Impl != nullptr;
	}
	FORCEINLINE T* operator->() const
	{
		return Impl.get();
	}
	FORCEINLINE T& operator*() const
	{
		return *Impl;
	}
	FORCEINLINE T* Get() const
	{
		return Impl.get();
	}
	FORCEINLINE T* Release()
	{
		return Impl.release();
	}
	FORCEINLINE void Reset(T* InPtr = nullptr)
	{
		Impl.reset(InPtr);
	}
	Deleter& GetDeleter()
	{
		return Impl.get_deleter();
	}

	friend bool operator==(const TUniquePtr& A, const TUniquePtr& B)
	{
		return A.Get() == B.Get();
	}
	friend bool operator!=(const TUniquePtr& A, const TUniquePtr& B)
	{
		return A.Get() != B.Get();
	}
	friend bool operator==(const TUniquePtr& A, std::nullptr_t)
	{
		return !A.IsValid();
	}
	friend bool operator!=(const TUniquePtr& A, std::nullptr_t)
	{
		return A.IsValid();
	}
	friend uint32 GetTypeHash(const TUniquePtr& Ptr)
	{
		return PointerHash(Ptr.Get());
	}

private:
	std::unique_ptr<T, Deleter> Impl;
};

template <typename T, typename Deleter>
class TUniquePtr<T[], Deleter>
{
public:
	TUniquePtr() = default;
	explicit TUniquePtr(T* InPtr) : Impl(InPtr) {}
	TUniquePtr(TUniquePtr&&) = default;
	TUniquePtr& operator=(TUniquePtr&&) = default;

	FORCEINLINE bool IsValid() const
	{
		return Impl != nullptr;
	}
	FORCEINLINE explicit operator bool() const
	{
		return Impl != nullptr;
	}
	FORCEINLINE T& operator[](SIZE_T Index) const
	{
		return Impl[Index];
	}
	FORCEINLINE T* Get() const
	{
		return Impl.get();
	}
	FORCEINLINE T* Release()
	{
		return Impl.release();
	}
	FORCEINLINE void Reset(T* InPtr = nullptr)
	{
		Impl.reset(InPtr);
	}

private:
	std::unique_ptr<T[], Deleter> Impl;
};

template <typename T, typename... TArgs>
FORCEINLINE std::enable_if_t<!std::is_array_v<T>, TUniquePtr<T>> MakeUnique(TArgs&&... Args)
{
	return TUniquePtr<T>(new T(Forward<TArgs>(Args)...));
}

template <typename T>
FORCEINLINE std::enable_if_t<std::is_unbounded_array_v<T>, TUniquePtr<T>> MakeUnique(SIZE_T Size)
{
	using ElementType = std::remove_extent_t<T>;
	return TUniquePtr<T>(new ElementType[Size]());
}
