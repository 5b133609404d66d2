// Chain discovery by bone name: splitting names and filing bones by kind, chain and joint.
#include <gtest/gtest.h>

#include "Physics/QVChainNames.h"

using namespace QVPhysics;

TEST(QVChainNames, SplitsKindChainAndJoint)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bChain;
		const TCHAR* Prefix;
		int32 Chain;
		int32 Joint;
	};
	const FCase Cases[] = {
		{TEXT("hair_03_02"), true, TEXT("hair"), 3, 2},
		{TEXT("Skirt_00_01"), true, TEXT("Skirt"), 0, 1},
		// Empty parts are dropped.
		{TEXT("hair__00_01"), true, TEXT("hair"), 0, 1},
		{TEXT("_hair_00_01_"), true, TEXT("hair"), 0, 1},
		// Numeric allows a sign and one decimal point; the leading integer is the number.
		{TEXT("hair_1.5_2"), true, TEXT("hair"), 1, 2},
		{TEXT("hair_-1_+2"), true, TEXT("hair"), -1, 2},
		{TEXT("hair_0a_01"), false, TEXT(""), 0, 0},
		{TEXT("hair_00_1.2.3"), false, TEXT(""), 0, 0},
		{TEXT("hair_00"), false, TEXT(""), 0, 0},
		{TEXT("hair_00_01_02"), false, TEXT(""), 0, 0},
		{TEXT("spine_01"), false, TEXT(""), 0, 0},
		{TEXT("hair_00_01 "), false, TEXT(""), 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		FString Prefix;
		int32 Chain = 0;
		int32 Joint = 0;
		const bool bChain = SplitChainBoneName(Case.Name, Prefix, Chain, Joint);
		EXPECT_EQ(bChain, Case.bChain) << TCHAR_TO_UTF8(Case.Name);
		if (bChain)
		{
			EXPECT_EQ(Prefix, FString(Case.Prefix)) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Chain, Case.Chain) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Joint, Case.Joint) << TCHAR_TO_UTF8(Case.Name);
		}
	}
}

TEST(QVChainNames, GroupingKeepsFilingOrderAndReplacesDuplicates)
{
	FChainGrouping Grouping;
	auto File = [&Grouping](const TCHAR* Key, int32 Chain, int32 JointNumber, int32 Compact)
	{
		FChainJoint Joint;
		Joint.JointNumber = JointNumber;
		Joint.CompactIndex = Compact;
		Joint.SkeletonIndex = Compact;
		Grouping.File(Key, Chain, Joint);
	};
	File(TEXT("skirt"), 1, 2, 10);
	File(TEXT("hair"), 0, 5, 20);
	File(TEXT("hair"), 0, 1, 21);
	File(TEXT("Hair"), 0, 2, 22);
	File(TEXT("SKIRT"), 0, 1, 11);
	File(TEXT("skirt"), 1, 2, 12);

	ASSERT_EQ(Grouping.Groups.Num(), 2);
	EXPECT_EQ(Grouping.Groups[0].Key, FString(TEXT("skirt")));
	EXPECT_EQ(Grouping.Groups[1].Key, FString(TEXT("hair")));
	// Chains in the order first filed; a later bone with the same numbers replaced the earlier one.
	ASSERT_EQ(Grouping.Groups[0].Chains.Num(), 2);
	EXPECT_EQ(Grouping.Groups[0].Chains[0].ChainNumber, 1);
	ASSERT_EQ(Grouping.Groups[0].Chains[0].Joints.Num(), 1);
	EXPECT_EQ(Grouping.Groups[0].Chains[0].Joints[0].CompactIndex, 12);
	// Joints sorted by number; missing numbers are not filled in.
	FChainBones& Hair = Grouping.Groups[1].Chains[0];
	Hair.SortJointNumbers();
	ASSERT_EQ(Hair.Joints.Num(), 3);
	EXPECT_EQ(Hair.Joints[0].CompactIndex, 21);
	EXPECT_EQ(Hair.Joints[1].CompactIndex, 22);
	EXPECT_EQ(Hair.Joints[2].CompactIndex, 20);
	EXPECT_TRUE(KindNameMatches(TEXT("Cape"), TEXT("cAPE")));
	EXPECT_FALSE(KindNameMatches(TEXT("cape"), TEXT("capes")));
}
