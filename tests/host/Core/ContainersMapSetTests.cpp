// TMap and TSet: insertion order, hole reuse after removal, and FString keys ignoring case.

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "HostOnly/StringConversion.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	std::string Utf8(const FString& S)
	{
		return UE::HostOnly::ToStdString(S);
	}

	template <typename MapType>
	std::vector<std::string> KeyOrder(const MapType& Map)
	{
		std::vector<std::string> Keys;
		for (const auto& Pair : Map)
		{
			Keys.push_back(Utf8(Pair.Key));
		}
		return Keys;
	}
}

TEST(ContainersMapSetTests, MapIteratesInInsertionOrderAndRefillsTheLatestHole)
{
	TMap<FString, int32> Map;
	const TCHAR* Names[] = { TEXT("m"), TEXT("c"), TEXT("x"), TEXT("a"), TEXT("q") };
	for (int32 I = 0; I < 5; ++I)
	{
		Map.Add(Names[I], I);
	}
	EXPECT_EQ(KeyOrder(Map), (std::vector<std::string>{ "m", "c", "x", "a", "q" }));

	EXPECT_EQ(Map.Remove(TEXT("c")), 1);
	EXPECT_EQ(Map.Remove(TEXT("a")), 1);
	EXPECT_EQ(Map.Remove(TEXT("absent")), 0);
	// The most recently freed slot is reused first, as in the engine's sparse array.
	Map.Add(TEXT("n1"), 10);
	Map.Add(TEXT("n2"), 11);
	Map.Add(TEXT("n3"), 12);
	EXPECT_EQ(KeyOrder(Map), (std::vector<std::string>{ "m", "n2", "x", "n1", "q", "n3" }));

	TMap<FString, int32> Copy = Map;
	EXPECT_EQ(KeyOrder(Copy), KeyOrder(Map));
	Copy.Remove(TEXT("x"));
	Copy.Compact();
	EXPECT_EQ(KeyOrder(Copy), (std::vector<std::string>{ "m", "n2", "n1", "q", "n3" }));

	TArray<FString> Keys;
	Map.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys.Num(), 6);
	EXPECT_EQ(Utf8(Keys[1]), "n2");
	TArray<int32> ValuesArray;
	Map.GenerateValueArray(ValuesArray);
	EXPECT_EQ(ValuesArray[1], 11);
}

TEST(ContainersMapSetTests, FStringKeysIgnoreCase)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("Capsules"), 1);
	ASSERT_NE(Map.Find(TEXT("capsules")), nullptr);
	EXPECT_EQ(*Map.Find(TEXT("CAPSULES")), 1);
	EXPECT_TRUE(Map.Contains(TEXT("cApSuLeS")));

	// Adding the same key in another casing replaces the pair in place: new key text, new value.
	Map.Add(TEXT("Other"), 2);
	Map.Add(TEXT("CAPSULES"), 3);
	EXPECT_EQ(Map.Num(), 2);
	EXPECT_EQ(KeyOrder(Map), (std::vector<std::string>{ "CAPSULES", "Other" }));
	EXPECT_EQ(Map.FindRef(TEXT("capsules")), 3);

	// FindOrAdd keeps the existing key text.
	Map.FindOrAdd(TEXT("other")) += 40;
	EXPECT_EQ(KeyOrder(Map), (std::vector<std::string>{ "CAPSULES", "Other" }));
	EXPECT_EQ(Map.FindChecked(TEXT("OTHER")), 42);
	EXPECT_EQ(Map.FindRef(TEXT("missing")), 0);
}

TEST(ContainersMapSetTests, MapOperations)
{
	TMap<FName, TArray<int32>> Groups;
	Groups.FindOrAdd(FName(TEXT("MapSet_Limb"))).Add(1);
	Groups.FindOrAdd(FName(TEXT("mapset_limb"))).Add(2);
	Groups.FindOrAdd(FName(TEXT("MapSet_Tail"))).Add(3);
	EXPECT_EQ(Groups.Num(), 2);
	EXPECT_EQ(Groups[FName(TEXT("MAPSET_LIMB"))].Num(), 2);

	TArray<int32> Removed;
	EXPECT_TRUE(Groups.RemoveAndCopyValue(FName(TEXT("MapSet_Tail")), Removed));
	EXPECT_EQ(Removed.Num(), 1);
	EXPECT_FALSE(Groups.RemoveAndCopyValue(FName(TEXT("MapSet_Tail")), Removed));

	TMap<int32, FString> Sorted;
	for (int32 Key : { 5, 1, 4, 2, 3 })
	{
		Sorted.Add(Key, FString::FromInt(Key * 10));
	}
	Sorted.KeySort([](int32 A, int32 B) { return A < B; });
	TArray<int32> Keys;
	Sorted.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{ 1, 2, 3, 4, 5 }));
	EXPECT_EQ(Utf8(Sorted[3]), "30");
	Sorted.ValueSort([](const FString& A, const FString& B) { return B < A; });
	Sorted.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys.Num(), 5);
	EXPECT_EQ(Keys[0], 5);

	// Removal while iterating through the iterator.
	for (auto It = Sorted.CreateIterator(); It; ++It)
	{
		if (It.Key() % 2 == 0)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Sorted.Num(), 3);
	EXPECT_FALSE(Sorted.Contains(2));
	EXPECT_TRUE(Sorted.Contains(3));

	// Many keys: lookups stay right across rehashes.
	TMap<int32, int32> Big;
	for (int32 I = 0; I < 5000; ++I)
	{
		Big.Add(I * 7, I);
	}
	for (int32 I = 0; I < 5000; I += 3)
	{
		Big.Remove(I * 7);
	}
	int32 Found = 0;
	for (int32 I = 0; I < 5000; ++I)
	{
		const int32* Value = Big.Find(I * 7);
		if (I % 3 == 0)
		{
			EXPECT_EQ(Value, nullptr);
		}
		else if (Value && *Value == I)
		{
			++Found;
		}
	}
	EXPECT_EQ(Found, Big.Num());
}

TEST(ContainersMapSetTests, SetBasics)
{
	TSet<FString> Set;
	bool bAlreadyInSet = true;
	Set.Add(TEXT("Spine"), &bAlreadyInSet);
	EXPECT_FALSE(bAlreadyInSet);
	Set.Add(TEXT("SPINE"), &bAlreadyInSet);
	EXPECT_TRUE(bAlreadyInSet);
	Set.Add(TEXT("Head"));
	EXPECT_EQ(Set.Num(), 2);
	EXPECT_TRUE(Set.Contains(TEXT("head")));
	ASSERT_NE(Set.Find(TEXT("spine")), nullptr);
	EXPECT_EQ(Utf8(*Set.Find(TEXT("spine"))), "SPINE");

	const TSet<FString> Other = { TEXT("head"), TEXT("Tail") };
	EXPECT_EQ(Set.Intersect(Other).Num(), 1);
	EXPECT_EQ(Set.Union(Other).Num(), 3);
	EXPECT_EQ(Set.Difference(Other).Num(), 1);
	EXPECT_FALSE(Set.Includes(Other));
	EXPECT_EQ(Set.Remove(TEXT("HEAD")), 1);
	EXPECT_EQ(Set.Array().Num(), 1);

	TSet<int32> Numbers = { 3, 1, 2 };
	Numbers.Sort([](int32 A, int32 B) { return A < B; });
	EXPECT_EQ(Numbers.Array(), (TArray<int32>{ 1, 2, 3 }));
}
