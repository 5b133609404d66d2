// FName: case-insensitive identity, case-preserving display text and number suffixes.

#include "HostOnly/StringConversion.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
	std::string Utf8(const FString& S)
	{
		return UE::HostOnly::ToStdString(S);
	}
}

TEST(NameTests, EqualityIgnoresCaseAndDisplayKeepsEachCasing)
{
	const FName Upper(TEXT("NameTests_Leg_L1"));
	const FName Lower(TEXT("nametests_leg_l1"));
	EXPECT_TRUE(Upper == Lower);
	EXPECT_EQ(GetTypeHash(Upper), GetTypeHash(Lower));
	EXPECT_TRUE(Upper.IsEqual(Lower));
	EXPECT_FALSE(Upper.IsEqual(Lower, ENameCase::CaseSensitive));
	EXPECT_TRUE(Upper.IsEqual(FName(TEXT("NameTests_Leg_L1")), ENameCase::CaseSensitive));
	// Case-preserving: each FName shows the casing it was made with.
	EXPECT_EQ(Utf8(Upper.ToString()), "NameTests_Leg_L1");
	EXPECT_EQ(Utf8(Lower.ToString()), "nametests_leg_l1");
	EXPECT_TRUE(Upper == TEXT("NAMETESTS_LEG_L1"));
	EXPECT_FALSE(Upper == TEXT("NameTests_Leg_L2"));
	EXPECT_FALSE(Upper == FName(TEXT("NameTests_Leg_L2")));
}

TEST(NameTests, NumberSuffixSplitsLikeTheEngine)
{
	struct FCase
	{
		const TCHAR* Text;
		const char* Plain;
		int32 Number;
	};
	const FCase Cases[] = {
		{ TEXT("hair_1"), "hair", 2 },
		{ TEXT("hair_0"), "hair", 1 },
		{ TEXT("hair_1_2"), "hair_1", 3 },
		{ TEXT("hair_03"), "hair_03", NAME_NO_NUMBER_INTERNAL },
		{ TEXT("hair_03_02"), "hair_03_02", NAME_NO_NUMBER_INTERNAL },
		{ TEXT("hair_10"), "hair", 11 },
		{ TEXT("hair"), "hair", NAME_NO_NUMBER_INTERNAL },
		{ TEXT("hair_"), "hair_", NAME_NO_NUMBER_INTERNAL },
		{ TEXT("hair1"), "hair1", NAME_NO_NUMBER_INTERNAL },
		{ TEXT("hair_12345678901"), "hair_12345678901", NAME_NO_NUMBER_INTERNAL },
		{ TEXT("hair_2147483647"), "hair_2147483647", NAME_NO_NUMBER_INTERNAL },
		{ TEXT("hair_2147483646"), "hair", 2147483647 },
	};
	for (const FCase& Case : Cases)
	{
		const FName Name(Case.Text);
		EXPECT_EQ(Utf8(Name.GetPlainNameString()), Case.Plain) << Utf8(Case.Text);
		EXPECT_EQ(Name.GetNumber(), Case.Number) << Utf8(Case.Text);
		// The display string is re-assembled exactly.
		EXPECT_EQ(Utf8(Name.ToString()), Utf8(Case.Text));
	}
	EXPECT_FALSE(FName(TEXT("hair_1")) == FName(TEXT("hair_2")));
	EXPECT_TRUE(FName(TEXT("hair_1")) == FName(TEXT("HAIR_1")));
	EXPECT_TRUE(FName(TEXT("hair_1")).IsEqual(FName(TEXT("hair_2")), ENameCase::IgnoreCase, false));
	EXPECT_TRUE(FName(TEXT("hair"), 2) == FName(TEXT("hair_1")));
}

TEST(NameTests, NoneAndFind)
{
	EXPECT_TRUE(FName().IsNone());
	EXPECT_TRUE(FName(NAME_None).IsNone());
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_TRUE(FName(TEXT("none")) == NAME_None);
	EXPECT_EQ(Utf8(FName().ToString()), "None");
	EXPECT_FALSE(FName(TEXT("NameTests_Something")).IsNone());

	EXPECT_TRUE(FName(TEXT("NameTests_NeverAdded_Q7"), FNAME_Find).IsNone());
	const FName Added(TEXT("NameTests_Added"));
	EXPECT_TRUE(FName(TEXT("nametests_added"), FNAME_Find) == Added);
	EXPECT_TRUE(FName(TEXT("NameTests_Added_4"), FNAME_Find) == FName(TEXT("NameTests_Added_4")));
}

TEST(NameTests, OrderingIsExplicit)
{
	const FName A(TEXT("NameTests_alpha"));
	const FName B(TEXT("NameTests_Beta"));
	EXPECT_TRUE(A.LexicalLess(B));
	EXPECT_FALSE(B.LexicalLess(A));
	EXPECT_LT(A.Compare(B), 0);
	EXPECT_EQ(A.Compare(FName(TEXT("NAMETESTS_ALPHA"))), 0);
	EXPECT_LT(FName(TEXT("NameTests_x_1")).Compare(FName(TEXT("NameTests_x_2"))), 0);
	EXPECT_NE(A.FastLess(B), B.FastLess(A));

	TArray<FName> Names = { B, A };
	Names.Sort(FNameLexicalLess());
	EXPECT_TRUE(Names[0] == A);
}

TEST(NameTests, TableIsThreadSafe)
{
	// Many threads create overlapping names in different casings; every thread must agree.
	constexpr int32 NumThreads = 8;
	constexpr int32 NumNames = 200;
	std::vector<std::thread> Threads;
	std::atomic<int32> Mismatches{0};
	for (int32 T = 0; T < NumThreads; ++T)
	{
		Threads.emplace_back(
			[T, &Mismatches]()
			{
				for (int32 I = 0; I < NumNames; ++I)
				{
					const FString Text = FString::Printf(TEXT("NameTests_Thread_%d"), I);
					const FName Made = (T % 2) ? FName(*Text.ToUpper()) : FName(*Text);
					if (!(Made == FName(*Text.ToLower())) || Made.GetNumber() != I + 1)
					{
						Mismatches.fetch_add(1);
					}
				}
			});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	EXPECT_EQ(Mismatches.load(), 0);
}
