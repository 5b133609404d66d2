// TSharedPtr, TSharedRef, TWeakPtr and friends.
//
// Built over the standard shared pointer: its reference counts are atomic, which satisfies
// ESPMode::ThreadSafe (the UE5 default); NotThreadSafe pointers get the same (stronger) guarantee.
// As in the engine, only the counts are thread-safe, never the pointee.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <memory>
#include <type_traits>

enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	ThreadSafe = 1
};

template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedRef;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TWeakPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis;

namespace UE::Core::Private
{
	/** Access to the standard pointer inside, for casts and conversions between our pointer types. */
	struct FSharedPointerAccess
	{
		template <typename PtrType>
		static auto& Std(PtrType& Ptr)
		{
			return Ptr.Impl;
		}
		template <typename PtrType>
		static const auto& Std(const PtrType& Ptr)
		{
			return Ptr.Impl;
		}
		template <typename ResultType, typename StdType>
		static ResultType Make(StdType&& Impl)
		{
			ResultType Result;
			Result.Impl = Forward<StdType>(Impl);
			return Result;
		}
		template <typename ObjectType, ESPMode Mode, typename StdType>
		static TSharedRef<ObjectType, Mode> MakeRef(StdType&& Impl)
		{
			return TSharedRef<ObjectType, Mode>(Forward<StdType>(Impl), 0);
		}
	};
}

/** Wraps a raw pointer (and an optional deleter) for implicit conversion into a shared pointer. */
template <class ObjectType, class DeleterType = std::default_delete<ObjectType>>
struct TRawPtrProxy
{
	ObjectType* Object;
	DeleterType Deleter;

	explicit TRawPtrProxy(ObjectType* InObject) : Object(InObject), Deleter() {}
	TRawPtrProxy(ObjectType* InObject, DeleterType&& InDeleter) : Object(InObject), Deleter(MoveTemp(InDeleter)) {}
};

template <class ObjectType>
FORCEINLINE TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
	return TRawPtrProxy<ObjectType>(InObject);
}

template <class ObjectType, class DeleterType>
FORCEINLINE TRawPtrProxy<ObjectType, std::decay_t<DeleterType>> MakeShareable(ObjectType* InObject, DeleterType&& InDeleter)
{
	return TRawPtrProxy<ObjectType, std::decay_t<DeleterType>>(InObject, std::decay_t<DeleterType>(Forward<DeleterType>(InDeleter)));
}

/** A non-null shared reference. */
template <class ObjectType, ESPMode Mode>
class TSharedRef
{
	friend struct UE::Core::Private::FSharedPointerAccess;
	template <class, ESPMode>
	friend class TSharedRef;
	template <class, ESPMode>
	friend class TSharedPtr;
	template <class, ESPMode>
	friend class TWeakPtr;

public:
	using ElementType = ObjectType;
	static constexpr ESPMode Mode_ = Mode;

	/** Takes ownership of a new object; it must not be null. */
	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	explicit TSharedRef(OtherType* InObject) : Impl(InObject)
	{
		checkf(InObject != nullptr, TEXT("TSharedRef made from a null pointer"));
	}

	template <typename OtherType, typename DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(OtherType* InObject, DeleterType&& InDeleter) : Impl(InObject, Forward<DeleterType>(InDeleter))
	{
		checkf(InObject != nullptr, TEXT("TSharedRef made from a null pointer"));
	}

	template <typename OtherType, typename DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(const TRawPtrProxy<OtherType, DeleterType>& InRawPtrProxy) : Impl(InRawPtrProxy.Object, InRawPtrProxy.Deleter)
	{
		checkf(InRawPtrProxy.Object != nullptr, TEXT("TSharedRef made from a null pointer"));
	}

	TSharedRef(const TSharedRef&) = default;
	TSharedRef& operator=(const TSharedRef&) = default;
	// Moving copies: a shared reference may never become null.
	TSharedRef(TSharedRef&& Other) : Impl(Other.Impl) {}
	TSharedRef& operator=(TSharedRef&& Other)
	{
		Impl = Other.Impl;
		return *this;
	}

	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other) : Impl(Other.Impl)
	{
	}

	/** Aliasing: shares Other's ownership but points at InObject. */
	template <typename OtherType>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject) : Impl(Other.Impl, InObject)
	{
		check(InObject != nullptr);
	}

	FORCEINLINE TSharedPtr<ObjectType, Mode> ToSharedPtr() const
	{
		return TSharedPtr<ObjectType, Mode>(*this);
	}
	FORCEINLINE TWeakPtr<ObjectType, Mode> ToWeakPtr() const
	{
		return TWeakPtr<ObjectType, Mode>(*this);
	}

	FORCEINLINE ObjectType& Get() const
	{
		return *Impl;
	}
	FORCEINLINE ObjectType& operator*() const
	{
		return *Impl;
	}
	FORCEINLINE ObjectType* operator->() const
	{
		return Impl.get();
	}
	FORCEINLINE int32 GetSharedReferenceCount() const
	{
		return (int32)Impl.use_count();
	}
	FORCEINLINE bool IsUnique() const
	{
		return Impl.use_count() == 1;
	}
	/** Always true: a shared reference is never null. */
	FORCEINLINE bool IsValid() const
	{
		return true;
	}

	friend uint32 GetTypeHash(const TSharedRef& Ref)
	{
		return PointerHash(Ref.Impl.get());
	}

private:
	TSharedRef(std::shared_ptr<ObjectType> InImpl, int) : Impl(MoveTemp(InImpl))
	{
		checkf(Impl != nullptr, TEXT("TSharedRef made from a null pointer"));
	}

	std::shared_ptr<ObjectType> Impl;
};

/** A nullable shared pointer. */
template <class ObjectType, ESPMode Mode>
class TSharedPtr
{
	friend struct UE::Core::Private::FSharedPointerAccess;
	template <class, ESPMode>
	friend class TSharedRef;
	template <class, ESPMode>
	friend class TSharedPtr;
	template <class, ESPMode>
	friend class TWeakPtr;

public:
	using ElementType = ObjectType;

	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}

	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	explicit TSharedPtr(OtherType* InObject) : Impl(InObject)
	{
	}

	template <typename OtherType, typename DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(OtherType* InObject, DeleterType&& InDeleter) : Impl(InObject, Forward<DeleterType>(InDeleter))
	{
	}

	template <typename OtherType, typename DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TRawPtrProxy<OtherType, DeleterType>& InRawPtrProxy)
	{
		if (InRawPtrProxy.Object)
		{
			Impl = std::shared_ptr<ObjectType>(InRawPtrProxy.Object, InRawPtrProxy.Deleter);
		}
	}

	TSharedPtr(const TSharedPtr&) = default;
	TSharedPtr(TSharedPtr&&) = default;
	TSharedPtr& operator=(const TSharedPtr&) = default;
	TSharedPtr& operator=(TSharedPtr&&) = default;

	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other) : Impl(Other.Impl)
	{
	}
	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(TSharedPtr<OtherType, Mode>&& Other) : Impl(MoveTemp(Other.Impl))
	{
	}
	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other) : Impl(Other.Impl)
	{
	}

	/** Aliasing: shares Other's ownership but points at InObject. */
	template <typename OtherType>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other, ObjectType* InObject) : Impl(Other.Impl, InObject)
	{
	}
	template <typename OtherType>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject) : Impl(Other.Impl, InObject)
	{
	}

	TSharedPtr& operator=(std::nullptr_t)
	{
		Impl.reset();
		return *this;
	}

	template <typename OtherType, typename DeleterType>
	TSharedPtr& operator=(const TRawPtrProxy<OtherType, DeleterType>& InRawPtrProxy)
	{
		*this = TSharedPtr(InRawPtrProxy);
		return *this;
	}

	/** Converts to a shared reference; the pointer must be valid. */
	FORCEINLINE TSharedRef<ObjectType, Mode> ToSharedRef() const&
	{
		checkf(IsValid(), TEXT("ToSharedRef called on a null TSharedPtr"));
		return TSharedRef<ObjectType, Mode>(Impl, 0);
	}
	FORCEINLINE TSharedRef<ObjectType, Mode> ToSharedRef() &&
	{
		checkf(IsValid(), TEXT("ToSharedRef called on a null TSharedPtr"));
		return TSharedRef<ObjectType, Mode>(MoveTemp(Impl), 0);
	}
	FORCEINLINE TWeakPtr<ObjectType, Mode> ToWeakPtr() const
	{
		return TWeakPtr<ObjectType, Mode>(*this);
	}

	FORCEINLINE ObjectType* Get() const
	{
		return Impl.get();
	}
	FORCEINLINE explicit operator bool() const
	{
		return Impl != nullptr;
	}
	FORCEINLINE bool IsValid() const
	{
		return Impl != nullptr;
	}
	FORCEINLINE ObjectType& operator*() const
	{
		checkf(IsValid(), TEXT("Dereferencing a null TSharedPtr"));
		return *Impl;
	}
	FORCEINLINE ObjectType* operator->() const
	{
		checkf(IsValid(), TEXT("Dereferencing a null TSharedPtr"));
		return Impl.get();
	}
	FORCEINLINE void Reset()
	{
		Impl.reset();
	}
	FORCEINLINE int32 GetSharedReferenceCount() const
	{
		return (int32)Impl.use_count();
	}
	FORCEINLINE bool IsUnique() const
	{
		return Impl.use_count() == 1;
	}

	friend uint32 GetTypeHash(const TSharedPtr& Ptr)
	{
		return PointerHash(Ptr.Impl.get());
	}

private:
	std::shared_ptr<ObjectType> Impl;
};

/** A weak pointer: observes without owning. */
template <class ObjectType, ESPMode Mode>
class TWeakPtr
{
	friend struct UE::Core::Private::FSharedPointerAccess;
	template <class, ESPMode>
	friend class TWeakPtr;

public:
	using ElementType = ObjectType;

	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}
	TWeakPtr(const TWeakPtr&) = default;
	TWeakPtr(TWeakPtr&&) = default;
	TWeakPtr& operator=(const TWeakPtr&) = default;
	TWeakPtr& operator=(TWeakPtr&&) = default;

	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TSharedRef<OtherType, Mode>& Ref) : Impl(UE::Core::Private::FSharedPointerAccess::Std(Ref))
	{
	}
	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TSharedPtr<OtherType, Mode>& Ptr) : Impl(UE::Core::Private::FSharedPointerAccess::Std(Ptr))
	{
	}
	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TWeakPtr<OtherType, Mode>& Other) : Impl(Other.Impl)
	{
	}

	TWeakPtr& operator=(std::nullptr_t)
	{
		Impl.reset();
		return *this;
	}

	FORCEINLINE TSharedPtr<ObjectType, Mode> Pin() const
	{
		return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<ObjectType, Mode>>(Impl.lock());
	}
	FORCEINLINE bool IsValid() const
	{
		return !Impl.expired();
	}
	FORCEINLINE void Reset()
	{
		Impl.reset();
	}
	FORCEINLINE bool HasSameObject(const void* InOtherPtr) const
	{
		return Pin().Get() == InOtherPtr;
	}

	bool operator==(const TWeakPtr& Other) const
	{
		return !Impl.owner_before(Other.Impl) && !Other.Impl.owner_before(Impl);
	}
	bool operator!=(const TWeakPtr& Other) const
	{
		return !(*this == Other);
	}

	friend uint32 GetTypeHash(const TWeakPtr& Ptr)
	{
		return PointerHash(Ptr.Pin().Get());
	}

private:
	std::weak_ptr<ObjectType> Impl;
};

/** Lets an object hand out shared references to itself. */
template <class ObjectType, ESPMode Mode>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	TSharedRef<ObjectType, Mode> AsShared()
	{
		return UE::Core::Private::FSharedPointerAccess::MakeRef<ObjectType, Mode>(this->shared_from_this());
	}
	TSharedRef<const ObjectType, Mode> AsShared() const
	{
		return UE::Core::Private::FSharedPointerAccess::MakeRef<const ObjectType, Mode>(
			std::shared_ptr<const ObjectType>(this->shared_from_this()));
	}
	TWeakPtr<ObjectType, Mode> AsWeak()
	{
		return TWeakPtr<ObjectType, Mode>(AsShared());
	}
	bool DoesSharedInstanceExist() const
	{
		return !this->weak_from_this().expired();
	}

protected:
	TSharedFromThis() = default;
	TSharedFromThis(const TSharedFromThis&) : std::enable_shared_from_this<ObjectType>() {}
	TSharedFromThis& operator=(const TSharedFromThis&)
	{
		return *this;
	}
	~TSharedFromThis() = default;

	template <class OtherType>
	static TSharedRef<OtherType, Mode> SharedThis(OtherType* ThisPtr)
	{
		return StaticCastSharedRef<OtherType>(ThisPtr->AsShared());
	}
	template <class OtherType>
	static TSharedRef<const OtherType, Mode> SharedThis(const OtherType* ThisPtr)
	{
		return StaticCastSharedRef<const OtherType>(ThisPtr->AsShared());
	}
};

/** Allocates the object and its reference counts in one block. */
template <typename InObjectType, ESPMode InMode = ESPMode::ThreadSafe, typename... InArgTypes>
FORCEINLINE TSharedRef<InObjectType, InMode> MakeShared(InArgTypes&&... Args)
{
	return UE::Core::Private::FSharedPointerAccess::MakeRef<InObjectType, InMode>(std::make_shared<InObjectType>(Forward<InArgTypes>(Args)...));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedRef<CastToType, Mode> StaticCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return UE::Core::Private::FSharedPointerAccess::MakeRef<CastToType, Mode>(
		std::static_pointer_cast<CastToType>(UE::Core::Private::FSharedPointerAccess::Std(InSharedRef)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedPtr<CastToType, Mode> StaticCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<CastToType, Mode>>(
		std::static_pointer_cast<CastToType>(UE::Core::Private::FSharedPointerAccess::Std(InSharedPtr)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedRef<CastToType, Mode> ConstCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return UE::Core::Private::FSharedPointerAccess::MakeRef<CastToType, Mode>(
		std::const_pointer_cast<CastToType>(UE::Core::Private::FSharedPointerAccess::Std(InSharedRef)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedPtr<CastToType, Mode> ConstCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<CastToType, Mode>>(
		std::const_pointer_cast<CastToType>(UE::Core::Private::FSharedPointerAccess::Std(InSharedPtr)));
}

// Comparisons compare the pointed-at addresses.

template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedPtr<A, Mode>& L, const TSharedPtr<B, Mode>& R)
{
	return L.Get() == R.Get();
}
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedPtr<A, Mode>& L, const TSharedPtr<B, Mode>& R)
{
	return L.Get() != R.Get();
}
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedRef<A, Mode>& L, const TSharedRef<B, Mode>& R)
{
	return &L.Get() == &R.Get();
}
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedRef<A, Mode>& L, const TSharedRef<B, Mode>& R)
{
	return &L.Get() != &R.Get();
}
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedPtr<A, Mode>& L, const TSharedRef<B, Mode>& R)
{
	return L.Get() == &R.Get();
}
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedPtr<A, Mode>& L, const TSharedRef<B, Mode>& R)
{
	return L.Get() != &R.Get();
}
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedRef<A, Mode>& L, const TSharedPtr<B, Mode>& R)
{
	return &L.Get() == R.Get();
}
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedRef<A, Mode>& L, const TSharedPtr<B, Mode>& R)
{
	return &L.Get() != R.Get();
}
template <class A, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedPtr<A, Mode>& L, std::nullptr_t)
{
	return !L.IsValid();
}
template <class A, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedPtr<A, Mode>& L, std::nullptr_t)
{
	return L.IsValid();
}
template <class A, ESPMode Mode>
FORCEINLINE bool operator==(std::nullptr_t, const TSharedPtr<A, Mode>& R)
{
	return !R.IsValid();
}
template <class A, ESPMode Mode>
FORCEINLINE bool operator!=(std::nullptr_t, const TSharedPtr<A, Mode>& R)
{
	return R.IsValid();
}
template <class A, ESPMode Mode>
FORCEINLINE bool operator==(const TWeakPtr<A, Mode>& L, std::nullptr_t)
{
	return !L.IsValid();
}
template <class A, ESPMode Mode>
FORCEINLINE bool operator!=(const TWeakPtr<A, Mode>& L, std::nullptr_t)
{
	return L.IsValid();
}
