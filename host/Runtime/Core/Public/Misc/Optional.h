// TOptional: a value that may be unset.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <new>
#include <type_traits>

struct FNullOpt
{
	explicit constexpr FNullOpt(int) {}
};
inline constexpr FNullOpt NullOpt{0};

template <typename OptionalType>
struct TOptional
{
	using ElementType = OptionalType;

	TOptional() = default;
	TOptional(FNullOpt) {}
	TOptional(const OptionalType& InValue)
	{
		Emplace(InValue);
	}
	TOptional(OptionalType&& InValue)
	{
		Emplace(MoveTempIfPossible(InValue));
	}
	TOptional(const TOptional& Other)
	{
		if (Other.bIsSet)
		{
			Emplace(Other.GetValue());
		}
	}
	TOptional(TOptional&& Other)
	{
		if (Other.bIsSet)
		{
			Emplace(MoveTempIfPossible(Other.GetValue()));
		}
	}
	~TOptional()
	{
		Reset();
	}

	TOptional& operator=(const TOptional& Other)
	{
		if (this != &Other)
		{
			Reset();
			if (Other.bIsSet)
			{
				Emplace(Other.GetValue());
			}
		}
		return *this;
	}
	TOptional& operator=(TOptional&& Other)
	{
		if (this != &Other)
		{
			Reset();
			if (Other.bIsSet)
			{
				Emplace(MoveTempIfPossible(Other.GetValue()));
			}
		}
		return *this;
	}
	TOptional& operator=(const OptionalType& InValue)
	{
		if (&InValue != Ptr())
		{
			Reset();
			Emplace(InValue);
		}
		return *this;
	}
	TOptional& operator=(OptionalType&& InValue)
	{
		if (&InValue != Ptr())
		{
			Reset();
			Emplace(MoveTempIfPossible(InValue));
		}
		return *this;
	}

	template <typename... ArgsType>
	OptionalType& Emplace(ArgsType&&... Args)
	{
		Reset();
		OptionalType* Result = new (Storage) OptionalType(Forward<ArgsType>(Args)...);
		bIsSet = true;
		return *Result;
	}

	void Reset()
	{
		if (bIsSet)
		{
			bIsSet = false;
			Ptr()->~OptionalType();
		}
	}

	FORCEINLINE bool IsSet() const
	{
		return bIsSet;
	}
	FORCEINLINE explicit operator bool() const
	{
		return bIsSet;
	}

	OptionalType& GetValue()
	{
		checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or use Get(DefaultValue) instead."));
		return *Ptr();
	}
	const OptionalType& GetValue() const
	{
		checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or use Get(DefaultValue) instead."));
		return *Ptr();
	}
	OptionalType* operator->()
	{
		return &GetValue();
	}
	const OptionalType* operator->() const
	{
		return &GetValue();
	}
	OptionalType& operator*()
	{
		return GetValue();
	}
	const OptionalType& operator*() const
	{
		return GetValue();
	}
	const OptionalType& Get(const OptionalType& DefaultValue) const
	{
		return IsSet() ? *Ptr() : DefaultValue;
	}
	OptionalType* GetPtrOrNull()
	{
		return IsSet() ? Ptr() : nullptr;
	}
	const OptionalType* GetPtrOrNull() const
	{
		return IsSet() ? Ptr() : nullptr;
	}

	friend bool operator==(const TOptional& Lhs, const TOptional& Rhs)
	{
		if (Lhs.bIsSet != Rhs.bIsSet)
		{
			return false;
		}
		return !Lhs.bIsSet || *Lhs.Ptr() == *Rhs.Ptr();
	}
	friend bool operator!=(const TOptional& Lhs, const TOptional& Rhs)
	{
		return !(Lhs == Rhs);
	}
	friend uint32 GetTypeHash(const TOptional& Optional)
	{
		return Optional.IsSet() ? GetTypeHash(*Optional.Ptr()) : 0;
	}

private:
	OptionalType* Ptr()
	{
		return std::launder(reinterpret_cast<OptionalType*>(Storage));
	}
	const OptionalType* Ptr() const
	{
		return std::launder(reinterpret_cast<const OptionalType*>(Storage));
	}

	alignas(OptionalType) unsigned char Storage[sizeof(OptionalType)];
	bool bIsSet = false;
};

template <typename T>
TOptional<std::decay_t<T>> MakeOptional(T&& Value)
{
	return TOptional<std::decay_t<T>>(Forward<T>(Value));
}
