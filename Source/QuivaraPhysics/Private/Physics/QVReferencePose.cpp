#include "Physics/QVReferencePose.h"

namespace QVPhysics
{
	void ComponentSpacePositions(const TArray<FTransform>& LocalPose, const TArray<int32>& ParentIndices, TArray<FVector>& OutPositions)
	{
		const int32 NumBones = LocalPose.Num();
		TArray<FTransform> ComponentSpace;
		ComponentSpace.SetNum(NumBones);
		OutPositions.SetNum(NumBones);
		for (int32 Bone = 0; Bone < NumBones; ++Bone)
		{
			const int32 Parent = ParentIndices.IsValidIndex(Bone) ? ParentIndices[Bone] : INDEX_NONE;
			if (Parent < 0 || Parent >= Bone)
			{
				ComponentSpace[Bone] = LocalPose[Bone];
			}
			else
			{
				ComponentSpace[Bone] = LocalPose[Bone] * ComponentSpace[Parent];
			}
			OutPositions[Bone] = ComponentSpace[Bone].GetLocation();
		}
	}
}
