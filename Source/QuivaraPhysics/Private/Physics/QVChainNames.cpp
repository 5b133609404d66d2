#include "Physics/QVChainNames.h"

namespace QVPhysics
{
	bool SplitChainBoneName(const FString& BoneName, FString& OutPrefix, int32& OutChainNumber, int32& OutJointNumber)
	{
		TArray<FString> Parts;
		BoneName.ParseIntoArray(Parts, TEXT("_"), true);
		if (Parts.Num() != 3 || !Parts[1].IsNumeric() || !Parts[2].IsNumeric())
		{
			return false;
		}
		OutPrefix = Parts[0];
		OutChainNumber = FCString::Atoi(*Parts[1]);
		OutJointNumber = FCString::Atoi(*Parts[2]);
		return true;
	}

	bool KindNameMatches(const FString& KindName, const FString& Text)
	{
		return KindName.Equals(Text, ESearchCase::IgnoreCase);
	}

	void FChainBones::SortJointNumbers()
	{
		Joints.Sort([](const FChainJoint& A, const FChainJoint& B) { return A.JointNumber < B.JointNumber; });
	}

	void FChainGrouping::File(const FString& Key, int32 ChainNumber, const FChainJoint& Joint)
	{
		FChainGroup* Group = nullptr;
		for (FChainGroup& Candidate : Groups)
		{
			if (KindNameMatches(Candidate.Key, Key))
			{
				Group = &Candidate;
				break;
			}
		}
		if (Group == nullptr)
		{
			Group = &Groups.AddDefaulted_GetRef();
			Group->Key = Key;
		}

		FChainBones* Chain = nullptr;
		for (FChainBones& Candidate : Group->Chains)
		{
			if (Candidate.ChainNumber == ChainNumber)
			{
				Chain = &Candidate;
				break;
			}
		}
		if (Chain == nullptr)
		{
			Chain = &Group->Chains.AddDefaulted_GetRef();
			Chain->ChainNumber = ChainNumber;
		}

		for (FChainJoint& Existing : Chain->Joints)
		{
			if (Existing.JointNumber == Joint.JointNumber)
			{
				Existing = Joint;
				return;
			}
		}
		Chain->Joints.Add(Joint);
	}
}
