// TArray with non-trivial elements, allocation policies, sorting and TBitArray.

#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/BitArray.h"
#include "Containers/UnrealString.h"
#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	std::string Utf8(const FString& S)
	{
		return UE::HostOnly::ToStdString(S);
	}

	/** Counts live instances and refuses to be used after destruction, to catch double destroys and leaks. */
	struct FTracked
	{
		static int32 Live;
		int32 Value = 0;
		uint32 Canary = 0xC0FFEE;

		FTracked() { ++Live; }
		explicit FTracked(int32 InValue) : Value(InValue) { ++Live; }
		FTracked(const FTracked& Other) : Value(Other.Value)
		{
			EXPECT_EQ(Other.Canary, 0xC0FFEEu);
			++Live;
		}
		FTracked(FTracked&& Other) : Value(Other.Value)
		{
			EXPECT_EQ(Other.Canary, 0xC0FFEEu);
			Other.Value = -1;
			++Live;
		}
		FTracked& operator=(const FTracked& Other)
		{
			EXPECT_EQ(Canary, 0xC0FFEEu);
			Value = Other.Value;
			return *this;
		}
		FTracked& operator=(FTracked&& Other)
		{
			EXPECT_EQ(Canary, 0xC0FFEEu);
			Value = Other.Value;
			Other.Value = -1;
			return *this;
		}
		~FTracked()
		{
			EXPECT_EQ(Canary, 0xC0FFEEu);
			Canary = 0xDEAD;
			--Live;
		}
		bool operator==(const FTracked& Other) const
		{
			return Value == Other.Value;
		}
	};
	int32 FTracked::Live = 0;

	template <typename ArrayType>
	std::vector<int32> Values(const ArrayType& Array)
	{
		std::vector<int32> Result;
		for (const FTracked& T : Array)
		{
			Result.push_back(T.Value);
		}
		return Result;
	}
}

TEST(ContainersArrayTests, NonTrivialElementsSurviveEditing)
{
	{
		TArray<FTracked> A;
		for (int32 I = 0; I < 10; ++I)
		{
			A.Emplace(I);
		}
		A.RemoveAt(2, 3);
		EXPECT_EQ(Values(A), (std::vector<int32>{ 0, 1, 5, 6, 7, 8, 9 }));
		A.RemoveAtSwap(0);
		EXPECT_EQ(Values(A), (std::vector<int32>{ 9, 1, 5, 6, 7, 8 }));
		A.Insert(FTracked(42), 1);
		A.EmplaceAt(0, 7);
		EXPECT_EQ(Values(A), (std::vector<int32>{ 7, 9, 42, 1, 5, 6, 7, 8 }));
		EXPECT_EQ(A.Remove(FTracked(7)), 2);
		EXPECT_EQ(A.RemoveSingle(FTracked(42)), 1);
		EXPECT_EQ(A.RemoveAll([](const FTracked& T) { return T.Value > 5; }), 3);
		EXPECT_EQ(Values(A), (std::vector<int32>{ 1, 5 }));

		TArray<FTracked> Copy = A;
		TArray<FTracked> Moved = MoveTemp(A);
		EXPECT_TRUE(A.IsEmpty());
		EXPECT_EQ(Values(Copy), Values(Moved));
		Moved.SetNum(5);
		EXPECT_EQ(Moved.Num(), 5);
		Moved.SetNum(1);
		EXPECT_EQ(Values(Moved), (std::vector<int32>{ 1 }));
		// Adding an element of the array itself must not read freed storage.
		Copy.Reserve(Copy.Num());
		Copy.Add(CopyTemp(Copy[0]));
		EXPECT_EQ(Values(Copy), (std::vector<int32>{ 1, 5, 1 }));
		EXPECT_EQ(Copy.Pop().Value, 1);
	}
	EXPECT_EQ(FTracked::Live, 0);
}

TEST(ContainersArrayTests, StringsAndNestedArrays)
{
	TArray<TArray<FString>> Table;
	Table.SetNum(3);
	Table[1].Add(TEXT("a"));
	Table[1].Add(TEXT("b"));
	Table[2] = Table[1];
	Table[2][0] += TEXT("x");
	Table.RemoveAt(0);
	ASSERT_EQ(Table.Num(), 2);
	EXPECT_EQ(Utf8(Table[0][0]), "a");
	EXPECT_EQ(Utf8(Table[1][0]), "ax");
	Table.Insert(TArray<FString>{ TEXT("first") }, 0);
	EXPECT_EQ(Utf8(Table[0][0]), "first");
	EXPECT_EQ(Table[2].Num(), 2);

	TArray<TArray<float>> Zeroed;
	Zeroed.SetNumZeroed(4);
	EXPECT_TRUE(Zeroed[3].IsEmpty());
	Zeroed[3].Add(1.f);
	EXPECT_EQ(Zeroed[3].Num(), 1);
}

TEST(ContainersArrayTests, ResetKeepsTheAllocationAndEmptyTakesSlack)
{
	TArray<int32> A;
	A.Init(7, 100);
	EXPECT_EQ(A.Num(), 100);
	EXPECT_EQ(A[99], 7);
	const int32* Data = A.GetData();
	const int32 Max = A.Max();
	A.Reset();
	EXPECT_EQ(A.Num(), 0);
	EXPECT_EQ(A.Max(), Max);
	A.SetNumUninitialized(50);
	EXPECT_EQ(A.GetData(), Data) << "Reset then refill within capacity must not reallocate";
	A.Empty(10);
	EXPECT_EQ(A.Max(), 10);
	A.Empty();
	EXPECT_EQ(A.Max(), 0);
	A.AddZeroed(3);
	EXPECT_EQ(A, (TArray<int32>{ 0, 0, 0 }));
	EXPECT_EQ(A.AddUnique(0), 0);
	EXPECT_EQ(A.AddUnique(5), 3);
	EXPECT_EQ(A.Find(5), 3);
	EXPECT_EQ(A.IndexOfByPredicate([](int32 V) { return V > 4; }), 3);
	EXPECT_TRUE(A.ContainsByPredicate([](int32 V) { return V == 5; }));
	EXPECT_EQ(A.FilterByPredicate([](int32 V) { return V == 0; }).Num(), 3);
	EXPECT_EQ(*A.FindByPredicate([](int32 V) { return V == 5; }), 5);
	EXPECT_FALSE(A.IsValidIndex(4));
	EXPECT_EQ(A.Last(), 5);
}

TEST(ContainersArrayTests, InlineAllocatorSpillsToTheHeapAndBack)
{
	{
		TArray<FTracked, TInlineAllocator<4>> A;
		EXPECT_EQ(A.Max(), 4);
		for (int32 I = 0; I < 4; ++I)
		{
			A.Emplace(I);
		}
		const FTracked* Inline = A.GetData();
		A.Emplace(4);
		EXPECT_NE(A.GetData(), Inline) << "the fifth element goes to the heap";
		for (int32 I = 5; I < 20; ++I)
		{
			A.Emplace(I);
		}
		EXPECT_EQ(A.Num(), 20);
		EXPECT_EQ(A[19].Value, 19);

		TArray<FTracked, TInlineAllocator<4>> Moved = MoveTemp(A);
		EXPECT_EQ(Moved.Num(), 20);
		EXPECT_EQ(A.Num(), 0);
		EXPECT_EQ(A.Max(), 4);

		Moved.SetNum(3);
		Moved.Shrink();
		EXPECT_EQ(Moved.Max(), 4) << "shrinking below the inline size returns to inline storage";
		EXPECT_EQ(Values(Moved), (std::vector<int32>{ 0, 1, 2 }));

		TArray<FTracked, TInlineAllocator<4>> InlineMoved = MoveTemp(Moved);
		EXPECT_EQ(Values(InlineMoved), (std::vector<int32>{ 0, 1, 2 }));
		TArray<FTracked, TInlineAllocator<4>> Copied(InlineMoved);
		Copied.Append(InlineMoved);
		EXPECT_EQ(Copied.Num(), 6);
	}
	EXPECT_EQ(FTracked::Live, 0);
}

TEST(ContainersArrayTests, SortOrdersPointersByPointee)
{
	TArray<int32> Numbers = { 5, 3, 9, 1 };
	Numbers.Sort();
	EXPECT_EQ(Numbers, (TArray<int32>{ 1, 3, 5, 9 }));
	Numbers.Sort([](int32 A, int32 B) { return A > B; });
	EXPECT_EQ(Numbers, (TArray<int32>{ 9, 5, 3, 1 }));

	int32 Values3[3] = { 30, 10, 20 };
	// Addresses ascend, values do not: sorting must follow the values.
	TArray<int32*> Pointers = { &Values3[0], &Values3[1], &Values3[2] };
	Pointers.Sort();
	EXPECT_EQ(*Pointers[0], 10);
	EXPECT_EQ(*Pointers[2], 30);
	Pointers.StableSort([](const int32& A, const int32& B) { return A > B; });
	EXPECT_EQ(*Pointers[0], 30);

	// StableSort keeps the order of equal keys.
	struct FItem
	{
		int32 Key;
		int32 Order;
	};
	TArray<FItem> Items;
	for (int32 I = 0; I < 50; ++I)
	{
		Items.Add({ I % 3, I });
	}
	Items.StableSort([](const FItem& A, const FItem& B) { return A.Key < B.Key; });
	for (int32 I = 1; I < Items.Num(); ++I)
	{
		ASSERT_TRUE(Items[I - 1].Key < Items[I].Key || Items[I - 1].Order < Items[I].Order);
	}

	TArray<int32> Heap = { 5, 1, 4, 2 };
	Heap.Heapify();
	EXPECT_EQ(Heap.HeapTop(), 1);
	int32 Top = 0;
	Heap.HeapPop(Top);
	EXPECT_EQ(Top, 1);
	EXPECT_EQ(Heap.HeapTop(), 2);
}

TEST(ContainersArrayTests, ArrayViewSeesTheArray)
{
	TArray<int32> A = { 1, 2, 3 };
	TArrayView<int32> View(A);
	View[1] = 20;
	EXPECT_EQ(A[1], 20);
	TConstArrayView<int32> ConstView = A;
	EXPECT_EQ(ConstView.Num(), 3);
	EXPECT_TRUE(ConstView.Contains(3));
	EXPECT_EQ(ConstView.Slice(1, 2)[0], 20);
}

TEST(ContainersArrayTests, BitArrayWithInlineWords)
{
	TBitArray<TInlineAllocator<4>> Bits(false, 130);
	EXPECT_EQ(Bits.Num(), 130);
	EXPECT_EQ(Bits.Find(true), INDEX_NONE);
	Bits[0] = true;
	Bits[129] = true;
	EXPECT_TRUE(Bits[129]);
	EXPECT_EQ(Bits.CountSetBits(), 2);
	EXPECT_EQ(Bits.Find(true), 0);
	EXPECT_EQ(Bits.FindLast(true), 129);
	Bits.Init(true, 40);
	EXPECT_EQ(Bits.Num(), 40);
	EXPECT_EQ(Bits.CountSetBits(), 40);
	EXPECT_EQ(Bits.Add(false), 40);
	EXPECT_FALSE(Bits[40]);
	Bits.SetRange(10, 5, false);
	EXPECT_EQ(Bits.CountSetBits(), 35);
	Bits.RemoveAt(0, 10);
	EXPECT_FALSE(Bits[0]);
	EXPECT_EQ(Bits.Num(), 31);
}

TEST(ContainersArrayDeathTests, OutOfBoundsAccessIsFatal)
{
	TArray<int32> A = { 1 };
	EXPECT_DEATH((void)A[1], "Array index out of bounds");
}
