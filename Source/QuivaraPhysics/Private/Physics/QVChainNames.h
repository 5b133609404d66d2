// Chain discovery by bone name: "<kind>_<chain>_<joint>" (hair_03_02, skirt_00_01), grouped by kind, then chain.
#pragma once

#include "CoreMinimal.h"

namespace QVPhysics
{
	/**
	 * Splits a bone name at "_" (empty parts dropped). A chain bone has exactly three parts whose second and third are
	 * numeric (an optional sign, digits and at most one decimal point); its chain and joint numbers are their leading
	 * integers (1.5 reads as 1). Returns false for any other name.
	 */
	bool SplitChainBoneName(const FString& BoneName, FString& OutPrefix, int32& OutChainNumber, int32& OutJointNumber);

	/** Case-insensitive equality of a kind name with a bone-name prefix or a grouping key. */
	bool KindNameMatches(const FString& KindName, const FString& Text);

	/** One bone filed under a chain. */
	struct FChainJoint
	{
		int32 JointNumber = 0;
		int32 CompactIndex = INDEX_NONE;
		int32 SkeletonIndex = INDEX_NONE;
	};

	/** The bones filed under one chain number, in filing order until SortJointNumbers. */
	struct FChainBones
	{
		int32 ChainNumber = 0;
		TArray<FChainJoint> Joints;

		/** Sorts the joints by joint number, ascending. */
		void SortJointNumbers();
	};

	/** The chains filed under one grouping key (a kind name), in the order first filed. */
	struct FChainGroup
	{
		FString Key;
		TArray<FChainBones> Chains;
	};

	/**
	 * Files chain bones by key (compared ignoring case), chain number and joint number, keeping the order in which keys
	 * and chains were first filed. A later bone with the same key, chain and joint replaces the earlier one.
	 */
	struct FChainGrouping
	{
		TArray<FChainGroup> Groups;

		void File(const FString& Key, int32 ChainNumber, const FChainJoint& Joint);
	};
}
