// TSoftObjectPtr<T> and TSoftClassPtr<T>: a path to an object plus a weak pointer to it once
// resolved. Soft object properties store FSoftObjectPtr; the typed wrappers add T.
#pragma once

#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <cstddef>

class UClass;

struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	explicit FSoftObjectPtr(const FSoftObjectPath& InObjectPath)
		: ObjectPath(InObjectPath)
	{
	}
	explicit FSoftObjectPtr(const UObject* Object);

	/** The object if it is in memory. */
	UObject* Get() const;
	/** The object, loading it if needed. */
	UObject* LoadSynchronous() const;
	const FSoftObjectPath& ToSoftObjectPath() const
	{
		return ObjectPath;
	}
	FString ToString() const
	{
		return ObjectPath.ToString();
	}
	bool IsNull() const
	{
		return ObjectPath.IsNull();
	}
	bool IsValid() const
	{
		return Get() != nullptr;
	}
	/** Set, but the object is not in memory. */
	bool IsPending() const
	{
		return !IsNull() && !IsValid();
	}
	void Reset()
	{
		ObjectPath.Reset();
		WeakPtr.Reset();
	}

	FSoftObjectPtr& operator=(const UObject* Object);
	FSoftObjectPtr& operator=(const FSoftObjectPath& InObjectPath)
	{
		ObjectPath = InObjectPath;
		WeakPtr.Reset();
		return *this;
	}

	bool operator==(const FSoftObjectPtr& Other) const
	{
		return ObjectPath == Other.ObjectPath;
	}
	bool operator!=(const FSoftObjectPtr& Other) const
	{
		return !(*this == Other);
	}
	friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr)
	{
		return GetTypeHash(Ptr.ObjectPath);
	}

private:
	FSoftObjectPath ObjectPath;
	mutable FWeakObjectPtr WeakPtr;
};

template <class T = UObject>
struct TSoftObjectPtr
{
	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t)
	{
	}
	TSoftObjectPtr(const FSoftObjectPath& ObjectPath)
		: SoftObjectPtr(ObjectPath)
	{
	}
	template <class U>
	TSoftObjectPtr(U* Object)
		: SoftObjectPtr((const UObject*)static_cast<const T*>(Object))
	{
	}
	template <class U>
	TSoftObjectPtr(const TObjectPtr<U>& Object)
		: SoftObjectPtr((const UObject*)static_cast<const T*>(Object.Get()))
	{
	}

	template <class U>
	TSoftObjectPtr& operator=(U* Object)
	{
		SoftObjectPtr = (const UObject*)static_cast<const T*>(Object);
		return *this;
	}
	TSoftObjectPtr& operator=(const FSoftObjectPath& ObjectPath)
	{
		SoftObjectPtr = ObjectPath;
		return *this;
	}
	TSoftObjectPtr& operator=(std::nullptr_t)
	{
		SoftObjectPtr.Reset();
		return *this;
	}

	T* Get() const
	{
		return (T*)SoftObjectPtr.Get();
	}
	T* LoadSynchronous() const
	{
		return (T*)SoftObjectPtr.LoadSynchronous();
	}
	T* operator->() const
	{
		return Get();
	}
	explicit operator bool() const
	{
		return IsValid();
	}
	bool IsNull() const
	{
		return SoftObjectPtr.IsNull();
	}
	bool IsValid() const
	{
		return SoftObjectPtr.IsValid();
	}
	bool IsPending() const
	{
		return SoftObjectPtr.IsPending();
	}
	void Reset()
	{
		SoftObjectPtr.Reset();
	}
	const FSoftObjectPath& ToSoftObjectPath() const
	{
		return SoftObjectPtr.ToSoftObjectPath();
	}
	FString ToString() const
	{
		return SoftObjectPtr.ToString();
	}
	FString GetLongPackageName() const
	{
		return ToSoftObjectPath().GetLongPackageName();
	}
	FString GetAssetName() const
	{
		return ToSoftObjectPath().GetAssetName();
	}

	bool operator==(const TSoftObjectPtr& Other) const
	{
		return SoftObjectPtr == Other.SoftObjectPtr;
	}
	friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr)
	{
		return GetTypeHash(Ptr.SoftObjectPtr);
	}

private:
	FSoftObjectPtr SoftObjectPtr;
};

template <class T = UObject>
struct TSoftClassPtr
{
	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t)
	{
	}
	TSoftClassPtr(const FSoftObjectPath& ObjectPath)
		: SoftObjectPtr(ObjectPath)
	{
	}
	TSoftClassPtr(const UClass* Class)
		: SoftObjectPtr((const UObject*)Class)
	{
	}

	TSoftClassPtr& operator=(const UClass* Class)
	{
		SoftObjectPtr = (const UObject*)Class;
		return *this;
	}
	TSoftClassPtr& operator=(std::nullptr_t)
	{
		SoftObjectPtr.Reset();
		return *this;
	}

	UClass* Get() const
	{
		return (UClass*)SoftObjectPtr.Get();
	}
	UClass* LoadSynchronous() const
	{
		return (UClass*)SoftObjectPtr.LoadSynchronous();
	}
	explicit operator bool() const
	{
		return IsValid();
	}
	bool IsNull() const
	{
		return SoftObjectPtr.IsNull();
	}
	bool IsValid() const
	{
		return SoftObjectPtr.IsValid();
	}
	bool IsPending() const
	{
		return SoftObjectPtr.IsPending();
	}
	void Reset()
	{
		SoftObjectPtr.Reset();
	}
	const FSoftObjectPath& ToSoftObjectPath() const
	{
		return SoftObjectPtr.ToSoftObjectPath();
	}
	FString ToString() const
	{
		return SoftObjectPtr.ToString();
	}

	bool operator==(const TSoftClassPtr& Other) const
	{
		return SoftObjectPtr == Other.SoftObjectPtr;
	}

private:
	FSoftObjectPtr SoftObjectPtr;
};

static_assert(sizeof(TSoftObjectPtr<UObject>) == sizeof(FSoftObjectPtr), "soft object properties read TSoftObjectPtr as FSoftObjectPtr");
static_assert(sizeof(TSoftClassPtr<UObject>) == sizeof(FSoftObjectPtr), "soft class properties read TSoftClassPtr as FSoftObjectPtr");
