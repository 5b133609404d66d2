// Allocation policies for TArray and the containers built on it.
//
// A policy provides ForElementType<T> holding the storage. Unlike the engine's policies these move
// elements themselves when the storage changes (move-construct + destroy), so element types with
// self-references or non-trivial moves stay correct.
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <cstdlib>
#include <new>

namespace UE::Core::Private
{
	inline void* AllocateElements(size_t Count, size_t ElementSize, size_t Alignment)
	{
		const size_t Bytes = Count * ElementSize;
		if (Alignment <= alignof(std::max_align_t))
		{
			void* Result = std::malloc(Bytes ? Bytes : 1);
			if (!Result)
			{
				throw std::bad_alloc();
			}
			return Result;
		}
		return ::operator new(Bytes ? Bytes : 1, std::align_val_t(Alignment));
	}

	inline void FreeElements(void* Ptr, size_t Alignment)
	{
		if (!Ptr)
		{
			return;
		}
		if (Alignment <= alignof(std::max_align_t))
		{
			std::free(Ptr);
		}
		else
		{
			::operator delete(Ptr, std::align_val_t(Alignment));
		}
	}

	/** The engine's default growth: 4 at first, then about 3/8 more plus 16. */
	inline int32 CalculateSlackGrow(int32 NumElements, int32 NumAllocatedElements)
	{
		if (NumAllocatedElements == 0 && NumElements <= 4)
		{
			return 4;
		}
		const int64 Grow = (int64)NumElements + 3 * (int64)NumElements / 8 + 16;
		return Grow > 0x7fffffff ? 0x7fffffff : (int32)Grow;
	}
}

/** Heap storage. */
class FHeapAllocator
{
public:
	enum { NeedsElementType = true };
	enum { RequireRangeCheck = true };

	template <typename ElementType>
	class ForElementType
	{
	public:
		ForElementType() = default;
		ForElementType(const ForElementType&) = delete;
		ForElementType& operator=(const ForElementType&) = delete;
		~ForElementType()
		{
			UE::Core::Private::FreeElements(Data, alignof(ElementType));
		}

		FORCEINLINE ElementType* GetAllocation() const
		{
			return Data;
		}

		static constexpr int32 GetInitialCapacity()
		{
			return 0;
		}

		/** Moves the first NumToKeep elements into storage of NewMax elements (NewMax >= NumToKeep). */
		void ResizeAllocation(int32 NumToKeep, int32 NewMax)
		{
			ElementType* NewData = nullptr;
			if (NewMax > 0)
			{
				NewData = (ElementType*)UE::Core::Private::AllocateElements((size_t)NewMax, sizeof(ElementType), alignof(ElementType));
				RelocateConstructItems<ElementType>(NewData, Data, NumToKeep);
			}
			UE::Core::Private::FreeElements(Data, alignof(ElementType));
			Data = NewData;
		}

		/** Takes over Other's elements; this storage holds no elements. Returns the capacity taken. */
		int32 MoveToEmpty(ForElementType& Other, int32 OtherNum, int32 OtherMax)
		{
			UE::Core::Private::FreeElements(Data, alignof(ElementType));
			Data = Other.Data;
			Other.Data = nullptr;
			return OtherMax;
		}

		static constexpr bool HasInlineStorage(int32)
		{
			return false;
		}

	private:
		ElementType* Data = nullptr;
	};
};

class FDefaultAllocator : public FHeapAllocator
{
};

/** Storage for NumInlineElements in place, falling back to SecondaryAllocator beyond that. */
template <uint32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator
{
public:
	enum { NeedsElementType = true };
	enum { RequireRangeCheck = true };

	template <typename ElementType>
	class ForElementType
	{
	public:
		ForElementType() = default;
		ForElementType(const ForElementType&) = delete;
		ForElementType& operator=(const ForElementType&) = delete;

		FORCEINLINE ElementType* GetAllocation() const
		{
			return Secondary.GetAllocation() ? Secondary.GetAllocation() : (ElementType*)InlineData;
		}

		static constexpr int32 GetInitialCapacity()
		{
			return (int32)NumInlineElements;
		}

		void ResizeAllocation(int32 NumToKeep, int32 NewMax)
		{
			if (NewMax <= (int32)NumInlineElements)
			{
				if (Secondary.GetAllocation())
				{
					RelocateConstructItems<ElementType>(InlineData, Secondary.GetAllocation(), NumToKeep);
					Secondary.ResizeAllocation(0, 0);
				}
			}
			else if (Secondary.GetAllocation())
			{
				Secondary.ResizeAllocation(NumToKeep, NewMax);
			}
			else
			{
				Secondary.ResizeAllocation(0, NewMax);
				RelocateConstructItems<ElementType>(Secondary.GetAllocation(), (ElementType*)InlineData, NumToKeep);
			}
		}

		int32 MoveToEmpty(ForElementType& Other, int32 OtherNum, int32 OtherMax)
		{
			if (Other.Secondary.GetAllocation())
			{
				if (Secondary.GetAllocation())
				{
					Secondary.ResizeAllocation(0, 0);
				}
				return Secondary.MoveToEmpty(Other.Secondary, OtherNum, OtherMax);
			}
			if (Secondary.GetAllocation())
			{
				Secondary.ResizeAllocation(0, 0);
			}
			RelocateConstructItems<ElementType>(InlineData, (ElementType*)Other.InlineData, OtherNum);
			return (int32)NumInlineElements;
		}

		bool HasInlineStorage(int32) const
		{
			return Secondary.GetAllocation() == nullptr;
		}

	private:
		alignas(ElementType) unsigned char InlineData[sizeof(ElementType) * NumInlineElements];
		typename SecondaryAllocator::template ForElementType<ElementType> Secondary;
	};
};

/** Storage for exactly NumInlineElements in place; growing beyond it is a fatal error. */
template <uint32 NumInlineElements>
class TFixedAllocator
{
public:
	enum { NeedsElementType = true };
	enum { RequireRangeCheck = true };

	template <typename ElementType>
	class ForElementType
	{
	public:
		ForElementType() = default;
		ForElementType(const ForElementType&) = delete;
		ForElementType& operator=(const ForElementType&) = delete;

		FORCEINLINE ElementType* GetAllocation() const
		{
			return (ElementType*)InlineData;
		}

		static constexpr int32 GetInitialCapacity()
		{
			return (int32)NumInlineElements;
		}

		void ResizeAllocation(int32 NumToKeep, int32 NewMax)
		{
			checkf(NewMax <= (int32)NumInlineElements, TEXT("TFixedAllocator: %d elements requested, capacity is %d"), NewMax, (int32)NumInlineElements);
		}

		int32 MoveToEmpty(ForElementType& Other, int32 OtherNum, int32 OtherMax)
		{
			RelocateConstructItems<ElementType>(InlineData, (ElementType*)Other.InlineData, OtherNum);
			return (int32)NumInlineElements;
		}

		static constexpr bool HasInlineStorage(int32)
		{
			return true;
		}

	private:
		alignas(ElementType) unsigned char InlineData[sizeof(ElementType) * NumInlineElements];
	};
};

/** Set and sparse-array storage use the default heap policy here. */
class FDefaultSetAllocator
{
public:
	using ElementAllocator = FDefaultAllocator;
};

template <uint32 NumInlineElements>
class TInlineSetAllocator
{
public:
	using ElementAllocator = TInlineAllocator<NumInlineElements>;
};

/** Bit arrays keep four words (128 bits) in place before using the heap, as the engine's. */
class FDefaultBitArrayAllocator : public TInlineAllocator<4>
{
};
