// TStrongObjectPtr<T>: keeps an object alive (CollectGarbage does not destroy it) for as long as
// the pointer holds it, from code that is not itself an object.
#pragma once

#include "UObject/Object.h"

namespace UE::CoreUObject::Host
{
	/** Counts the strong holders of an object; CollectGarbage keeps objects with holders. */
	COREUOBJECT_API void AddStrongReference(UObject* Object);
	COREUOBJECT_API void ReleaseStrongReference(UObject* Object);
}

template <typename ObjectType>
class TStrongObjectPtr
{
public:
	TStrongObjectPtr() = default;
	TStrongObjectPtr(std::nullptr_t)
	{
	}
	explicit TStrongObjectPtr(ObjectType* InObject)
	{
		Reset(InObject);
	}
	TStrongObjectPtr(const TStrongObjectPtr& Other)
	{
		Reset(Other.Get());
	}
	TStrongObjectPtr(TStrongObjectPtr&& Other)
		: Object(Other.Object)
	{
		Other.Object = nullptr;
	}
	~TStrongObjectPtr()
	{
		Reset();
	}
	TStrongObjectPtr& operator=(const TStrongObjectPtr& Other)
	{
		if (this != &Other)
		{
			Reset(Other.Get());
		}
		return *this;
	}
	TStrongObjectPtr& operator=(TStrongObjectPtr&& Other)
	{
		if (this != &Other)
		{
			Reset();
			Object = Other.Object;
			Other.Object = nullptr;
		}
		return *this;
	}

	ObjectType* Get() const
	{
		return Object;
	}
	ObjectType* operator->() const
	{
		return Object;
	}
	ObjectType& operator*() const
	{
		return *Object;
	}
	explicit operator bool() const
	{
		return Object != nullptr;
	}
	bool IsValid() const
	{
		return Object != nullptr;
	}

	void Reset(ObjectType* NewObject = nullptr)
	{
		if (NewObject)
		{
			UE::CoreUObject::Host::AddStrongReference((UObject*)NewObject);
		}
		if (Object)
		{
			UE::CoreUObject::Host::ReleaseStrongReference((UObject*)Object);
		}
		Object = NewObject;
	}

	bool operator==(const TStrongObjectPtr& Other) const
	{
		return Object == Other.Object;
	}

private:
	ObjectType* Object = nullptr;
};
