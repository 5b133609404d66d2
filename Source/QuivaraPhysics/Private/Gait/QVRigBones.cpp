#include "Gait/QVRigBones.h"

#include "Gait/QVRigidFrame.h"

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

	FVector UnitAcross(const FVector& V, const FVector& Along)
	{
		return SafeNormal(V - FVector::DotProduct(V, Along) * Along);
	}

	void BuildRigReferenceFrames(const FRigidFrame& BodyFrame, const TArray<FTransform>& Pose, const TArray<int32>& Parents, TArray<FRigidFrame>& OutRigRefFrames,
		TArray<FRigidFrame>& OutLocalRefFrames, TArray<FVector>& OutRefScales, TArray<EGaitBoneFlag>& OutBoneFlags)
	{
		const int32 BoneCount = Pose.Num();
		const FRigidFrame InvBody = InverseFrame(BodyFrame);
		ResetFrames(OutRigRefFrames, BoneCount);
		ResetFrames(OutLocalRefFrames, BoneCount);
		OutRefScales.SetNum(BoneCount);
		OutBoneFlags.Reset();
		OutBoneFlags.SetNumZeroed(BoneCount);
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			OutRigRefFrames[Bone] = ComposeFrames(InvBody, FrameFromQuatTranslation(Pose[Bone]));
			OutRefScales[Bone] = Pose[Bone].GetScale3D();
		}
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 Parent = Parents[Bone];
			if (Parent != INDEX_NONE)
			{
				OutLocalRefFrames[Bone] = ComposeFrames(InverseFrame(OutRigRefFrames[Parent]), OutRigRefFrames[Bone]);
			}
		}
	}
}
