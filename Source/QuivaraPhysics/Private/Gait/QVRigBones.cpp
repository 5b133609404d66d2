#include "Gait/QVRigBones.h"

namespace QVGait
{
	int32 FindBone(const TArray<FName>& Names, FName Name)
	{
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			if (Names[Index] == Name)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	void NormaliseParents(TArray<int32>& Parents)
	{
		for (int32 Index = 0; Index < Parents.Num(); ++Index)
		{
			if (Parents[Index] < 0 || Parents[Index] >= Index)
			{
				Parents[Index] = INDEX_NONE;
			}
		}
	}

	void ComposeComponentSpacePose(const TArray<int32>& Parents, const TArray<FTransform>& LocalPose, TArray<FTransform>& OutPose)
	{
		const int32 Count = LocalPose.Num();
		OutPose.Reset(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const int32 Parent = Parents.IsValidIndex(Index) ? Parents[Index] : INDEX_NONE;
			if (Parent >= 0 && Parent < Index)
			{
				// Engine multiplication applies the left operand first: child local, then the parent's component transform.
				OutPose.Add(LocalPose[Index] * OutPose[Parent]);
			}
			else
			{
				OutPose.Add(LocalPose[Index]);
			}
		}
	}
}
